// What the reports section reads from the snapshot for a date range, computed once per display,
// and the rows of its cards and exports.
import type { AgencySnapshot, LeadRecord, PagoRecord, SalidaRecord } from "../core";
import { PipelineStages, fieldText, isBooked, stageLabel, unitsToCents } from "../core";
import { cardOccupancy, passengersByDeparture } from "../operations";
import type { TeamMember } from "./team";
import { storedCommissionRate } from "./metrics";

export interface ReportRange {
  /** "" = open. */
  from: string;
  to: string;
}

/** A value without a date is always in range; a dated one must lie within the bounds. */
export function inReportRange(date: string, range: ReportRange): boolean {
  if (!date) return true;
  if (range.from && date < range.from) return false;
  if (range.to && date > range.to) return false;
  return true;
}

export interface ReportData {
  leads: LeadRecord[];
  movements: PagoRecord[];
  collections: PagoRecord[];
  departures: SalidaRecord[];
  rate: number;
}

/** The report leads (by travel date, else creation day), movements, collections and departures. */
export function reportData(snapshot: AgencySnapshot, roleLeads: readonly LeadRecord[], range: ReportRange): ReportData {
  const leads = roleLeads.filter((l) => inReportRange(fieldText(l.travelDate) || fieldText(l.createdAt).slice(0, 10), range));
  const movements = snapshot.pagos.filter((m) => inReportRange(fieldText(m.date), range));
  const collections = movements.filter((m) => m.status === "Pagado" && fieldText(m.type).startsWith("Pago Cliente"));
  const departures = snapshot.salidas.filter((s) => inReportRange(fieldText(s.departureDate), range));
  return { leads, movements, collections, departures, rate: storedCommissionRate(snapshot.commissionPct) };
}

/** The leads with each `assignedTo` that is a team member's id written as that member's name. */
export function withSellerNames(leads: readonly LeadRecord[], team: readonly TeamMember[]): LeadRecord[] {
  const names = new Map(team.map((m) => [m.id, m.name]));
  return leads.map((l) => {
    const name = l.assignedTo ? names.get(l.assignedTo) : undefined;
    return name === undefined ? l : { ...l, assignedTo: name };
  });
}

export interface Occupancy {
  code: string;
  capacity: number;
  passengers: number;
  /** round(passengers × 100 ÷ capacity); 0 without capacity. */
  percent: number;
}

/** Occupancy of each departure, in the departures' order. */
export function occupancy(departures: readonly SalidaRecord[], passengers: AgencySnapshot["passengers"]): Occupancy[] {
  const onBoard = passengersByDeparture(passengers);
  return departures.map((s) => {
    const n = onBoard.get(s.id)?.length ?? 0;
    const capacity = Number(s.capacity) || 0;
    return { code: fieldText(s.code), capacity, passengers: n, percent: cardOccupancy(n, capacity) };
  });
}

export function occupancyLine(o: Occupancy): string {
  return `${o.code}: ${o.passengers}/${o.capacity} (${o.percent}%)`;
}

export function occupancyExportRows(rows: readonly Occupancy[]): Record<string, string | number>[] {
  return rows.map((o) => ({ Código: o.code, Capacidad: o.capacity, Pasajeros: o.passengers, Ocupación: `${o.percent}%` }));
}

export interface PaymentSummary {
  /** Per currency, soles first: collections and paid outgoings in cents. */
  lines: { currency: "PEN" | "USD"; collected: number; spent: number }[];
  pending: number;
}

/** "Resumen de pagos": collections and paid outgoings per currency, and the pending count. */
export function paymentSummary(movements: readonly PagoRecord[]): PaymentSummary {
  const lines = (["PEN", "USD"] as const).map((currency) => {
    let collected = 0;
    let spent = 0;
    for (const m of movements) {
      if (m.currency !== currency || m.status !== "Pagado") continue;
      if (fieldText(m.type).startsWith("Pago Cliente")) collected += unitsToCents(Number(m.amount) || 0);
      else spent += unitsToCents(Number(m.amount) || 0);
    }
    return { currency, collected, spent };
  });
  return { lines, pending: movements.filter((m) => m.status === "Pendiente").length };
}

export function movementExportRows(movements: readonly PagoRecord[]): Record<string, string | number>[] {
  return movements.map((m) => ({
    Fecha: fieldText(m.date),
    Tipo: fieldText(m.type),
    Concepto: fieldText(m.concept),
    Monto: Number(m.amount) || 0,
    Moneda: fieldText(m.currency),
    Estado: fieldText(m.status),
  }));
}

/** Leads per stage: one line per stage in board order. */
export function leadsByStage(leads: readonly LeadRecord[]): { key: string; label: string; count: number }[] {
  const counts = new Map<string, number>();
  for (const l of leads) counts.set(l.stage, (counts.get(l.stage) ?? 0) + 1);
  return PipelineStages.map((s) => ({ key: s.key, label: s.label, count: counts.get(s.key) ?? 0 }));
}

/** The stages that have leads, in order of first appearance among the leads. */
export function stageExportRows(leads: readonly LeadRecord[]): { Etapa: string; Cantidad: number }[] {
  const counts = new Map<string, number>();
  for (const l of leads) counts.set(l.stage, (counts.get(l.stage) ?? 0) + 1);
  return [...counts.entries()].map(([stage, n]) => ({ Etapa: stageLabel(stage), Cantidad: n }));
}

/** The booked leads as totals entries under the key `keyOf`. */
export function bookedEntries(leads: readonly LeadRecord[], keyOf: (lead: LeadRecord) => string) {
  return leads.filter((l) => isBooked(l)).map((l) => ({ key: keyOf(l), currency: l.currency, amount: Number(l.value) || 0 }));
}
