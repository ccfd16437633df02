// The quote state the trip-file header shows for a lead ("Cotización").
import type { LeadRecord } from "../core";
import { isBooked, latestQuote, todayLima } from "../core";

/**
 * "v{n} · Aceptada" (booked), "v{n} · Entregada" (its quote notice delivered),
 * "v{n} · Vencida" (offer past), "v{n} · Preparada"; without versions
 * "Enviada" in stage "cotizacion_enviada", else "Sin plan".
 */
export function quoteStateLabel(lead: LeadRecord, today: string = todayLima()): string {
  const latest = latestQuote(lead);
  if (!latest) return lead.stage === "cotizacion_enviada" ? "Enviada" : "Sin plan";
  const n = lead.trip?.quotes.length ?? 0;
  if (isBooked(lead)) return `v${n} · Aceptada`;
  const delivered = (lead.trip?.notices ?? []).some((notice) => notice.kind === "Cotización" && notice.revision === n && Boolean(notice.done));
  if (delivered) return `v${n} · Entregada`;
  if (latest.valid < today) return `v${n} · Vencida`;
  return `v${n} · Preparada`;
}
