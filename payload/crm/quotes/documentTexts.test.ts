import { describe, expect, it } from "vitest";
import { documentTitle, itemDateLabel, pdfText, quoteDateRange, quotePdfFileName } from "./documentTexts";
import { item, version } from "./testing/fixtures";

describe("itemDateLabel", () => {
  it.each([
    [{ day: 1, until: 1, time: "" }, "01/02/2030"],
    [{ day: 2, until: 4, time: "07:30" }, "02/02/2030 al 04/02/2030 · 07:30"],
    [{ day: 3, until: 3, time: "18:05" }, "03/02/2030 · 18:05"],
    // A line that crosses the month end.
    [{ day: 28, until: 30, time: "" }, "28/02/2030 al 02/03/2030"],
  ])("%o → %s", (line, label) => {
    expect(itemDateLabel(version({ start: "2030-02-01" }), line)).toBe(label);
  });
});

describe("quoteDateRange", () => {
  it.each([
    ["every line on day 1", [item(), item({ time: "20:00" })], "01/02/2030"],
    ["a line until day 3", [item(), item({ day: 2, until: 3 })], "01/02/2030 al 03/02/2030"],
    ["the last day from the longest line, not the last one", [item({ until: 5 }), item({ day: 2, until: 2 })], "01/02/2030 al 05/02/2030"],
  ])("%s", (_, items, range) => {
    expect(quoteDateRange(version({ start: "2030-02-01", items }))).toBe(range);
  });

  it("a draft without a start says so once", () => {
    expect(quoteDateRange(version({ start: "", items: [item({ until: 3 })] }))).toBe("Sin fecha");
  });
});

describe("pdfText keeps what the standard fonts print and blanks the rest", () => {
  // Spaces are shown as "_" in the expectations.
  it.each([
    ["accents, ñ and signs print as they are", "Día 2 · Ñandú × 3 ¿Qué? ¡Sí! 50° «ok»", "Día_2_·_Ñandú_×_3_¿Qué?_¡Sí!_50°_«ok»"],
    ["dashes and curly quotes print", "Lima – Cusco — “Valle” ‘Sagrado’", "Lima_–_Cusco_—_“Valle”_‘Sagrado’"],
    ["line feeds stay, tabs and returns become spaces", "a\r\nb\tc", "a_\nb_c"],
    ["one space per emoji, outside the basic plane too, and for its variation selector", "Picchu 🏔️ y 🚆", "Picchu____y__"],
    ["signs outside Latin-1", "10 € · 5 ₹ ✓", "10___·_5____"],
    ["letters outside Latin-1", "Ōsaka Łódź Мир", "_saka__ód_____"],
    ["a letter typed with a combining accent is joined first", "Pin\u0303a Jose\u0301", "Piña_José"],
  ])("%s", (_, text, printed) => {
    expect(pdfText(text).replaceAll(" ", "_")).toBe(printed);
  });
});

describe("document names", () => {
  it.each([
    ["Cotización", 2, "Cotización-V-1A2B3C4D-v2.pdf"],
    ["Itinerario", 0, "Itinerario-V-1A2B3C4D-v0.pdf"],
    ["Proforma", 11, "Proforma-V-1A2B3C4D-v11.pdf"],
  ] as const)("%s v%i", (kind, n, name) => {
    expect(quotePdfFileName(kind, { id: "1a2b3c4d-5e6f-4a1b-8c2d-000000000001" }, n)).toBe(name);
  });

  it.each([
    ["Cotización", undefined, "COTIZACIÓN"],
    ["Itinerario", undefined, "ITINERARIO"],
    ["Proforma", { type: "Boleta" }, "BOLETA PROFORMA"],
    ["Proforma", { type: "Factura" }, "FACTURA PROFORMA"],
    ["Proforma", null, "FACTURA PROFORMA"],
  ] as const)("header title of %s with %o", (kind, bill, title) => {
    expect(documentTitle(kind, bill)).toBe(title);
  });
});
