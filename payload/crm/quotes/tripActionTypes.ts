// The shapes of trip-file actions and of the rules that apply them.
import type { LeadRecord } from "../core";
import type { Command, KindRules } from "../core/app";

/** A trip-file action; its fields depend on `kind`. */
export type TripAction = Command;

/** The lead the action is for, and who acts. */
export interface TripActor {
  lead: LeadRecord;
  role: string;
  userName: string;
}

export type TripActionRules = KindRules<TripAction, TripActor>;
