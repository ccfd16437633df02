// Every change of a trip file is a `TripAction` applied here: the lead is looked up, then the
// rule of the action's kind checks the acting role and the lead and returns the new snapshot
// or one message. Each kind is a small rule in its own module, listed in `tripActionRules`.
import type { AgencySnapshot, LeadRecord } from "../core";
import { applyByKind, type Command, type CommandResult, type KindRules } from "../core/app";
import { applyQuoteAction, type QuoteAction } from "./quoteAction";
import { LEAD_NOT_FOUND } from "./tripMessages";

export { LEAD_NOT_FOUND };

/** A trip-file action; its fields depend on `kind`. */
export type TripAction = Command;

/** The lead the action is for, and who acts. */
export interface TripActor {
  lead: LeadRecord;
  role: string;
  userName: string;
}

export type TripActionRules = KindRules<TripAction, TripActor>;


/** The dispatcher over a table of kinds. */
export function tripActionDispatcher(rules: TripActionRules) {
  return (snapshot: AgencySnapshot, leadId: string, role: string, userName: string, action: TripAction): CommandResult => {
    const lead = snapshot.leads.find((l) => l.id === leadId);
    if (!lead) return { error: LEAD_NOT_FOUND };
    return applyByKind(rules, snapshot, action, { lead, role, userName });
  };
}

export const tripActionRules: TripActionRules = {
  quote: (snapshot, action, { lead, role, userName }) => applyQuoteAction(snapshot, lead.id, role, userName, action as unknown as QuoteAction),
};

export const applyTripAction = tripActionDispatcher(tripActionRules);
