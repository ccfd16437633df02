// The request assistant: a typed request such as "Cusco y Valle Sagrado para
// 4 personas" becomes the programs it names, in the order it names them, and
// the number of travellers; those programs then become one chained draft.
import { fieldText } from "../core";
import type { TourRecord } from "../core";
import { MAX_TRIP_DAYS } from "./catalog";
import { applyProgramToQuote } from "./quoteDraft";
import { travellersLabel } from "./quoteEditing";
import { lastQuoteDay } from "./quoteValues";
import { asciiWords } from "./textForms";
import type { QuoteItem, QuoteVersion } from "./types";

/** Programs named in a request, in the order named, and the travellers written (0 when none). */
export interface RequestMatch {
  ids: string[];
  people: number;
}

export const ASSISTANT_MESSAGES = {
  sameName: "Hay programas con el mismo nombre. Elige uno en el catálogo.",
  ageRates: "Revisa las tarifas por edad y arma este plan manualmente.",
  travellers: "Verifica cuántos viajeros participan.",
  noProgram: "Escribe el nombre de un programa del catálogo.",
  request: "Revisa los programas y el número de viajeros.",
  unavailable: "Programa no disponible. Actualiza el catálogo.",
  missingPrice: (currency: string, name: string) => `Falta la tarifa en ${currency} para ${name}.`,
  tooLong: "Reduce el número de servicios o la duración del viaje.",
} as const;

/** Most programs one request may chain. */
const MAX_PROGRAMS = 10;
const MAX_ITEMS = 60;
const MAX_PEOPLE = 999;

/** Accents dropped, lower case, words separated by single spaces, and one space at each end. */
function normalForm(text: string): string {
  return ` ${asciiWords(text, " ").trim()} `;
}

const travellerCount = /(?<= )(\d+) ?(?:personas?|adultos?|pasajeros?|pax|viajeros?)(?= )/g;
const childWords = / (?:ninos?|menor|menores|bebes?) /;

interface NameMatch {
  id: string;
  position: number;
  length: number;
}

/**
 * The programs a request names and the travellers it gives. Whole words only;
 * where names overlap the one starting first wins, and of two starting together
 * the longer. Refused when two programs share a name, when the request mentions
 * children or gives more than one count, and for a count below 1.
 */
export function matchProgramsInRequest(
  programs: readonly Pick<TourRecord, "id" | "name">[],
  text: string,
): RequestMatch | { error: string } {
  const request = normalForm(fieldText(text));
  const found: NameMatch[] = [];
  for (const program of programs) {
    const name = normalForm(fieldText(program.name));
    if (name.trim() === "") continue;
    const position = request.indexOf(name);
    if (position >= 0) found.push({ id: program.id, position, length: name.length });
  }
  found.sort((a, b) => a.position - b.position || b.length - a.length);

  // Both forms begin and end with a space, so two names one space apart share
  // exactly one character and do not overlap.
  const kept = found.filter((match, i) =>
    found.slice(0, i).every((before) => before.position + before.length <= match.position + 1),
  );
  const twin = kept.some((match) =>
    found.some((other) => other !== match && other.position === match.position && other.length === match.length),
  );
  if (twin) return { error: ASSISTANT_MESSAGES.sameName };

  const counts = [...request.matchAll(travellerCount)].map((m) => Number(m[1]));
  if (counts.length > 1 || childWords.test(request)) return { error: ASSISTANT_MESSAGES.ageRates };
  if (counts.length === 1 && counts[0] < 1) return { error: ASSISTANT_MESSAGES.travellers };

  return { ids: kept.map((m) => m.id), people: counts[0] ?? 0 };
}

function isRequestMatch(value: unknown): value is RequestMatch {
  if (typeof value !== "object" || value === null) return false;
  const { ids, people } = value as Record<string, unknown>;
  return (
    Array.isArray(ids) &&
    ids.every((id) => typeof id === "string") &&
    Number.isInteger(people) &&
    (people as number) >= 0 &&
    (people as number) <= MAX_PEOPLE
  );
}

/** Each program's text (trimmed, blank ones left out), after its title and " · " unless it is the only program. */
function namedTexts(parts: readonly { title: string; text: string }[], alone: boolean): string {
  return parts
    .map((p) => ({ title: p.title, text: p.text.trim() }))
    .filter((p) => p.text !== "")
    .map((p) => (alone ? p.text : `${p.title} · ${p.text}`))
    .join("\n");
}

/**
 * The draft made of the named programs one after the other: each program's
 * lines start the day after the previous program ends; the travellers replace
 * the draft's when a count was written. Dates, currency and terms stay.
 */
export function buildDraftFromPrograms(
  version: QuoteVersion,
  programs: readonly TourRecord[],
  request: RequestMatch,
): QuoteVersion | { error: string } {
  if (!request || !Array.isArray(request.ids) || request.ids.length === 0) return { error: ASSISTANT_MESSAGES.noProgram };
  if (!isRequestMatch(request) || new Set(request.ids).size !== request.ids.length || request.ids.length > MAX_PROGRAMS) {
    return { error: ASSISTANT_MESSAGES.request };
  }

  const applied: QuoteVersion[] = [];
  for (const id of request.ids) {
    const program = programs.find((p) => p.id === id);
    if (!program) return { error: ASSISTANT_MESSAGES.unavailable };
    const draft = applyProgramToQuote(version, program);
    if (!draft.items.some((item) => item.price > 0)) {
      return { error: ASSISTANT_MESSAGES.missingPrice(version.currency, fieldText(program.name)) };
    }
    applied.push(draft);
  }

  const items: QuoteItem[] = [];
  let reached = 0;
  for (const draft of applied) {
    const shifted = draft.items.map((item) => ({ ...item, day: item.day + reached, until: item.until + reached }));
    items.push(...shifted);
    reached = lastQuoteDay(shifted);
  }
  if (items.length > MAX_ITEMS || reached > MAX_TRIP_DAYS) return { error: ASSISTANT_MESSAGES.tooLong };

  const alone = applied.length === 1;
  return {
    ...version,
    title: applied.map((d) => d.title).join(" + "),
    items,
    people: request.people > 0 ? request.people : version.people,
    includes: namedTexts(applied.map((d) => ({ title: d.title, text: d.includes })), alone),
    excludes: namedTexts(applied.map((d) => ({ title: d.title, text: d.excludes })), alone),
  };
}

/** The request placeholder: the first two offered programs' names and " para 2 personas". */
export function assistantPlaceholder(programs: readonly Pick<TourRecord, "name">[]): string {
  return programs
    .slice(0, 2)
    .map((p) => fieldText(p.name))
    .join(" y ") + " para 2 personas";
}

/** The line under a prepared draft: travellers, its length in days and the reminder to review it. */
export function assistantResultLine(draft: Pick<QuoteVersion, "people" | "items">): string {
  const days = lastQuoteDay(draft.items);
  const length = days <= 1 ? "1 día" : `${days} días consecutivos`;
  return `${travellersLabel(draft.people)} · ${length} · Revisa tarifas, traslados y disponibilidad.`;
}
