// What a trip's customer has paid, in the trip's currency.
import { unitsToCents, type LeadRecord, type PagoRecord } from "../core/index";

/** A movement's amount in cents of the lead's currency; undefined when it cannot be converted. */
export function centsInLeadCurrency(lead: Pick<LeadRecord, "currency">, movement: PagoRecord): number | undefined {
  const units = movement.currency === lead.currency ? movement.amount : lead.currency === "USD" ? movement.amount_usd : movement.amount_pen;
  const amount = units === undefined || units === null ? NaN : Number(units);
  return Number.isFinite(amount) ? unitsToCents(amount) : undefined;
}

/** Sum of the lead's paid customer movements ("Pago Cliente…", status "Pagado"). */
export function paidCents(lead: Pick<LeadRecord, "id" | "currency">, movements: readonly PagoRecord[]): number {
  let total = 0;
  for (const m of movements) {
    if (m.leadId !== lead.id || m.status !== "Pagado" || !String(m.type ?? "").startsWith("Pago Cliente")) continue;
    total += centsInLeadCurrency(lead, m) ?? 0;
  }
  return total;
}
