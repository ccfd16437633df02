// What a booked trip earns: its cost lines, the finance summary of the trip file's
// "Rentabilidad" tab, and the cross-trip list "Rentabilidad por viaje". All in cents of the
// trip's currency.
import type { Currency, LeadRecord, PagoCommission, PagoRecord } from "../core";
import { compareText, fieldText, formatDate, isBooked, movementsByLead } from "../core";
import { centsInLeadCurrency, isCustomerMovement, paidCents, saleCents } from "./payments";

/** A cost line of the trip's finance summary. */
export interface TripCost {
  id: string;
  /** Cents of the lead's currency. */
  cents: number;
  concept: string;
  /** The movement's reference, or "". */
  reference: string;
  type: string;
  commission?: PagoCommission;
  /** The movement's due date, else its date. */
  dueDate: string;
  /** The movement's date when it is paid, else "". */
  paidOn: string;
  method: string;
}

export interface TripCosts {
  costs: TripCost[];
  /** A cost could not be summed ("Parcial", not convertible, or not above 0). */
  review: boolean;
}

/** The trip's finance summary, in cents of its currency. */
export interface TripFinance {
  sale: number;
  paid: number;
  /** Costs paid. */
  spent: number;
  /** Costs not paid yet. */
  pending: number;
  /** Sale minus every cost; null while under review or without costs. */
  margin: number | null;
  /** Margin over sale with one decimal; null without margin or sale. */
  percent: number | null;
  /** Cash: collected minus spent. */
  net: number;
  /** Sale minus collected. */
  due: number;
}

/** The lead's cost lines in movement order: every movement that is no customer money and not voided. */
export function tripCosts(lead: Pick<LeadRecord, "id" | "currency">, movements: readonly PagoRecord[]): TripCosts {
  const costs: TripCost[] = [];
  let review = false;
  for (const m of movements) {
    if (m.leadId !== lead.id || isCustomerMovement(m) || m.status === "Anulado") continue;
    const cents = centsInLeadCurrency(lead, m);
    if (cents === undefined || m.status === "Parcial" || cents <= 0) {
      review = true;
      continue;
    }
    const line: TripCost = {
      id: m.id,
      cents,
      concept: fieldText(m.concept),
      reference: fieldText(m.receipt),
      type: fieldText(m.type),
      dueDate: fieldText(m.dueDate) || fieldText(m.date),
      paidOn: m.status === "Pagado" ? fieldText(m.date) : "",
      method: fieldText(m.method),
    };
    if (m.commission) line.commission = m.commission;
    costs.push(line);
  }
  return { costs, review };
}

export function tripFinance(sale: number, paid: number, costs: readonly TripCost[], review: boolean): TripFinance {
  let spent = 0;
  let pending = 0;
  for (const c of costs) {
    if (c.paidOn) spent += c.cents;
    else pending += c.cents;
  }
  const margin = review || costs.length === 0 ? null : sale - spent - pending;
  const percent = margin === null || sale <= 0 ? null : Math.round((margin * 1_000) / sale) / 10;
  return { sale, paid, spent, pending, margin, percent, net: paid - spent, due: sale - paid };
}

/** A lead's finance summary over its own movements. */
export function leadFinance(lead: LeadRecord, movements: readonly PagoRecord[]): TripFinance & { review: boolean; costs: TripCost[] } {
  const { costs, review } = tripCosts(lead, movements);
  return { ...tripFinance(saleCents(lead), paidCents(lead, movements), costs, review), review, costs };
}

/** Unpaid lines first, then by due date; equal ones keep movement order. */
export function orderedCostLines(costs: readonly TripCost[]): TripCost[] {
  return [...costs].sort((a, b) => {
    if (!a.paidOn !== !b.paidOn) return a.paidOn ? 1 : -1;
    return compareText(a.dueDate, b.dueDate);
  });
}

/** "Estado del margen" of the cross-trip list ("" is "Todos"). */
export type MarginFilter = "" | "Con pérdida" | "Por pagar" | "Sin calcular";
export const MARGIN_FILTERS: readonly MarginFilter[] = ["", "Con pérdida", "Por pagar", "Sin calcular"];

export interface ProfitabilityRow {
  lead: LeadRecord;
  /** The latest version's title, else the travel date as dd/mm/yyyy. */
  title: string;
  finance: TripFinance;
  review: boolean;
}

export interface ProfitabilityGroup {
  currency: Currency;
  /** "Soles · {n} viajes" / "Dólares · {n} viajes". */
  heading: string;
  sale: number;
  pending: number;
  net: number;
  rows: ProfitabilityRow[];
}

function keeps(row: ProfitabilityRow, filter: MarginFilter): boolean {
  const { margin, pending } = row.finance;
  if (filter === "Con pérdida") return margin !== null && margin < 0;
  if (filter === "Por pagar") return pending > 0;
  if (filter === "Sin calcular") return margin === null;
  return true;
}

/**
 * The booked leads among those given, grouped by currency (soles first, empty groups left out)
 * and ordered by travel date (undated ones last, ties in the order given), each with its finance
 * summary over its own movements. The movements are read once.
 */
export function profitabilityGroups(
  leads: readonly LeadRecord[],
  movements: readonly PagoRecord[],
  filter: MarginFilter,
): ProfitabilityGroup[] {
  const byLead = movementsByLead(movements);
  const byDate = leads
    .filter((l) => isBooked(l))
    .map((lead, at) => ({ lead, at, date: fieldText(lead.travelDate) }))
    .sort((a, b) => (a.date === b.date ? a.at - b.at : !a.date ? 1 : !b.date ? -1 : a.date < b.date ? -1 : 1))
    .map((x) => x.lead);
  const groups: ProfitabilityGroup[] = [];
  for (const currency of ["PEN", "USD"] as const) {
    const rows: ProfitabilityRow[] = [];
    for (const lead of byDate) {
      if (lead.currency !== currency) continue;
      const { review, costs: _costs, ...finance } = leadFinance(lead, byLead.get(lead.id) ?? []);
      const title = fieldText(lead.trip?.quotes?.[lead.trip.quotes.length - 1]?.title) || formatDate(lead.travelDate);
      const row = { lead, title, finance, review };
      if (keeps(row, filter)) rows.push(row);
    }
    if (rows.length === 0) continue;
    const sum = (f: (r: ProfitabilityRow) => number) => rows.reduce((t, r) => t + f(r), 0);
    groups.push({
      currency,
      heading: `${currency === "PEN" ? "Soles" : "Dólares"} · ${rows.length} viajes`,
      sale: sum((r) => r.finance.sale),
      pending: sum((r) => r.finance.pending),
      net: sum((r) => r.finance.net),
      rows,
    });
  }
  return groups;
}
