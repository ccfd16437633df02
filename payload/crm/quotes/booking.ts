// The trip action "book": the customer accepted the latest version. The lead takes the
// version's dates, travellers and price and is confirmed on its departure (created or reused),
// the departure takes the file reference, the version's last day and its program, and every
// line of the version becomes a supplier service still to be requested.
import type { AgencySnapshot, LeadRecord, ServicioRecord } from "../core";
import { addDays, fieldText, fileReference, latestQuote, newId, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { applyReservation, confirmReservation } from "./reservation";
import { validateQuote } from "./quoteValidation";
import { quoteEndDate, quoteTotalCents } from "./quoteValues";
import { TRIP_ACTION_UNAVAILABLE } from "./tripMessages";
import type { QuoteVersion } from "./types";
import { simulateNotices } from "./whatsapp";
import { replaceLead } from "./tripNotes";

export const BOOK_REVIEW = "Revisa las fechas y la vigencia de la propuesta antes de reservar.";

/** Recomputes a lead's automatic WhatsApp notices (the lead unchanged when its consent is not in force). */
export type NoticeRefresh = (snapshot: AgencySnapshot, lead: LeadRecord) => LeadRecord;

const sameService = (a: Pick<ServicioRecord, "tipo" | "detalle" | "inicio" | "fin">, b: typeof a) =>
  a.tipo === b.tipo && a.detalle === b.detalle && a.inicio === b.inicio && a.fin === b.fin;

/**
 * The services a version asks of suppliers, one per line in entry order, dated from the trip's
 * start (day n is start + n − 1). A line is skipped when the lead already has the same service
 * (kind, title, first and last day) that is not cancelled; lines of the version itself are
 * never merged, so two equal lines stay two requests.
 */
export function servicesFromVersion(version: QuoteVersion, leadId: string, existing: readonly ServicioRecord[]): ServicioRecord[] {
  const active = existing.filter((s) => s.leadId === leadId && s.estado !== "Cancelado");
  const added: ServicioRecord[] = [];
  for (const item of version.items) {
    const wanted = {
      tipo: item.kind,
      detalle: item.title,
      inicio: addDays(version.start, item.day - 1),
      fin: addDays(version.start, item.until - 1),
    };
    if (active.some((s) => sameService(s, wanted))) continue;
    added.push({
      id: newId(),
      leadId,
      ...wanted,
      proveedor: "",
      codigo: "",
      estado: "Por solicitar",
      notas: [fieldText(item.time).trim(), fieldText(item.detail).trim()].filter(Boolean).join(" · "),
    });
  }
  return added;
}

/**
 * Books the lead on its latest version. A WhatsApp consent starts counting today, and its
 * automatic notices are recomputed (`refreshNotices`) while its number is still the lead's.
 */
export function applyBooking(
  snapshot: AgencySnapshot,
  lead: LeadRecord,
  userName: string,
  today: string = todayLima(),
  refreshNotices: NoticeRefresh = (next, booked) => simulateNotices(next, booked, today),
): CommandResult {
  const version = latestQuote(lead);
  if (!version) return { error: TRIP_ACTION_UNAVAILABLE };
  if (validateQuote(version, today)) return { error: BOOK_REVIEW };

  const priced: LeadRecord = {
    ...lead,
    travelDate: version.start,
    currency: version.currency,
    numPassengers: version.people,
    value: quoteTotalCents(version) / 100,
  };
  const reservation = confirmReservation(snapshot, priced, userName, {
    code: fileReference(lead),
    returnDate: quoteEndDate(version),
    programa: version.title,
  });
  const services = servicesFromVersion(version, lead.id, snapshot.servicios);
  let next: AgencySnapshot = { ...applyReservation(snapshot, reservation), servicios: [...snapshot.servicios, ...services] };

  if (reservation.lead.whatsapp) {
    const consenting: LeadRecord = { ...reservation.lead, whatsapp: { ...reservation.lead.whatsapp, enabled: today } };
    next = replaceLead(next, refreshNotices(replaceLead(next, consenting), consenting));
  }
  return { snapshot: next };
}
