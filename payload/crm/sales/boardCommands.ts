// Commands of the inbox and management boards: what `sendBoardCommand` does with each.
import type { AgencySnapshot } from "../core";
import type { ActingContext, AreaOutcome, Command } from "../core/app";
import { applyGoalCommand } from "./goals";
import { applyInboxCommand } from "./inbox";
import { buildInboxBoard } from "./inboxBoard";

export const GOAL_SAVED = "Meta guardada.";
/** A refusal that carries no text of its own. */
export const INBOX_REFUSED = "Revisa la consulta.";
export const ARRIVAL_DONE = "Llegó una consulta de prueba.";
export const INBOX_DONE = "Bandeja actualizada.";

/** A goal is saved or silently ignored; an inbox command is saved or reported with its message. */
export function applyBoardCommand(snapshot: AgencySnapshot, command: Command, context: ActingContext): AreaOutcome {
  if (command.kind === "goal") {
    const next = applyGoalCommand(snapshot, context.role, command);
    return next ? { save: next, toast: { tone: "success", text: GOAL_SAVED } } : {};
  }
  const board = buildInboxBoard(snapshot, context.roleLeads, context.role, context.team, context.demo);
  const result = applyInboxCommand(snapshot, board, command, context.account);
  if ("error" in result) return { toast: { tone: "error", text: result.error || INBOX_REFUSED } };
  const text = command.kind === "simulate" ? ARRIVAL_DONE : INBOX_DONE;
  return { save: result.snapshot, toast: { tone: "success", text } };
}
