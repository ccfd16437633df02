// Commands of the inbox and management boards: what `sendBoardCommand` does with each.
import type { AgencySnapshot } from "../core";
import type { ActingContext, AreaOutcome, Command } from "../core/app";
import { applyGoalCommand } from "./goals";
import { applyInboxCommand } from "./inbox";

export const GOAL_SAVED = "Meta guardada.";
export const INBOX_REFUSED = "Revisa la consulta.";

/** A goal is saved or silently ignored; an inbox command is saved or reported with its message. */
export function applyBoardCommand(snapshot: AgencySnapshot, command: Command, context: ActingContext): AreaOutcome {
  if (command.kind === "goal") {
    const next = applyGoalCommand(snapshot, context.role, command);
    return next ? { save: next, toast: { tone: "success", text: GOAL_SAVED } } : {};
  }
  const result = applyInboxCommand(snapshot, command, context);
  if ("error" in result) return { toast: { tone: "error", text: result.error || INBOX_REFUSED } };
  const text = command.kind === "simulate" ? "Llegó una consulta de prueba." : "Bandeja actualizada.";
  return { save: result.snapshot, toast: { tone: "success", text } };
}
