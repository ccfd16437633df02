// Drafts of a quote version: the first one made from the lead, one filled
// from a catalog program, the default draft of the "Plan" tab and the copy a
// new version starts from.
import type { LeadRecord, TourRecord } from "../core";
import { addDays, fieldText, isBooked, isCurrency, latestQuote, todayLima, unitsToCents } from "../core";
import { programDays, programPrice } from "./catalog";
import { QUOTE_LIMITS } from "./quoteValidation";
import { newQuoteItem } from "./quoteValues";
import { cutText } from "./textForms";
import type { QuoteItem, QuoteVersion } from "./types";

export const QUOTE_DEFAULT_TERMS = "Sujeto a disponibilidad al confirmar. La cotización no garantiza cupos.";

/** Days an offer holds by default. */
const DEFAULT_VALIDITY_DAYS = 3;

/** Most days a program is split into one line per day when applied to a quote. */
const MAX_DAY_LINES = 60;

/**
 * The first draft of a lead's quote: the lead's travel date, travellers,
 * currency and value (one group-priced line with the given title); the offer
 * holds three days, or until the travel date when that comes first.
 */
export function draftQuoteFromLead(lead: LeadRecord, title: string, today: string = todayLima()): QuoteVersion {
  const start = fieldText(lead.travelDate);
  const inThreeDays = addDays(today, DEFAULT_VALIDITY_DAYS);
  const people = Number(lead.numPassengers);
  return {
    title,
    start,
    valid: start && start < inThreeDays ? start : inThreeDays,
    people: Number.isInteger(people) && people >= 1 ? people : 1,
    currency: isCurrency(lead.currency) ? lead.currency : "PEN",
    items: [{ ...newQuoteItem(1), title, perPerson: false, price: unitsToCents(Number(lead.value)) }],
    includes: "",
    excludes: "",
    terms: QUOTE_DEFAULT_TERMS,
  };
}

type QuotedProgram = Pick<TourRecord, "name" | "durationDays" | "itineraryES" | "pricePEN" | "priceUSD" | "includes" | "excludes">;

/**
 * The draft filled from one catalog program: one line per day when the
 * itinerary has exactly one line per day (2 to 60 days), else one line over
 * the whole trip; the program's price per person on the first line only.
 * Dates, travellers, currency and terms stay as they were.
 */
export function applyProgramToQuote(version: QuoteVersion, program: QuotedProgram): QuoteVersion {
  const itinerary = fieldText(program.itineraryES).trim();
  const lines = itinerary
    .split(/[\r\n]+/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
  const days = programDays(program);
  const name = fieldText(program.name);
  let items: QuoteItem[];
  if (days > 1 && days <= MAX_DAY_LINES && lines.length === days) {
    items = lines.map((line, i) => {
      const title = cutText(line, QUOTE_LIMITS.itemTitle);
      return { ...newQuoteItem(i + 1), title, detail: line.slice(title.length) };
    });
  } else {
    items = [{ ...newQuoteItem(1), title: name, detail: itinerary, until: days }];
  }
  items[0] = { ...items[0], price: unitsToCents(programPrice(program, version.currency)) };
  return {
    ...version,
    title: name,
    items,
    includes: fieldText(program.includes),
    excludes: fieldText(program.excludes),
  };
}

function leadProgram(lead: LeadRecord, programs: readonly TourRecord[]): TourRecord | undefined {
  return lead.tourId ? programs.find((p) => p.id === lead.tourId) : undefined;
}

/**
 * The draft the "Plan" tab starts from: titled after the latest version, else
 * the lead's program, else "Viaje a medida" for a booked lead. A lead still to
 * be quoted, without versions or value, whose program is active gets that
 * program applied.
 */
export function defaultQuoteDraft(
  lead: LeadRecord,
  programs: readonly TourRecord[],
  mayQuote: boolean,
  today: string = todayLima(),
): QuoteVersion {
  const program = leadProgram(lead, programs);
  const latest = latestQuote(lead);
  const title = latest?.title ?? (program ? fieldText(program.name) : isBooked(lead) ? "Viaje a medida" : "");
  const draft = draftQuoteFromLead(lead, title, today);
  if (!latest && mayQuote && !(Number(lead.value) > 0) && program?.active === true) {
    return applyProgramToQuote(draft, program);
  }
  return draft;
}

/**
 * The copy "Crear nueva versión" opens: the shown version with its offer
 * holding three days from today, or until its start when that comes first
 * (an empty start leaves it empty).
 */
export function newVersionDraft(version: QuoteVersion, today: string = todayLima()): QuoteVersion {
  const inThreeDays = addDays(today, DEFAULT_VALIDITY_DAYS);
  return {
    ...version,
    items: version.items.map((item) => ({ ...item })),
    valid: version.start > inThreeDays ? inThreeDays : version.start,
  };
}
