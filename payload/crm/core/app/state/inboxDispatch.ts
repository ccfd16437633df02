// Inbox commands ("simulate", "rotation", "assign", "intake", "link", "resolve") are applied by
// the inbox rules, which plug in here; until they do, every such command is refused.
import type { AgencySnapshot, LeadRecord } from "../../index";
import type { TeamMember } from "../../../sales/team";
import type { UserRecord } from "../accounts/types";
import type { BoardCommand } from "./CrmContext";

export interface InboxContext {
  account: UserRecord;
  role: string;
  roleLeads: LeadRecord[];
  team: TeamMember[];
  demo: boolean;
}

export type InboxOutcome = { snapshot: AgencySnapshot } | { error: string };

export type InboxRules = (snapshot: AgencySnapshot, command: BoardCommand, context: InboxContext) => InboxOutcome;

let rules: InboxRules | null = null;

/** The inbox module registers the function that builds its board and applies a command. */
export function registerInboxRules(next: InboxRules | null): void {
  rules = next;
}

export function dispatchInboxCommand(snapshot: AgencySnapshot, command: BoardCommand, context: InboxContext): InboxOutcome {
  if (!rules) return { error: "" };
  return rules(snapshot, command, context);
}
