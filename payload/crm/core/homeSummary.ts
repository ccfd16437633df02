// The block "Actividad y métricas" of "Mi día": trips travelling within a week with money still
// owed, and the administrators' business summary over a period.
import { addDays, isRealDate, limaDate } from "./dates";
import { movementsByLead } from "./home";
import { inDollars, SOLES_PER_DOLLAR, unitsToCents } from "./money";
import { isBooked } from "./references";
import { compareText, fieldText } from "./text";
import { openStages } from "../sales/stages";
import type { AgencySnapshot, LeadRecord, PagoRecord, SalidaRecord } from "./types";

/** A movement's amount in dollars: its stored `amount_usd`, else its amount converted at 3.75. */
export function movementDollars(movement: Pick<PagoRecord, "amount" | "currency" | "amount_usd">): number {
  const stored = movement.amount_usd;
  if (typeof stored === "number" && Number.isFinite(stored)) return stored;
  return inDollars(Number(movement.amount) || 0, movement.currency);
}

/** A received customer payment: a "Pagado" advance or balance. */
function isCollected(m: PagoRecord): boolean {
  return m.status === "Pagado" && (m.type === "Pago Cliente - Adelanto" || m.type === "Pago Cliente - Saldo");
}

/** What the lead's customer paid (received advances and balances), in dollars. */
export function collectedDollars(lead: Pick<LeadRecord, "id">, movements: readonly PagoRecord[]): number {
  return collectedDollarsByLead(movements).get(lead.id) ?? 0;
}

/** `collectedDollars` of every lead at once, by lead id (one pass over the movements). */
export function collectedDollarsByLead(movements: readonly PagoRecord[]): Map<string, number> {
  const collected = new Map<string, number>();
  for (const m of movements) if (m.leadId && isCollected(m)) collected.set(m.leadId, (collected.get(m.leadId) ?? 0) + movementDollars(m));
  return collected;
}

export interface UrgentBalance {
  lead: LeadRecord;
  /** Balance in dollars (value at 3.75 minus what was collected). */
  dollars: number;
  /** Balance in cents of the lead's currency (value minus `paidCents`). */
  cents: number;
}

/**
 * "Urgente · 7 días": booked leads travelling from today to a week later that still owe money in
 * dollars, largest dollar balance first.
 */
export function urgentBalances(
  leads: readonly LeadRecord[],
  movements: readonly PagoRecord[],
  today: string,
  paidCents: (lead: LeadRecord, movements: readonly PagoRecord[]) => number,
): UrgentBalance[] {
  const until = addDays(today, 7);
  const collected = collectedDollarsByLead(movements);
  const own = movementsByLead(movements);
  const found: UrgentBalance[] = [];
  for (const lead of leads) {
    if (!isBooked(lead) || !isRealDate(lead.travelDate) || lead.travelDate < today || lead.travelDate > until) continue;
    const dollars = inDollars(Number(lead.value) || 0, lead.currency, SOLES_PER_DOLLAR) - (collected.get(lead.id) ?? 0);
    // Cent noise of the conversion is no debt.
    if (Math.round(dollars * 100) <= 0) continue;
    found.push({ lead, dollars, cents: unitsToCents(Number(lead.value) || 0) - paidCents(lead, own.get(lead.id) ?? []) });
  }
  return found.sort((a, b) => b.dollars - a.dollars);
}

export interface Period {
  /** "" = open. */
  from: string;
  to: string;
}

export function inPeriod(date: string, period: Period): boolean {
  if (period.from && date < period.from) return false;
  if (period.to && date > period.to) return false;
  return true;
}

/** The date a lead counts under: its travel date, else the Lima date it was created. */
export function leadPeriodDate(lead: Pick<LeadRecord, "travelDate" | "createdAt">): string {
  return fieldText(lead.travelDate) || limaDate(fieldText(lead.createdAt));
}

/** The date a departure counts under: its departure date, else the Lima date it was created. */
export function departurePeriodDate(departure: Pick<SalidaRecord, "departureDate" | "createdAt">): string {
  return fieldText(departure.departureDate) || limaDate(fieldText(departure.createdAt));
}

const ACTIVE_LEAD_STAGES = new Set<string>(openStages);
const ACTIVE_DEPARTURE_STATES = new Set(["Planificada", "Confirmada", "En curso"]);

export interface OriginConversion {
  origin: string;
  total: number;
  booked: number;
  rate: number;
}

export interface BusinessSummary {
  periodLeads: number;
  activeLeads: number;
  pipelineUsd: number;
  periodDepartures: number;
  activeDepartures: number;
  activePrograms: number;
  passengers: number;
  incomeUsd: number;
  incomePen: number;
  payments: number;
  conversion: OriginConversion[];
  latestLeads: LeadRecord[];
  nextDepartures: SalidaRecord[];
  bestSellers: { tourId: string; name: string; count: number }[];
}

/** The administrators' business summary: the period's figures and the all-time charts. */
export function businessSummary(snapshot: AgencySnapshot, leads: readonly LeadRecord[], period: Period, today: string): BusinessSummary {
  const periodLeads = leads.filter((l) => inPeriod(leadPeriodDate(l), period));
  const active = periodLeads.filter((l) => ACTIVE_LEAD_STAGES.has(l.stage));
  let pipelineUsd = 0;
  for (const lead of active) pipelineUsd += inDollars(Number(lead.value) || 0, lead.currency);

  const departures = snapshot.salidas.filter((s) => inPeriod(departurePeriodDate(s), period));
  const departureIds = new Set(departures.map((s) => s.id));
  let passengers = 0;
  for (const p of snapshot.passengers) if (p.salidaId && departureIds.has(p.salidaId)) passengers += 1;

  let incomeUsd = 0;
  let incomePen = 0;
  let payments = 0;
  for (const m of snapshot.pagos) {
    if (m.status !== "Pagado" || !fieldText(m.type).includes("Cliente") || !m.salidaId || !departureIds.has(m.salidaId)) continue;
    payments += 1;
    incomeUsd += movementDollars(m);
    const pen = m.amount_pen;
    incomePen += typeof pen === "number" && Number.isFinite(pen) ? pen : m.currency === "PEN" ? Number(m.amount) || 0 : 0;
  }

  const origins = new Map<string, OriginConversion>();
  for (const lead of leads) {
    const origin = fieldText(lead.origin) || "Otro";
    let row = origins.get(origin);
    if (!row) origins.set(origin, (row = { origin, total: 0, booked: 0, rate: 0 }));
    row.total += 1;
    if (isBooked(lead)) row.booked += 1;
  }
  const conversion = [...origins.values()].map((r) => ({ ...r, rate: Math.round((100 * r.booked) / r.total) }));

  const created = (l: LeadRecord) => fieldText(l.createdAt);
  const latestLeads = periodLeads
    .map((lead, i) => ({ lead, i }))
    .sort((a, b) => (created(a.lead) < created(b.lead) ? 1 : created(a.lead) > created(b.lead) ? -1 : a.i - b.i))
    .slice(0, 4)
    .map((e) => e.lead);

  const nextDepartures = departures
    .filter((s) => fieldText(s.departureDate) >= today)
    .sort((a, b) => compareText(a.departureDate, b.departureDate))
    .slice(0, 4);

  const names = new Map(snapshot.tours.map((t) => [t.id, fieldText(t.name)]));
  const sold = new Map<string, number>();
  for (const lead of leads) {
    if (!isBooked(lead) || !lead.tourId || !names.has(lead.tourId)) continue;
    sold.set(lead.tourId, (sold.get(lead.tourId) ?? 0) + 1);
  }
  // Map keeps first-seen order and sort is stable, so ties stay in that order.
  const bestSellers = [...sold.entries()]
    .map(([tourId, count]) => ({ tourId, name: names.get(tourId)!, count }))
    .sort((a, b) => b.count - a.count)
    .slice(0, 5);

  return {
    periodLeads: periodLeads.length,
    activeLeads: active.length,
    pipelineUsd,
    periodDepartures: departures.length,
    activeDepartures: departures.filter((s) => ACTIVE_DEPARTURE_STATES.has(s.status)).length,
    activePrograms: snapshot.tours.filter((t) => t.active).length,
    passengers,
    incomeUsd,
    incomePen,
    payments,
    conversion,
    latestLeads,
    nextDepartures,
    bestSellers,
  };
}
