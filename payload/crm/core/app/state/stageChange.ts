// What a requested stage move does to a lead: the rule behind `changeStage`.
import type { AgencySnapshot, LeadRecord, PagoRecord } from "../../index";
import { isBooked, latestQuote, unitsToCents } from "../../index";

export const CLOSE_DATE_INFO = "Verifica la fecha de regreso antes de cerrar el viaje.";
export const COLLECTIONS_INFO = "Los cobros se registran desde el expediente por Contabilidad o Gerencia.";

export type StageDecision =
  /** Unknown lead: nothing happens. */
  | { kind: "none" }
  /** A toast and no change. */
  | { kind: "info"; text: string }
  /** Open the trip file on a tab, optionally with an info toast; the lead does not change. */
  | { kind: "openTrip"; tab: string; info?: string }
  /** The confirmation from the lead board decides. */
  | { kind: "confirm" }
  /** Change the lead through the standard update. */
  | { kind: "update"; patch: Partial<LeadRecord> };

export interface StageContext {
  role: string;
  today: string;
  /** What the customer has paid for the lead, in cents of its currency. */
  paidCents: (lead: LeadRecord, movements: readonly PagoRecord[]) => number;
}

function hasQuoteVersion(lead: LeadRecord): boolean {
  return latestQuote(lead) !== undefined;
}

export function planStageChange(snapshot: AgencySnapshot, leadId: string, target: string, ctx: StageContext): StageDecision {
  const lead = snapshot.leads.find((l) => l.id === leadId);
  if (!lead) return { kind: "none" };
  const booked = isBooked(lead);

  if (target === "tour_finalizado" && lead.stage === "pago_completado") {
    const dueCents = unitsToCents(Number(lead.value) || 0);
    if (ctx.paidCents(lead, snapshot.pagos) >= dueCents) {
      const salida = lead.salidaId ? snapshot.salidas.find((s) => s.id === lead.salidaId) : undefined;
      const returnDate = salida?.returnDate || lead.travelDate || "";
      if (!returnDate || returnDate.slice(0, 10) > ctx.today) return { kind: "info", text: CLOSE_DATE_INFO };
      return { kind: "update", patch: { stage: "tour_finalizado", finishedOn: ctx.today } };
    }
  }
  if (target === "pago_completado" || target === "tour_finalizado" || booked) {
    return { kind: "openTrip", tab: booked && ctx.role === "admin" ? "Cobros y facturas" : "Plan", info: COLLECTIONS_INFO };
  }
  if (target === "reserva_confirmada") return { kind: "confirm" };
  if (target === "cotizacion_enviada" && hasQuoteVersion(lead)) return { kind: "openTrip", tab: "Notificaciones" };
  return { kind: "update", patch: { stage: target as LeadRecord["stage"] } };
}

/** The snapshot with one lead's fields replaced. */
export function patchLead(snapshot: AgencySnapshot, leadId: string, patch: Partial<LeadRecord>): AgencySnapshot {
  return { ...snapshot, leads: snapshot.leads.map((l) => (l.id === leadId ? { ...l, ...patch } : l)) };
}

/** Whether a lead edit must go through `changeStage` instead of a plain replacement. */
export function editNeedsStageChange(stored: LeadRecord, edited: LeadRecord): boolean {
  if (stored.stage === edited.stage) return false;
  return isBooked(stored) || isBooked(edited) || hasQuoteVersion(stored);
}

/** The `goal` board command: the new snapshot, or null when it is to be ignored. */
export function applyGoalCommand(
  snapshot: AgencySnapshot,
  role: string,
  command: { readonly [field: string]: unknown },
): AgencySnapshot | null {
  if (role !== "admin" || typeof command.key !== "string") return null;
  const stored = snapshot.targets[command.key] ?? 0;
  if (stored !== command.previous) return null;
  const cents = command.cents;
  if (typeof cents !== "number" || !Number.isSafeInteger(cents) || cents <= 0) return null;
  return { ...snapshot, targets: { ...snapshot.targets, [command.key]: cents } };
}

/** "Cargar ejemplos" is offered only while all six main collections are empty. */
export function isEmptyAgency(snapshot: AgencySnapshot): boolean {
  return (
    snapshot.tours.length === 0 &&
    snapshot.leads.length === 0 &&
    snapshot.salidas.length === 0 &&
    snapshot.pagos.length === 0 &&
    snapshot.passengers.length === 0 &&
    snapshot.servicios.length === 0
  );
}
