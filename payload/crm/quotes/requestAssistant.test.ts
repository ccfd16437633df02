import { describe, expect, it } from "vitest";
import type { TourRecord } from "../core";
import {
  ASSISTANT_MESSAGES as M,
  assistantPlaceholder,
  assistantResultLine,
  buildDraftFromPrograms,
  matchProgramsInRequest,
} from "./requestAssistant";
import type { RequestMatch } from "./requestAssistant";
import { item, program, version } from "./testing/fixtures";
import type { QuoteVersion } from "./types";

const machu = program("mp", { name: "Machu Picchu", durationDays: 1, priceUSD: 300, itineraryES: "Tren y visita guiada" });
const machuExpress = program("mpx", { name: "Machu Picchu Express", durationDays: 1, priceUSD: 420 });
const valle = program("vs", {
  name: "Valle Sagrado",
  durationDays: 2,
  priceUSD: 150,
  itineraryES: "Pisac\nOllantaytambo",
  includes: "Almuerzo",
  excludes: "Propinas",
});
const cusco = program("cz", { name: "Cusco", durationDays: 3, priceUSD: 200, itineraryES: "Centro\nSacsayhuamán\nMaras", includes: "Guía" });
const nazca = program("nz", { name: "Líneas de Nazca", durationDays: 1, priceUSD: 0, pricePEN: 400 });
const catalog = [machu, machuExpress, valle, cusco, nazca];

function matched(text: string, programs: readonly TourRecord[] = catalog): RequestMatch {
  const result = matchProgramsInRequest(programs, text);
  if ("error" in result) throw new Error(result.error);
  return result;
}

describe("matchProgramsInRequest", () => {
  it.each([
    ["Valle Sagrado y Cusco para 4 personas", ["vs", "cz"], 4],
    ["cusco, luego VALLE SAGRADO", ["cz", "vs"], 0], // in the order named, case ignored
    ["Machu Picchu Express + Cusco", ["mpx", "cz"], 0], // the longer name wins
    ["Machu Picchu y después Cusco", ["mp", "cz"], 0],
    ["lineas de nazca, 2 adultos", ["nz"], 2], // accents ignored
    ["Cuscoo y Valle Sagrado", ["vs"], 0], // whole words only
    ["Valle Sagrado Cusco", ["vs", "cz"], 0], // names one space apart do not overlap
    ["somos 3pax para Cusco", ["cz"], 3],
    ["Cusco para 12 viajeros", ["cz"], 12],
    ["1 pasajero a Cusco", ["cz"], 1],
    ["Arequipa para dos personas", [], 0],
    ["", [], 0],
  ])("%j → %j, %i travellers", (text, ids, people) => {
    expect(matched(text)).toEqual({ ids, people });
  });

  it("drops a match that overlaps an earlier one, even one that was itself dropped", () => {
    const a = program("a", { name: "Alto Mayo" });
    const b = program("b", { name: "Mayo Verde" });
    const c = program("c", { name: "Verde" });
    // "alto mayo" keeps; "mayo verde" overlaps it and goes; "verde" overlaps the dropped "mayo verde" and goes too.
    expect(matched("Alto Mayo Verde", [a, b, c]).ids).toEqual(["a"]);
  });

  it.each([
    ["Cusco para 2 adultos y 1 niño", M.ageRates],
    ["Cusco con menores", M.ageRates],
    ["Cusco, bebés incluidos", M.ageRates],
    ["Cusco para 2 personas, 3 pasajeros", M.ageRates],
    ["Cusco para 0 personas", M.travellers],
  ])("%j is refused with %j", (text, message) => {
    expect(matchProgramsInRequest(catalog, text)).toEqual({ error: message });
  });

  it("refuses two programs with the same name, accents and symbols ignored", () => {
    const twin = program("cz2", { name: "  CUSCO!! " });
    expect(matchProgramsInRequest([...catalog, twin], "Cusco para 2 personas")).toEqual({ error: M.sameName });
    expect(matched("Valle Sagrado", [...catalog, twin]).ids).toEqual(["vs"]); // only when the name is used
  });

  it("never matches a program whose name has no letters or digits", () => {
    expect(matched("", [program("x", { name: "***" })]).ids).toEqual([]);
  });
});

describe("buildDraftFromPrograms", () => {
  const editor = version({ people: 2, currency: "USD", start: "2030-02-01", valid: "2030-01-20", terms: "T" });
  const built = (request: RequestMatch, base: QuoteVersion = editor): QuoteVersion => {
    const result = buildDraftFromPrograms(base, catalog, request);
    if ("error" in result) throw new Error(result.error);
    return result;
  };

  it("chains the programs on consecutive days and sets the travellers", () => {
    const draft = built(matched("Valle Sagrado y Cusco para 4 personas"));
    expect(draft.items.map((i) => [i.title, i.day, i.until, i.price])).toEqual([
      ["Pisac", 1, 1, 15_000],
      ["Ollantaytambo", 2, 2, 0],
      ["Centro", 3, 3, 20_000], // Cusco starts the day after Valle Sagrado ends
      ["Sacsayhuamán", 4, 4, 0],
      ["Maras", 5, 5, 0],
    ]);
    expect(draft).toMatchObject({
      title: "Valle Sagrado + Cusco",
      people: 4,
      includes: "Valle Sagrado · Almuerzo\nCusco · Guía",
      excludes: "Valle Sagrado · Propinas",
      start: "2030-02-01",
      valid: "2030-01-20",
      currency: "USD",
      terms: "T",
    });
  });

  it("shifts by the last day a spanning program reaches", () => {
    const long = program("lg", { name: "Amazonas", durationDays: 4, priceUSD: 500, itineraryES: "Selva" });
    const result = buildDraftFromPrograms(editor, [long, machu], { ids: ["lg", "mp"], people: 0 });
    if ("error" in result) throw new Error(result.error);
    expect(result.items.map((i) => [i.day, i.until])).toEqual([
      [1, 4],
      [5, 5],
    ]);
    expect(result.people).toBe(2); // no count written: the editor's travellers stay
  });

  it("does not prefix the texts of a single program", () => {
    expect(built({ ids: ["vs"], people: 0 })).toMatchObject({ includes: "Almuerzo", excludes: "Propinas", title: "Valle Sagrado" });
  });

  it.each<[string, unknown, string]>([
    ["no program", { ids: [], people: 2 }, M.noProgram],
    ["no list", { people: 2 }, M.noProgram],
    ["the same program twice", { ids: ["cz", "cz"], people: 2 }, M.request],
    ["eleven programs", { ids: Array.from({ length: 11 }, (_, i) => `p${i}`), people: 2 }, M.request],
    ["1 000 travellers", { ids: ["cz"], people: 1000 }, M.request],
    ["a fractional count", { ids: ["cz"], people: 1.5 }, M.request],
    ["ids that are not text", { ids: [7], people: 1 }, M.request],
    ["a program not offered", { ids: ["cz", "gone"], people: 2 }, M.unavailable],
    ["a program without price in the currency", { ids: ["cz", "nz"], people: 2 }, M.missingPrice("USD", "Líneas de Nazca")],
  ])("refuses %s", (_, request, message) => {
    expect(buildDraftFromPrograms(editor, catalog, request as RequestMatch)).toEqual({ error: message });
  });

  it("refuses a chain longer than 365 days or 60 lines", () => {
    const year = program("y", { name: "Año sabático", durationDays: 365, priceUSD: 10 });
    expect(buildDraftFromPrograms(editor, [year, machu], { ids: ["y", "mp"], people: 1 })).toEqual({ error: M.tooLong });
    const days = (id: string) => program(id, { durationDays: 31, priceUSD: 10, itineraryES: Array(31).fill("día").join("\n") });
    expect(buildDraftFromPrograms(editor, [days("a"), days("b")], { ids: ["a", "b"], people: 1 })).toEqual({ error: M.tooLong });
    const thirty = (id: string) => program(id, { durationDays: 30, priceUSD: 10, itineraryES: Array(30).fill("día").join("\n") });
    expect("error" in buildDraftFromPrograms(editor, [thirty("a"), thirty("b")], { ids: ["a", "b"], people: 1 })).toBe(false);
  });
});

describe("assistantResultLine", () => {
  it.each([
    [4, [item({ until: 2 }), item({ day: 3, until: 5 })], "4 viajeros · 5 días consecutivos · Revisa tarifas, traslados y disponibilidad."],
    [1, [item()], "1 viajero · 1 día · Revisa tarifas, traslados y disponibilidad."],
  ])("%i travellers, %#", (people, items, line) => {
    expect(assistantResultLine({ people, items })).toBe(line);
  });
});

describe("assistantPlaceholder", () => {
  it.each([
    [[machu, valle, cusco], "Machu Picchu y Valle Sagrado para 2 personas"],
    [[cusco], "Cusco para 2 personas"],
  ])("%#: %s", (programs, text) => expect(assistantPlaceholder(programs)).toBe(text));
});
