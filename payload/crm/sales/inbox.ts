// The shared inbox's commands ("simulate", "rotation", "assign", "intake", "link", "resolve"):
// one small rule per kind, listed in `inboxRules`, each checked against the board that the
// acting role's screen shows. A kind without a rule is refused like a stale screen.
import type { AgencySnapshot } from "../core";
import { applyByKind, type Command, type CommandResult, type KindRules, type UserRecord } from "../core/app";
import type { InboxBoard } from "./inboxBoard";
import { changeRotation, simulateArrival } from "./inboxArrivals";
import { assignLead, intakeChat } from "./inboxAssign";
import { linkChat, resolveChat } from "./inboxChats";
import { refuse, type InboxRuleContext } from "./inboxRules";

export const inboxRules: KindRules<Command, InboxRuleContext> = {
  simulate: simulateArrival,
  rotation: changeRotation,
  assign: assignLead,
  intake: intakeChat,
  link: linkChat,
  resolve: resolveChat,
};

/** Applies an inbox command: the whole new snapshot, or the one message of its refusal. */
export function applyInboxCommand(snapshot: AgencySnapshot, board: InboxBoard, command: Command, account: Pick<UserRecord, "id" | "name">): CommandResult {
  const result = applyByKind(inboxRules, snapshot, command, { board, account });
  return "error" in result && !result.error ? refuse() : result;
}
