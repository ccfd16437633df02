import { describe, expect, it } from "vitest";
import { emptyProgram } from "./catalog";
import { combinePrograms } from "./programCombine";
import { PROGRAM_MESSAGES, validateProgram } from "./programValidation";
import { program } from "./testing/fixtures";

const lima = program("a", {
  name: "Lima",
  durationDays: 1,
  pricePEN: 0.1,
  priceUSD: 0,
  description: "Capital gastronómica.",
  itineraryES: "Día 1: Centro histórico",
  includes: "  Guía  ",
  excludes: "",
});
const cusco = program("b", {
  name: "Cusco",
  durationDays: 2,
  pricePEN: 0.2,
  priceUSD: 150,
  description: "  ",
  itineraryES: "Día 1: City tour\nDía 2: Valle Sagrado",
  includes: "Traslados",
  excludes: "Vuelos",
});

describe("combinePrograms", () => {
  it("no programs give the empty program", () => {
    expect(combinePrograms([])).toEqual(emptyProgram());
  });

  it("chains names, days, texts and the prices every program has, summed in cents", () => {
    const combined = combinePrograms([lima, cusco]);
    expect(combined).toEqual({
      ...emptyProgram(),
      name: "Lima + Cusco",
      itineraryES: "Centro histórico\nCity tour\nValle Sagrado",
      durationDays: 3,
      pricePEN: 0.3, // exactly, not 0.30000000000000004
      priceUSD: 0, // Lima has no dollar price
      includes: "Lima · Guía\nCusco · Traslados",
      excludes: "Cusco · Vuelos",
      description: "Capital gastronómica.",
    });
  });

  it("keeps the order the programs were picked in", () => {
    expect(combinePrograms([cusco, lima]).itineraryES).toBe("City tour\nValle Sagrado\nCentro histórico");
  });

  it("fills the days a program's itinerary lacks, and such a result cannot be published", () => {
    const short = program("c", { name: "Puno", durationDays: 2, itineraryES: "Día 1: Uros", pricePEN: 200, priceUSD: 60 });
    const combined = combinePrograms([short]);
    expect(combined.itineraryES).toBe("Uros\nPuno · Completar actividad");
    expect(combined.durationDays).toBe(2);
    expect(combined).toMatchObject({ active: true, published: false, id: "", pricePEN: 200, priceUSD: 60 });
    const publish = { ...combined, published: true, description: "Lago Titicaca" };
    expect(validateProgram(publish)).toBe(PROGRAM_MESSAGES.publishIncomplete);
  });

  it.each([
    ["no itinerary", "", 3, ["Ica", "Ica · Completar actividad", "Ica · Completar actividad"]],
    ["more lines than days", "Día 1: Huacachina\nDía 2: Paracas", 1, ["Huacachina · Paracas"]],
    ["a duration that is not a number", "Huacachina", Number.NaN, ["Huacachina"]],
  ])("%s", (_, itineraryES, durationDays, lines) => {
    const combined = combinePrograms([program("d", { name: "Ica", itineraryES, durationDays })]);
    expect(combined.itineraryES?.split("\n")).toEqual(lines);
    expect(combined.durationDays).toBe(lines.length);
  });
});
