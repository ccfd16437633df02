// What a press on a stage button does, and the lead a move with a note becomes.
import type { LeadRecord, StageKey } from "../core";
import { isBooked, latestQuote, lostReasonExamples, stageButtonLabel } from "../core";
import { now as clockNow } from "../core";
import { withTripNote } from "../quotes";

export type StageButtonPlan =
  /** The target is the lead's own stage. */
  | { kind: "none" }
  /** Hand the move to the application's `changeStage` (trip file, booking, board confirmation). */
  | { kind: "changeStage" }
  /** Ask for the lost reason first, then move with `lostNote`. */
  | { kind: "askLostReason" }
  /** Move at once with this note. */
  | { kind: "move"; note: string };

export function planStageButton(lead: LeadRecord, target: StageKey): StageButtonPlan {
  if (target === lead.stage) return { kind: "none" };
  if (latestQuote(lead) || target === "pago_completado" || target === "tour_finalizado" || isBooked(lead)) {
    return { kind: "changeStage" };
  }
  if (target === "perdido") return { kind: "askLostReason" };
  if (target === "reserva_confirmada") return { kind: "changeStage" };
  return { kind: "move", note: "Etapa → " + stageButtonLabel(target) };
}

/** The browser question asked before a lead is marked lost. */
export function lostReasonQuestion(name: string): string {
  return `¿Por qué se perdió "${name}"?\n\nEj: ${lostReasonExamples.join(" · ")}`;
}

export const lostReasonPreset = "No responde";

/** Note for a lost lead; undefined when the question was cancelled. */
export function lostNote(answer: string | null | undefined): string | undefined {
  if (answer === null || answer === undefined) return undefined;
  return "Perdido: " + (answer.trim() || "Sin motivo");
}

/** The lead moved by a stage button, with its note first in the history. */
export function movedLead(lead: LeadRecord, target: StageKey, note: string, author: string, now: Date = clockNow()): LeadRecord {
  const at = now.toISOString();
  const moved: LeadRecord = withTripNote({ ...lead, stage: target, lastContact: at }, note, author, at);
  if (target === "nuevo" || target === "perdido") delete moved.paymentReceivedAt;
  return moved;
}

export type MoveToast =
  | { kind: "whatsappOffer"; text: string; description: string; link: string }
  | { kind: "success"; text: string }
  | { kind: "info"; text: string };

/** The toast after a move with a note; `whatsAppQuoteLink` is the "cotizacion" template link, if any. */
export function moveToast(target: StageKey, whatsAppQuoteLink: string | undefined): MoveToast {
  if (target === "cotizacion_enviada") {
    if (whatsAppQuoteLink) {
      return {
        kind: "whatsappOffer",
        text: "→ Cotización enviada",
        description: "¿Mandar plantilla de cotización por WhatsApp?",
        link: whatsAppQuoteLink,
      };
    }
    return { kind: "success", text: "→ Cotización enviada" };
  }
  if (target === "perdido") return { kind: "info", text: "Marcado como perdido" };
  return { kind: "success", text: "→ " + stageButtonLabel(target) };
}
