import { describe, expect, it } from "vitest";
import type { ProgramDraft } from "./catalog";
import { PROGRAM_MESSAGES as M, validateProgram } from "./programValidation";
import { program } from "./testing/fixtures";

const publishable = program("t1", {
  name: "Arequipa y Colca",
  durationDays: 3,
  pricePEN: 890,
  priceUSD: 0,
  description: "Ciudad blanca y cañón.",
  itineraryES: "Día 1: Arequipa\nDía 2: Chivay\nDía 3: Cruz del Cóndor",
  published: true,
});

describe("validateProgram", () => {
  it.each<[string, Partial<ProgramDraft>, string]>([
    ["a complete published program", {}, ""],
    ["a name of exactly 120 characters", { name: "n".repeat(120) }, ""],
    ["120 characters once trimmed", { name: "  " + "n".repeat(120) + " " }, ""],
    ["a name of 121 characters", { name: "n".repeat(121) }, M.name],
    ["a blank name", { name: "   " }, M.name],
    ["a name that is not text", { name: undefined as never }, M.name],
    ["0 days", { durationDays: 0, published: false }, M.duration],
    ["366 days", { durationDays: 366, published: false }, M.duration],
    ["365 days unpublished", { durationDays: 365, published: false }, ""],
    ["1.5 days", { durationDays: 1.5 }, M.duration],
    ["a negative price", { priceUSD: -0.01 }, M.prices],
    ["the highest price", { pricePEN: 999_999_999.99 }, ""],
    ["one cent more", { pricePEN: 1_000_000_000 }, M.prices],
    ["three decimals", { pricePEN: 10.005 }, M.prices],
    ["0.1 + 0.2, two decimals with binary noise", { pricePEN: 0.1 + 0.2 }, ""],
    ["a tenth of a cent", { pricePEN: 0.301 }, M.prices],
    ["an infinite price", { priceUSD: Infinity }, M.prices],
    ["a price as text", { priceUSD: "15" as never }, M.prices],
    ["a description of 501", { description: "d".repeat(501) }, M.texts],
    ["includes of 1 001", { includes: "i".repeat(1001) }, M.texts],
    ["excludes of 1 001", { excludes: "e".repeat(1001) }, M.texts],
    ["an itinerary of 5 001", { itineraryES: "x".repeat(5001), published: false }, M.texts],
    ["published but inactive", { active: false }, M.publishInactive],
    ["published without prices", { pricePEN: 0 }, M.publishUnpriced],
    ["published without description", { description: "  " }, M.publishIncomplete],
    ["published without itinerary", { itineraryES: "" }, M.publishIncomplete],
    [
      "published with a day still to write",
      { itineraryES: "Día 1: Arequipa\nDía 2: Colca · Completar actividad\nDía 3: Cóndor" },
      M.publishIncomplete,
    ],
    ["published, 3 days and 2 lines", { itineraryES: "Arequipa\nColca" }, M.publishLines],
    ["the same unpublished", { itineraryES: "Arequipa\nColca", published: false }, ""],
    ["unpublished, inactive, unpriced and empty", { published: false, active: false, pricePEN: 0, description: "", itineraryES: "" }, ""],
  ])("%s", (_, change, message) => {
    expect(validateProgram({ ...publishable, ...change })).toBe(message);
  });

  it("reports the first failing check", () => {
    expect(validateProgram({ ...publishable, name: "", durationDays: 0, priceUSD: -1, active: false })).toBe(M.name);
    expect(validateProgram({ ...publishable, durationDays: 0, priceUSD: -1 })).toBe(M.duration);
    expect(validateProgram({ ...publishable, priceUSD: -1, description: "d".repeat(600) })).toBe(M.prices);
    expect(validateProgram({ ...publishable, description: "d".repeat(600), active: false })).toBe(M.texts);
    expect(validateProgram({ ...publishable, active: false, pricePEN: 0 })).toBe(M.publishInactive);
  });
});
