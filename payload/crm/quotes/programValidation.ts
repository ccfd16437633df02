// The checks a program passes before the editor saves it, first failure wins.
// A published program must also be complete: active, priced, described, and
// with exactly one itinerary line per day.
import { fieldText } from "../core";
import type { ProgramDraft } from "./catalog";
import { itineraryLines, MAX_TRIP_DAYS, PROGRAM_NAME_MAX } from "./catalog";

/** Highest price per person, in units. */
export const PROGRAM_PRICE_MAX = 999_999_999.99;

export const PROGRAM_TEXT_LIMITS = { description: 500, itineraryES: 5_000, includes: 1_000, excludes: 1_000 } as const;

export const PROGRAM_MESSAGES = {
  name: "Escribe un nombre de hasta 120 caracteres.",
  duration: "Revisa la duración del viaje.",
  prices: "Revisa las tarifas por persona.",
  texts: "Acorta el texto de presentación, el itinerario o los servicios.",
  publishInactive: "Activa el programa para mostrarlo en la web.",
  publishUnpriced: "Para la web se necesita una tarifa en soles o dólares.",
  publishIncomplete: "Completa la presentación y las actividades antes de publicar.",
  publishLines: "Usa una línea por día y comprueba la duración.",
} as const;

/** The placeholder that marks an itinerary day still to be written. */
export const PENDING_ACTIVITY = "Completar actividad";

/** A price in units: finite, from 0 to the maximum, and with at most two decimals. */
function isPrice(value: unknown): boolean {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0 || value > PROGRAM_PRICE_MAX) return false;
  // × 100 carries binary noise (0.1 × 100 = 10.000000000000002); fifteen digits remove it.
  return Number.isInteger(Number((value * 100).toPrecision(15)));
}

/** The first failing message for a program, or "" when it may be saved. */
export function validateProgram(program: ProgramDraft): string {
  const name = fieldText(program.name).trim();
  if (name === "" || name.length > PROGRAM_NAME_MAX) return PROGRAM_MESSAGES.name;

  const days = program.durationDays;
  if (!Number.isInteger(days) || days < 1 || days > MAX_TRIP_DAYS) return PROGRAM_MESSAGES.duration;

  if (!isPrice(program.pricePEN) || !isPrice(program.priceUSD)) return PROGRAM_MESSAGES.prices;

  const itinerary = fieldText(program.itineraryES);
  const description = fieldText(program.description);
  if (
    itinerary.length > PROGRAM_TEXT_LIMITS.itineraryES ||
    description.length > PROGRAM_TEXT_LIMITS.description ||
    fieldText(program.includes).length > PROGRAM_TEXT_LIMITS.includes ||
    fieldText(program.excludes).length > PROGRAM_TEXT_LIMITS.excludes
  ) {
    return PROGRAM_MESSAGES.texts;
  }

  if (program.published === true) {
    if (program.active !== true) return PROGRAM_MESSAGES.publishInactive;
    if (program.pricePEN === 0 && program.priceUSD === 0) return PROGRAM_MESSAGES.publishUnpriced;
    if (description.trim() === "" || itinerary.trim() === "" || itinerary.includes(PENDING_ACTIVITY)) {
      return PROGRAM_MESSAGES.publishIncomplete;
    }
    if (itineraryLines(itinerary).length !== days) return PROGRAM_MESSAGES.publishLines;
  }
  return "";
}
