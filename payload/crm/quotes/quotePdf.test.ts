// The quote documents read back by poppler and qpdf: pages, size, texts in order and where
// they sit on the page.
import { jsPDF } from "jspdf";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { setClock } from "../core";
import { registerLateCode } from "../core/app";
import { buildQuotePdf, drawQuotePdf, proformaSource, type DocumentLead } from "./quotePdf";
import { lead as storedLead } from "../core/app/testing/fixtures";
import { quotePdfFileName, type QuoteDocumentKind } from "./documentTexts";
import { expectInOrder, pdfImageCount, pdfWords, readPdf, textLines, writePdf, type ReadPdf } from "./testing/pdfReader";
import { item, version } from "./testing/fixtures";
import type { BillingDraft, QuoteVersion } from "./types";

const TODAY = "2030-01-10";
beforeAll(() => {
  setClock(`${TODAY}T15:00:00.000Z`);
  registerLateCode({ load: async () => ({ jsPDF }), warm() {} });
});
afterAll(() => {
  setClock(null);
  registerLateCode(null);
});

const lead: DocumentLead = { id: "1a2b3c4d-5e6f-4a1b-8c2d-000000000001", name: "Ana Quispe", stage: "nuevo" };
const booked: DocumentLead = { ...lead, stage: "reserva_confirmada" };
const boleta: BillingDraft = { type: "Boleta", customer: "Carlos Mamani Ríos", ruc: "10456789012", address: "Av. El Sol 123, Cusco", reference: "" };

const cusco = version({
  title: "Cusco y Valle Sagrado",
  start: "2030-02-01",
  valid: "2030-01-20",
  people: 2,
  currency: "USD",
  items: [
    item({ kind: "Hotel", title: "Hotel boutique en San Blas", detail: "Habitación doble con desayuno", day: 2, until: 3, time: "15:00", price: 0 }),
    item({ kind: "Tour", title: "City tour y Qorikancha", detail: "Recojo 08:30 en el lobby", day: 1, until: 1, price: 12_500 }),
    item({ kind: "Vuelo", title: "Lima – Cusco", detail: "Equipaje de mano", day: 1, until: 1, time: "06:10", price: 30_000, perPerson: false }),
  ],
  includes: "Traslados y entradas",
  excludes: "Propinas",
  terms: "Cambios sin costo hasta 7 días antes.",
});

const SHAPE_OK = "No syntax or stream encoding errors found";

async function documentOf(kind: QuoteDocumentKind, v: QuoteVersion, n: number, who = lead, bill?: BillingDraft, logo?: string): Promise<ReadPdf> {
  const doc = await buildQuotePdf("Valdoranta", who, v, n, kind, bill, logo);
  return readPdf(writePdf(doc.output("arraybuffer"), quotePdfFileName(kind, who, n)));
}

function expectA4(pdf: ReadPdf, pages: number) {
  expect(pdf.pages).toBe(pages);
  expect(pdf.size[0]).toBeCloseTo(595.28, 1);
  expect(pdf.size[1]).toBeCloseTo(841.89, 1);
  expect(pdf.check).toContain(SHAPE_OK);
}

describe("the quote", () => {
  it("prints the header, the heading, the lines by day and time, the total and the conditions, in that order", async () => {
    const pdf = await documentOf("Cotización", cusco, 2);
    expectA4(pdf, 1);
    expectInOrder(pdf.pageTexts[0], [
      "COTIZACIÓN",
      "Valdoranta V-1A2B3C4D / v2",
      "Cusco y Valle Sagrado",
      "Para Ana Quispe · 2 viajeros",
      "01/02/2030 al 03/02/2030 / Vigencia hasta el 20/01/2030",
      "DÍA 1 / 01/02/2030 / Tour US$ 250.00",
      "City tour y Qorikancha",
      "Recojo 08:30 en el lobby",
      "2 x US$ 125.00",
      "DÍA 1 / 01/02/2030 · 06:10 / Vuelo US$ 300.00",
      "Lima – Cusco",
      "Equipaje de mano",
      "1 grupo x US$ 300.00",
      "DÍA 2 / 02/02/2030 al 03/02/2030 · 15:00 / Hotel Incluido",
      "Hotel boutique en San Blas",
      "Habitación doble con desayuno",
      "Total del grupo US$ 550.00",
      "Incluye",
      "Traslados y entradas",
      "No incluye",
      "Propinas",
      "Condiciones",
      "Cambios sin costo hasta 7 días antes.",
      "Sujeto a disponibilidad. No acredita pago ni reserva. Pág. 1",
    ]);
    // An included line shows no unit price.
    expect(pdf.pageTexts[0]).not.toMatch(/x US\$ 0\.00/);
  });

  it("places the fixed elements where an agency's layout puts them", async () => {
    const doc = await buildQuotePdf("Valdoranta", lead, cusco, 2, "Cotización");
    const words = pdfWords(writePdf(doc.output("arraybuffer"), "posiciones.pdf"));
    const word = (text: string) => {
      const found = words.find((w) => w.text === text);
      if (!found) throw new Error(`sin "${text}"`);
      return found;
    };
    // The agency name starts at 27 mm, the header title and the page number end at 195 mm.
    expect(word("Valdoranta").x0).toBeCloseTo(27, 0);
    expect(word("COTIZACIÓN").x1).toBeCloseTo(195, 0);
    expect(word("v2").x1).toBeCloseTo(195, 0);
    expect(word("Pág.").y1).toBeGreaterThan(282);
    expect(words.filter((w) => w.text === "1").at(-1)!.x1).toBeCloseTo(195, 0);
    // The header sits inside the 27 mm band; the text starts below it at the left margin.
    expect(word("COTIZACIÓN").y1).toBeLessThan(27);
    expect(word("Cusco").y0).toBeGreaterThan(27);
    expect(word("Cusco").x0).toBeCloseTo(15, 0);
    // Amounts are right-aligned at 195 mm on the line of their day heading.
    const amount = words.filter((w) => w.text === "250.00")[0];
    expect(amount.x1).toBeCloseTo(195, 0);
    const day = words.find((w) => w.text === "DÍA")!;
    expect(Math.abs(amount.y1 - day.y1)).toBeLessThan(1.5);
  });

  it("prints accents, ñ, · and × and leaves a space for every character the fonts lack", async () => {
    const v = version({
      title: "Ñandú 🦤 Tours · niños × 2",
      items: [item({ title: "Piña colada 🍹 en Máncora", detail: "Guía “bilingüe” – 10 € ✓" })],
    });
    const pdf = await documentOf("Itinerario", v, 1);
    const lines = pdf.pageTexts[0].split("\n");
    expect(lines.some((l) => /Ñandú\s+Tours · niños × 2/.test(l))).toBe(true);
    expect(lines.some((l) => /Piña colada\s+en Máncora/.test(l))).toBe(true);
    expect(lines.some((l) => /Guía “bilingüe” – 10\s+$/.test(l.trimEnd() + " "))).toBe(true);
    expect(pdf.pageTexts[0]).not.toMatch(/[€✓🦤🍹\uFFFD]/u);
  });
});

describe("the itinerary", () => {
  it("has no prices; a lead not yet booked reads that the plan is a proposal", async () => {
    const pdf = await documentOf("Itinerario", cusco, 2);
    expectA4(pdf, 1);
    expectInOrder(pdf.pageTexts[0], [
      "ITINERARIO",
      "V-1A2B3C4D / v2",
      "01/02/2030 al 03/02/2030 / Preparado el 10/01/2030",
      "Itinerario propuesto · sujeto a confirmación",
      "DÍA 1 / 01/02/2030 / Tour",
      "Recojo 08:30 en el lobby",
      "Condiciones",
      "Programa de viaje. Consulta los horarios con tu asesor. Pág. 1",
    ]);
    expect(pdf.pageTexts[0]).not.toMatch(/US\$|Incluido|Total del grupo| x /);
  });

  it("of a booked lead without a saved version has neither the proposal line nor a version in the header", async () => {
    const pdf = await documentOf("Itinerario", cusco, 0, booked);
    expect(pdf.path.endsWith("Itinerario-V-1A2B3C4D-v0.pdf")).toBe(true);
    const text = pdf.pageTexts[0];
    expect(text).not.toContain("Itinerario propuesto");
    expect(textLines(text).slice(0, 2)).toEqual(["ITINERARIO", "Valdoranta V-1A2B3C4D"]);
    expect(text).not.toContain("/ v");
  });

  it("flows over pages: each repeats the header and its own page number, and no line heading is left without its title", async () => {
    const items = Array.from({ length: 40 }, (_, i) =>
      item({ day: i + 1, until: i + 1, title: `Actividad del día ${i + 1}`, detail: "Salida temprano del hotel. ".repeat(8 + (i % 5) * 6) }),
    );
    const long = version({ title: "Gran Perú", items, terms: "Condiciones generales del operador. ".repeat(40) });
    const doc = await buildQuotePdf("Valdoranta", lead, long, 3, "Itinerario");
    const path = writePdf(doc.output("arraybuffer"), "itinerario-largo.pdf");
    const pdf = readPdf(path);
    expect(pdf.pages).toBeGreaterThanOrEqual(4);
    expectA4(pdf, pdf.pages);
    pdf.pageTexts.forEach((text, i) => {
      expect(textLines(text).slice(0, 2)).toEqual(["ITINERARIO", "Valdoranta V-1A2B3C4D / v3"]);
      expect(textLines(text).at(-1)).toBe(`Programa de viaje. Consulta los horarios con tu asesor. Pág. ${i + 1}`);
    });
    expect(textLines(pdf.pageTexts[1]).at(-1)).toMatch(/Pág\. 2$/);
    // Every day heading, and the line after it, sit on the same page.
    for (let day = 1; day <= 40; day += 1) {
      const page = pdf.pageTexts.findIndex((t) => t.includes(`DÍA ${day} `));
      expect(page, `día ${day}`).toBeGreaterThanOrEqual(0);
      expect(pdf.pageTexts[page], `día ${day}`).toContain(`Actividad del día ${day}`);
    }
    // Nothing but the footer is written below 273 mm, nor between the band and 30 mm.
    const words = pdfWords(path);
    const body = words.filter((w) => w.y0 > 27 && w.y1 < 280);
    expect(Math.max(...body.map((w) => w.y1))).toBeLessThanOrEqual(273.5);
    expect(Math.min(...body.map((w) => w.y0))).toBeGreaterThan(29);
    // A text cut by a page break goes on in its own size, not in the footer's.
    const detailHeights = new Set(words.filter((w) => w.text === "Salida").map((w) => (w.y1 - w.y0).toFixed(1)));
    expect([...detailHeights]).toHaveLength(1);
  });
});

describe("the proforma", () => {
  it("of a receipt draft is a BOLETA PROFORMA for the draft's customer, with prices and the total but no details or conditions", async () => {
    const pdf = await documentOf("Proforma", cusco, 2, booked, boleta);
    expectA4(pdf, 1);
    const text = pdf.pageTexts[0];
    expectInOrder(text, [
      "BOLETA PROFORMA",
      "Valdoranta V-1A2B3C4D / v2",
      "Para Carlos Mamani Ríos · 2 viajeros",
      "RUC 10456789012 · Av. El Sol 123, Cusco",
      "01/02/2030 al 03/02/2030 / Preparado el 10/01/2030",
      "Borrador sin validez tributaria. Pendiente de emisión electrónica.",
      "DÍA 1 / 01/02/2030 / Tour US$ 250.00",
      "City tour y Qorikancha",
      "2 x US$ 125.00",
      "Total del grupo US$ 550.00",
      "BORRADOR SIN VALIDEZ TRIBUTARIA · No acredita pago. Pág. 1",
    ]);
    for (const absent of ["Ana Quispe", "Recojo 08:30", "Habitación doble", "Incluye", "Propinas", "Condiciones", "Vigencia"]) expect(text).not.toContain(absent);
  });

  it("of an invoice draft without address prints the RUC alone; a draft without type is an invoice", async () => {
    const pdf = await documentOf("Proforma", cusco, 1, booked, { ...boleta, type: "" as BillingDraft["type"], address: " " });
    expectInOrder(pdf.pageTexts[0], ["FACTURA PROFORMA", "Para Carlos Mamani Ríos", "RUC 10456789012\n"]);
  });
});

describe("proformaSource", () => {
  it("takes the latest version and its number, else the default draft as number 0", () => {
    const older = version({ title: "Primera" });
    const withVersions = storedLead("a", { stage: "reserva_confirmada", trip: { quotes: [older, cusco], notices: [] } });
    expect(proformaSource(withVersions, [], "admin", TODAY)).toEqual({ version: cusco, versionNumber: 2 });
    const none = storedLead("b", { stage: "reserva_confirmada", travelDate: "2030-03-01", value: 450, currency: "PEN" });
    const { version: draft, versionNumber } = proformaSource(none, [], "finanzas", TODAY);
    expect(versionNumber).toBe(0);
    expect(draft).toMatchObject({ title: "Viaje a medida", start: "2030-03-01", currency: "PEN" });
    expect(draft.items.map((i) => i.price)).toEqual([45_000]);
  });
});

describe("the logo", () => {
  const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
  it.each([
    ["a PNG data address is placed", PNG, 1],
    ["an unreadable PNG gets the mark", "data:image/png;base64,bm8gZXMgdW5hIGltYWdlbg==", 0],
    ["another image type gets the mark", "data:image/jpeg;base64,/9j/4AAQ", 0],
    ["a logo of 300 000 characters or more gets the mark", PNG + "A".repeat(300_000), 0],
  ])("%s", async (_, logo, images) => {
    const doc = await buildQuotePdf("Valdoranta", lead, cusco, 1, "Cotización", null, logo);
    const path = writePdf(doc.output("arraybuffer"), "logo.pdf");
    expect(pdfImageCount(path)).toBe(images);
    expect(readPdf(path).check).toContain(SHAPE_OK);
  });
});

it("prints at most the first 38 characters of the agency's name, within 106 mm", () => {
  const agency = "Agencia de Viajes y Turismo Internacional del Sur Andino";
  const doc = drawQuotePdf(jsPDF, agency, lead, cusco, 1, "Cotización", null, null, TODAY);
  const path = writePdf(doc.output("arraybuffer"), "agencia-larga.pdf");
  const nameWords = pdfWords(path).filter((w) => w.y1 < 20 && w.x0 >= 26 && w.x1 < 150);
  const printed = nameWords.map((w) => w.text).join(" ");
  expect(printed.length).toBeGreaterThan(20);
  expect(agency.slice(0, 38).startsWith(printed)).toBe(true);
  expect(Math.max(...nameWords.map((w) => w.x1))).toBeLessThanOrEqual(27 + 106 + 0.5);
});
