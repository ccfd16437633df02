// Small readers over a lead used everywhere: file reference, booked state,
// latest quote version.
import { isBookedStage } from "../sales/stages";
import type { QuoteVersion } from "../quotes/types";
import type { LeadRecord } from "./types";

/** "V-" followed by the first 8 characters of the lead's id in upper case. */
export function fileReference(lead: Pick<LeadRecord, "id">): string {
  return "V-" + String(lead.id ?? "").slice(0, 8).toUpperCase();
}

/** The lead's stage is "reserva_confirmada", "pago_completado" or "tour_finalizado". */
export function isBooked(lead: Pick<LeadRecord, "stage"> | { stage?: string }): boolean {
  return typeof lead.stage === "string" && isBookedStage(lead.stage);
}

/** The last quote version of the lead's trip file, or undefined. */
export function latestQuote(lead: Pick<LeadRecord, "trip">): QuoteVersion | undefined {
  const quotes = lead.trip?.quotes;
  return Array.isArray(quotes) && quotes.length > 0 ? quotes[quotes.length - 1] : undefined;
}
