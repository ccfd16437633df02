// Sales metrics of the management summary and the reports: the sellers' ranking, the month's
// sales against its goal, and totals grouped by a key and a currency.
import type { Currency, LeadRecord, PagoRecord } from "../core";
import type { SaleRow } from "./inboxBoard";
import { collectedDollarsByLead, fieldText, formatMoneyCents, isBooked, roundTwoDecimals, unitsToCents } from "../core";

export interface SellerRow {
  name: string;
  leads: number;
  reservas: number;
  cobradoUSD: number;
  comisionUSD: number;
}

/**
 * Leads grouped by their trimmed `assignedTo` ("Sin asignar" when blank), with what their booked
 * leads collected in dollars and the commission at `rate` percent; most bookings first, then most
 * collected. Sellers with no booking stay listed.
 */
export function sellerRanking(leads: readonly LeadRecord[], movements: readonly PagoRecord[], rate: number): SellerRow[] {
  const collected = collectedDollarsByLead(movements);
  const rows = new Map<string, SellerRow>();
  for (const lead of leads) {
    const name = fieldText(lead.assignedTo).trim() || "Sin asignar";
    let row = rows.get(name);
    if (!row) rows.set(name, (row = { name, leads: 0, reservas: 0, cobradoUSD: 0, comisionUSD: 0 }));
    row.leads += 1;
    if (!isBooked(lead)) continue;
    row.reservas += 1;
    row.cobradoUSD += collected.get(lead.id) ?? 0;
  }
  return [...rows.values()]
    .map((r) => {
      const cobradoUSD = roundTwoDecimals(r.cobradoUSD);
      return { ...r, cobradoUSD, comisionUSD: roundTwoDecimals((cobradoUSD * rate) / 100) };
    })
    .sort((a, b) => b.reservas - a.reservas || b.cobradoUSD - a.cobradoUSD);
}

export interface MonthSummary<Row extends SaleRow = SaleRow> {
  cohort: Row[];
  converted: Row[];
  trips: Row[];
  total: number;
  paid: number;
  known: Row[];
  /** Sum of the known margins; undefined when no trip has one. */
  margin?: number;
  /** Mean rating with one decimal, "" when there is none. */
  avg: string;
  responses: number;
}

const inMonth = (date: string, month: string) => fieldText(date).slice(0, 7) === month;

/** The month `month` (yyyy-mm) in currency `cc`: its enquiries, its trips and their money. */
export function monthSummary<Row extends SaleRow>(rows: readonly Row[], month: string, currency: string): MonthSummary<Row> {
  const cohort = rows.filter((r) => inMonth(r.created, month) && r.cc === currency);
  const converted = cohort.filter((r) => r.booked);
  const trips = rows.filter((r) => r.booked && inMonth(r.start, month) && r.cc === currency);
  let total = 0;
  let paid = 0;
  for (const t of trips) {
    total += t.value;
    paid += t.paid;
  }
  const known = trips.filter((t) => typeof t.margin === "number" && Number.isFinite(t.margin));
  const margin = known.length > 0 ? known.reduce((sum, t) => sum + (t.margin as number), 0) : undefined;
  const rated = trips.filter((t) => typeof t.score === "number" && Number.isFinite(t.score) && t.score !== 0);
  const avg = rated.length > 0 ? (rated.reduce((sum, t) => sum + (t.score as number), 0) / rated.length).toFixed(1) : "";
  return { cohort, converted, trips, total, paid, known, margin, avg, responses: rated.length };
}

/** The month and currency the management summary opens on, from the page's query parameters. */
export function summaryStart(search: string, today: string): { month: string; currency: Currency } {
  const params = new URLSearchParams(search);
  const period = params.get("period") ?? "";
  const month = /^20\d{2}-(0[1-9]|1[0-2])$/.test(period) ? period : today.slice(0, 7);
  return { month, currency: params.get("cc") === "USD" ? "USD" : "PEN" };
}

export interface GoalProgress {
  /** "{p} % de la meta", or "Sin meta definida". */
  badge: string;
  /** The progress bar: filled to `filled` of `goal` cents; absent without a goal. */
  bar?: { filled: number; goal: number };
  /** "Meta alcanzada" or "Faltan …", followed by " · Meta mensual …"; "" without a goal. */
  line: string;
}

/** How far the month's sales `total` are from the goal (cents, 0 = none). */
export function goalProgress(total: number, goal: number, currency: string): GoalProgress {
  if (!(goal > 0)) return { badge: "Sin meta definida", line: "" };
  const reached = total >= goal;
  return {
    badge: `${Math.round((total * 100) / goal)} % de la meta`,
    bar: { filled: Math.min(goal, Math.max(0, total)), goal },
    line: (reached ? "Meta alcanzada" : "Faltan " + formatMoneyCents(goal - total, currency)) + " · Meta mensual " + formatMoneyCents(goal, currency),
  };
}

/** "% comisión": whatever is typed, as a rate from 0 to 50 (anything that is not a number is 0). */
export function commissionRate(text: string | number): number {
  const value = typeof text === "number" ? text : Number(String(text).trim().replace(",", "."));
  if (!Number.isFinite(value)) return 0;
  return Math.min(50, Math.max(0, value));
}

/** The stored commission rate, or 5 when the snapshot holds none. */
export function storedCommissionRate(pct: unknown): number {
  return typeof pct === "number" && Number.isFinite(pct) ? pct : 5;
}

export interface TotalEntry {
  key: string;
  currency: string;
  amount: number;
}

export interface GroupedTotal {
  name: string;
  cc: string;
  cents: number;
}

/** Sums in cents per (currency, key), in order of first appearance. */
export function groupedTotals(entries: Iterable<TotalEntry>): GroupedTotal[] {
  const groups = new Map<string, GroupedTotal>();
  for (const e of entries) {
    const id = JSON.stringify([e.currency, e.key]);
    let group = groups.get(id);
    if (!group) groups.set(id, (group = { name: e.key, cc: e.currency, cents: 0 }));
    group.cents += unitsToCents(Number(e.amount) || 0);
  }
  return [...groups.values()];
}

/** The rows a totals card exports. */
export function totalsExportRows(totals: readonly GroupedTotal[]): { Concepto: string; Moneda: string; Total: number }[] {
  return totals.map((t) => ({ Concepto: t.name, Moneda: t.cc, Total: t.cents / 100 }));
}
