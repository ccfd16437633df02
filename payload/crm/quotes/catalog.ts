// Catalog programs as the editor, the lists and the quotes read them: the
// empty program, the itinerary as lines, the labels of duration, price and
// publication, and the copy a duplicate starts from.
import type { Currency, TourRecord } from "../core";
import { fieldText, unitsToCents } from "../core";
import { cutText } from "./textForms";

/**
 * A program as the editor holds it: a stored `TourRecord`, or one not saved
 * yet (empty `id`, no `version`, and none of the fields the first save fills in).
 */
export type ProgramDraft = Omit<TourRecord, "type" | "costBase" | "createdAt"> &
  Partial<Pick<TourRecord, "type" | "costBase" | "createdAt">>;

/** Longest program name the editor accepts. */
export const PROGRAM_NAME_MAX = 120;
/** Longest trip a program or a quote may describe, in days. */
export const MAX_TRIP_DAYS = 365;

/** A new program in the editor: one day, no prices, active, unpublished, every text empty. */
export function emptyProgram(): ProgramDraft {
  return {
    id: "",
    name: "",
    durationDays: 1,
    pricePEN: 0,
    priceUSD: 0,
    description: "",
    itineraryES: "",
    includes: "",
    excludes: "",
    active: true,
    published: false,
    webOwner: "",
  };
}

// A leading day label: "día" or "dia" in any case (the accent possibly typed as a
// combining mark), spaces, the number, optional spaces, one separator, optional spaces.
const dayLabel = /^d(?:í|i\u0301?)a\s+\d+\s*[:.·\-–—]\s*/iu;

/** The itinerary's lines, one per day: trimmed, without a leading "Día 1:" label, empty lines dropped. */
export function itineraryLines(text: string | undefined): string[] {
  return fieldText(text)
    .split(/\r?\n/)
    .map((line) => line.trim().replace(dayLabel, "").trim())
    .filter((line) => line !== "");
}

/** "1 día", otherwise the number of days followed by " días". */
export function durationLabel(days: number): string {
  return days === 1 ? "1 día" : `${days} días`;
}

/** A stored price in units when it is a positive finite number, else 0 (no price in that currency). */
export function positivePrice(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0;
}

/** The program's price per person in a currency, in units (0 when it has none). */
export function programPrice(program: Pick<TourRecord, "pricePEN" | "priceUSD">, currency: Currency): number {
  return positivePrice(currency === "PEN" ? program.pricePEN : program.priceUSD);
}

function twoDecimals(units: number): string {
  return (unitsToCents(units) / 100).toFixed(2);
}

/** "S/ 490.00 o US$ 150.00" with only the prices that are set; "Tarifa pendiente" when none is. */
export function priceLabel(program: Pick<TourRecord, "pricePEN" | "priceUSD">): string {
  const parts: string[] = [];
  const soles = programPrice(program, "PEN");
  const dollars = programPrice(program, "USD");
  if (soles > 0) parts.push("S/ " + twoDecimals(soles));
  if (dollars > 0) parts.push("US$ " + twoDecimals(dollars));
  return parts.length > 0 ? parts.join(" o ") : "Tarifa pendiente";
}

/** A program's duration as a whole number of days from 1 to 365 (1 when it is not a number). */
export function programDays(program: Pick<TourRecord, "durationDays">): number {
  const days = Number(program.durationDays);
  if (!Number.isFinite(days)) return 1;
  return Math.min(MAX_TRIP_DAYS, Math.max(1, Math.round(days)));
}

/**
 * Publication state of a catalog card: "Inactivo", "Uso interno" (unpublished),
 * "Publicado" with an office web origin, "Publicación simulada" without one.
 */
export function programStatusLabel(program: Pick<TourRecord, "active" | "published">, webOrigin: string): string {
  if (!program.active) return "Inactivo";
  if (!program.published) return "Uso interno";
  return webOrigin ? "Publicado" : "Publicación simulada";
}

const COPY_SUFFIX = " · Copia";
/** Characters of the original name a copy keeps, so the copy's name stays within the limit. */
const COPY_NAME_LENGTH = 111;

/**
 * The editor's copy of a program for "Duplicar": no id, no version and no
 * creation time (the copy gets its own on its first save), unpublished, no web
 * owner, and named with the first 111 characters of the name and " · Copia".
 */
export function duplicateProgram(program: ProgramDraft): ProgramDraft {
  const { version: _version, createdAt: _createdAt, ...rest } = program;
  const name = cutText(fieldText(program.name).trim(), COPY_NAME_LENGTH) + COPY_SUFFIX;
  return { ...rest, id: "", published: false, webOwner: "", name };
}

/** One itinerary paragraph of the traveller's preview: "Día {n}" when there is one line per day, else "•". */
export interface PreviewLine {
  label: string;
  text: string;
}

export function previewLines(program: Pick<TourRecord, "itineraryES" | "durationDays">): PreviewLine[] {
  const lines = itineraryLines(program.itineraryES);
  const perDay = lines.length === program.durationDays;
  return lines.map((text, i) => ({ label: perDay ? `Día ${i + 1}` : "•", text }));
}

/** Card line of the administrators' list: "{days} días • mín {min} pax • máx {max} pax • {difficulty}". */
export function advancedProgramSummary(
  program: Pick<TourRecord, "durationDays" | "minPassengers" | "maxPassengers" | "difficulty">,
): string {
  const max = program.maxPassengers ?? "—";
  return `${program.durationDays} días • mín ${program.minPassengers ?? ""} pax • máx ${max} pax • ${program.difficulty || "Media"}`;
}

/** Heading line of the administrators' list: "{n} tours · {m} activos". */
export function advancedCountLine(programs: readonly Pick<TourRecord, "active">[]): string {
  return `${programs.length} tours · ${programs.filter((p) => p.active === true).length} activos`;
}
