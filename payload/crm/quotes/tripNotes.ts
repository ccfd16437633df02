// The note a trip-file action leaves first in the lead's interactions.
import type { LeadRecord } from "../core";
import { newId, nowIso } from "../core";

/** The lead with `text` noted first in its interactions, by `userName`, at `at` (now). */
export function withTripNote(lead: LeadRecord, text: string, userName: string, at: string = nowIso()): LeadRecord {
  return {
    ...lead,
    interactions: [{ id: newId(), type: "nota", date: at, notes: text, createdBy: userName }, ...(lead.interactions ?? [])],
  };
}

/** The snapshot with one lead replaced. */
export function replaceLead<S extends { leads: LeadRecord[] }>(snapshot: S, lead: LeadRecord): S {
  return { ...snapshot, leads: snapshot.leads.map((l) => (l.id === lead.id ? lead : l)) };
}
