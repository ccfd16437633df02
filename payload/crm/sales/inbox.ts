// The shared inbox's commands ("simulate", "rotation", "assign", "intake", "link", "resolve"):
// one small rule per kind, each in its own module, listed in `inboxRules`. A kind without a
// rule is refused.
import type { AgencySnapshot } from "../core";
import { applyByKind, type ActingContext, type Command, type CommandResult, type KindRules } from "../core/app";

/** Everything an inbox rule needs besides the snapshot and the command. */
export type InboxContext = Pick<ActingContext, "account" | "role" | "roleLeads" | "team" | "demo">;

export const inboxRules: KindRules<Command, InboxContext> = {};

export function applyInboxCommand(snapshot: AgencySnapshot, command: Command, context: InboxContext): CommandResult {
  return applyByKind(inboxRules, snapshot, command, context);
}
