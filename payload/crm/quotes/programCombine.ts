// A new program made of several catalog programs, one after the other, in
// the order the user picked them.
import type { Currency } from "../core";
import { fieldText, unitsToCents } from "../core";
import type { ProgramDraft } from "./catalog";
import { emptyProgram, itineraryLines, programDays, programPrice } from "./catalog";
import { PENDING_ACTIVITY } from "./programValidation";

/**
 * One itinerary line per day of a program: its own lines when there is one per
 * day; otherwise its lines joined (or its name) as the first day and
 * "{name} · Completar actividad" for every further day.
 */
function dayLines(program: ProgramDraft): string[] {
  const lines = itineraryLines(program.itineraryES);
  const days = programDays(program);
  if (lines.length === days) return lines;
  const name = fieldText(program.name);
  const first = lines.length > 0 ? lines.join(" · ") : name;
  return [first, ...Array.from({ length: days - 1 }, () => `${name} · ${PENDING_ACTIVITY}`)];
}

/** The sum of the prices in whole cents, when every program has a price in this currency; else 0. */
function combinedPrice(programs: readonly ProgramDraft[], currency: Currency): number {
  const prices = programs.map((p) => programPrice(p, currency));
  if (prices.some((price) => price <= 0)) return 0;
  return prices.reduce((cents, price) => cents + unitsToCents(price), 0) / 100;
}

/** "{name} · {text}" for every program whose text is not blank, one per line. */
function namedTexts(programs: readonly ProgramDraft[], field: "includes" | "excludes"): string {
  return programs
    .filter((p) => fieldText(p[field]).trim() !== "")
    .map((p) => `${fieldText(p.name)} · ${fieldText(p[field]).trim()}`)
    .join("\n");
}

/** A new, unsaved, active and unpublished program covering the given programs day after day. */
export function combinePrograms(programs: readonly ProgramDraft[]): ProgramDraft {
  if (programs.length === 0) return emptyProgram();
  const lines = programs.flatMap(dayLines);
  return {
    ...emptyProgram(),
    name: programs.map((p) => fieldText(p.name)).join(" + "),
    itineraryES: lines.join("\n"),
    durationDays: lines.length,
    pricePEN: combinedPrice(programs, "PEN"),
    priceUSD: combinedPrice(programs, "USD"),
    includes: namedTexts(programs, "includes"),
    excludes: namedTexts(programs, "excludes"),
    description: programs
      .map((p) => fieldText(p.description).trim())
      .filter((d) => d !== "")
      .join(" "),
  };
}
