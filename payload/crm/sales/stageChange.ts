// What a requested stage move does to a lead: the rule behind the application's `changeStage`.
// Money, bookings and quotes are not decided here: such moves open the lead's trip file.
import type { AgencySnapshot, LeadRecord } from "../core";
import { isBooked, isStageKey, latestQuote, unitsToCents } from "../core";
import type { ActingContext, AreaOutcome } from "../core/app";
import { confirmFromLeadBoard, confirmedFromBoard, paidCents, reviewBeforeConfirming } from "../quotes";

export const CLOSE_DATE_INFO = "Verifica la fecha de regreso antes de cerrar el viaje.";
export const COLLECTIONS_INFO = "Los cobros se registran desde el expediente por Contabilidad o Gerencia.";

type StageContext = Pick<ActingContext, "role" | "userName" | "today">;

function hasQuoteVersion(lead: LeadRecord): boolean {
  return latestQuote(lead) !== undefined;
}

/** The snapshot with one lead's fields replaced. */
export function patchLead(snapshot: AgencySnapshot, leadId: string, patch: Partial<LeadRecord>): AgencySnapshot {
  return { ...snapshot, leads: snapshot.leads.map((l) => (l.id === leadId ? { ...l, ...patch } : l)) };
}

/** The confirmation from the lead board: confirmed and saved, sent to review, or nothing. */
function confirmFromBoard(snapshot: AgencySnapshot, leadId: string, userName: string): AreaOutcome {
  const result = confirmFromLeadBoard(snapshot, leadId, userName);
  if (result.kind === "review") return { openTrip: { leadId }, toast: { tone: "info", text: reviewBeforeConfirming } };
  if (result.kind === "confirmed") return { save: result.snapshot, openTrip: { leadId }, toast: { tone: "success", text: confirmedFromBoard } };
  return {};
}

/** Moves of an unknown lead, or to a text that is not one of the seven stages, change nothing. */
export function planStageChange(snapshot: AgencySnapshot, leadId: string, target: string, ctx: StageContext): AreaOutcome {
  const lead = snapshot.leads.find((l) => l.id === leadId);
  if (!lead || !isStageKey(target)) return {};
  const booked = isBooked(lead);

  if (target === "tour_finalizado" && lead.stage === "pago_completado") {
    const dueCents = unitsToCents(Number(lead.value) || 0);
    if (paidCents(lead, snapshot.pagos) >= dueCents) {
      const salida = lead.salidaId ? snapshot.salidas.find((s) => s.id === lead.salidaId) : undefined;
      const returnDate = salida?.returnDate || lead.travelDate || "";
      if (!returnDate || returnDate.slice(0, 10) > ctx.today) return { toast: { tone: "info", text: CLOSE_DATE_INFO } };
      return { update: (s) => patchLead(s, leadId, { stage: "tour_finalizado", finishedOn: ctx.today }) };
    }
  }
  if (target === "pago_completado" || target === "tour_finalizado" || booked) {
    const tab = booked && ctx.role === "admin" ? "Cobros y facturas" : "Plan";
    return { openTrip: { leadId, tab }, toast: { tone: "info", text: COLLECTIONS_INFO } };
  }
  if (target === "reserva_confirmada") return confirmFromBoard(snapshot, leadId, ctx.userName);
  if (target === "cotizacion_enviada" && hasQuoteVersion(lead)) return { openTrip: { leadId, tab: "Notificaciones" } };
  return { update: (s) => patchLead(s, leadId, { stage: target }) };
}

/** Whether a lead edit must go through `changeStage` instead of a plain replacement. */
export function editNeedsStageChange(stored: LeadRecord, edited: LeadRecord): boolean {
  if (stored.stage === edited.stage) return false;
  return isBooked(stored) || isBooked(edited) || hasQuoteVersion(stored);
}
