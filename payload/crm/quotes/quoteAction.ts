// The trip action "quote": saving a new quote version in a lead's trip file.
// The version is appended (saved versions never change) and the lead takes
// its travel date, travellers, value and currency from it, goes back to stage
// "nuevo" until the version's delivery is registered, and gets a note.
import type { AgencySnapshot, LeadRecord } from "../core";
import { isBooked, nowIso, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { validateQuote } from "./quoteValidation";
import { quoteTotalCents } from "./quoteValues";
import type { QuoteVersion, TripFile } from "./types";
import { LEAD_NOT_FOUND, TRIP_ACTION_UNAVAILABLE } from "./tripMessages";
import { withTripNote } from "./tripNotes";
import { sellsTrips } from "./tripRoles";

export { LEAD_NOT_FOUND, TRIP_ACTION_UNAVAILABLE };

export interface QuoteAction {
  kind: "quote";
  /** The version to save. */
  quote: QuoteVersion;
  /**
   * How many versions the screen showed when the draft was started. When
   * given, a trip file that has more or fewer versions by now refuses the save.
   */
  previous?: number;
}

export const STALE_QUOTES = "La propuesta cambió. Vuelve a abrir el expediente.";
/** Status line of the trip file after a saved version. */
export const QUOTE_SAVED = "Propuesta guardada.";

/** Administrators and sellers quote, while the lead is neither booked nor lost. */
export function canQuote(role: string, lead: Pick<LeadRecord, "stage">): boolean {
  return sellsTrips(role) && !isBooked(lead) && lead.stage !== "perdido";
}

/** The version as it is stored: exactly its own fields, titles trimmed, absent texts empty. */
function storedVersion(version: QuoteVersion): QuoteVersion {
  return {
    title: version.title.trim(),
    start: version.start,
    valid: version.valid,
    people: version.people,
    currency: version.currency,
    items: version.items.map((item) => ({
      kind: item.kind,
      time: item.time,
      title: item.title.trim(),
      detail: item.detail ?? "",
      day: item.day,
      until: item.until,
      price: item.price,
      perPerson: item.perPerson === true,
    })),
    includes: version.includes ?? "",
    excludes: version.excludes ?? "",
    terms: version.terms ?? "",
  };
}

/** Saves `action.quote` as the next version of the lead's trip file; `today` is the Lima date. */
export function applyQuoteAction(
  snapshot: AgencySnapshot,
  leadId: string,
  role: string,
  userName: string,
  action: QuoteAction,
  today: string = todayLima(),
): CommandResult {
  const lead = snapshot.leads.find((l) => l.id === leadId);
  if (!lead) return { error: LEAD_NOT_FOUND };
  if (!canQuote(role, lead)) return { error: TRIP_ACTION_UNAVAILABLE };

  const quotes = Array.isArray(lead.trip?.quotes) ? lead.trip.quotes : [];
  if (action.previous !== undefined && action.previous !== quotes.length) return { error: STALE_QUOTES };

  const message = validateQuote(action.quote, today);
  if (message) return { error: message };

  const version = storedVersion(action.quote);
  const trip: TripFile = { ...(lead.trip ?? { notices: [] }), quotes: [...quotes, version] };
  if (!Array.isArray(trip.notices)) trip.notices = [];
  const n = trip.quotes.length;
  const at = nowIso();
  const quoted: LeadRecord = withTripNote(
    { ...lead, trip, travelDate: version.start, numPassengers: version.people, value: quoteTotalCents(version) / 100, currency: version.currency, stage: "nuevo" },
    `Cotización v${n} · ${version.title}`,
    userName,
    at,
  );
  delete quoted.tourId;
  delete quoted.followRevision;
  delete quoted.nextFollowUp;
  delete quoted.paymentReceivedAt;
  return { snapshot: { ...snapshot, leads: snapshot.leads.map((l) => (l.id === leadId ? quoted : l)) } };
}
