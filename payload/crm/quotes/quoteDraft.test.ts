import { describe, expect, it } from "vitest";
import { lead } from "../core/app/testing/fixtures";
import { applyProgramToQuote, defaultQuoteDraft, draftQuoteFromLead, newVersionDraft, QUOTE_DEFAULT_TERMS } from "./quoteDraft";
import { quoteTotalCents } from "./quoteValues";
import { program, version } from "./testing/fixtures";

const TODAY = "2030-01-10";

describe("draftQuoteFromLead", () => {
  it("takes the lead's date, travellers, currency and value as one group-priced line", () => {
    const l = lead("l1", { travelDate: "2030-03-01", numPassengers: 3, currency: "PEN", value: 1234.56 });
    expect(draftQuoteFromLead(l, "Cusco", TODAY)).toEqual({
      title: "Cusco",
      start: "2030-03-01",
      valid: "2030-01-13",
      people: 3,
      currency: "PEN",
      items: [{ kind: "Tour", time: "", title: "Cusco", detail: "", day: 1, until: 1, price: 123_456, perPerson: false }],
      includes: "",
      excludes: "",
      terms: QUOTE_DEFAULT_TERMS,
    });
  });

  it.each([
    ["2030-01-12", "2030-01-12"], // earlier than today + 3: the offer holds until the trip
    ["2030-01-13", "2030-01-13"],
    ["2030-01-14", "2030-01-13"],
    [undefined, "2030-01-13"],
  ])("travel date %s: valid until %s", (travelDate, valid) => {
    const draft = draftQuoteFromLead(lead("l1", { travelDate }), "", TODAY);
    expect(draft.valid).toBe(valid);
    expect(draft.start).toBe(travelDate ?? "");
  });

  it("falls back to 1 traveller, price 0 and soles for what the lead lacks", () => {
    const l = lead("l1", { numPassengers: 0, value: undefined as never, currency: undefined as never });
    const draft = draftQuoteFromLead(l, "", TODAY);
    expect(draft).toMatchObject({ people: 1, currency: "PEN" });
    expect(draft.items[0].price).toBe(0);
  });
});

describe("applyProgramToQuote", () => {
  const base = version({ people: 2, currency: "USD", terms: "Mis condiciones" });
  const colca = program("t1", {
    name: "Arequipa y Colca",
    durationDays: 3,
    priceUSD: 215.5,
    pricePEN: 800,
    itineraryES: "\nDía 1: Arequipa\r\n\r\n Día 2: Chivay  \nDía 3: Cóndor\n",
    includes: "Bus",
    excludes: "Vuelos",
  });

  it("a 3-day program of 3 lines gives one line per day, priced on day 1", () => {
    const draft = applyProgramToQuote(base, colca);
    expect(draft.items.map((i) => [i.title, i.day, i.until, i.price, i.perPerson])).toEqual([
      ["Día 1: Arequipa", 1, 1, 21_550, true], // day labels stay part of the line here
      ["Día 2: Chivay", 2, 2, 0, true],
      ["Día 3: Cóndor", 3, 3, 0, true],
    ]);
    expect(draft).toMatchObject({ title: "Arequipa y Colca", includes: "Bus", excludes: "Vuelos", terms: "Mis condiciones" });
    expect(quoteTotalCents(draft)).toBe(2 * 21_550);
    expect({ start: draft.start, valid: draft.valid, people: draft.people, currency: draft.currency }).toEqual({
      start: base.start,
      valid: base.valid,
      people: 2,
      currency: "USD",
    });
  });

  it("with 2 lines for 3 days gives one line spanning days 1 to 3 titled with the program", () => {
    const draft = applyProgramToQuote({ ...base, currency: "PEN" }, { ...colca, itineraryES: "Arequipa\nColca" });
    expect(draft.items).toEqual([
      { kind: "Tour", time: "", title: "Arequipa y Colca", detail: "Arequipa\nColca", day: 1, until: 3, price: 80_000, perPerson: true },
    ]);
  });

  it.each([
    ["1 day with 1 line", 1, 1, 1],
    ["60 days with 60 lines", 60, 60, 60],
    ["61 days with 61 lines", 61, 61, 1],
    ["400 days (clamped to 365)", 400, 400, 1],
  ])("%s", (_, durationDays, lineCount, items) => {
    const itineraryES = Array.from({ length: lineCount }, (_, i) => `Día ${i + 1}`).join("\n");
    const draft = applyProgramToQuote(base, { ...colca, durationDays, itineraryES });
    expect(draft.items).toHaveLength(items);
    expect(draft.items[draft.items.length - 1].until).toBe(Math.min(durationDays, 365));
  });

  it("a one-day program is one line titled with the program, its itinerary as detail", () => {
    const draft = applyProgramToQuote(base, { ...colca, durationDays: 1, itineraryES: "Día 1: Arequipa" });
    expect(draft.items).toEqual([
      { kind: "Tour", time: "", title: "Arequipa y Colca", detail: "Día 1: Arequipa", day: 1, until: 1, price: 21_550, perPerson: true },
    ]);
  });

  it("cuts a long day line to 180 characters and keeps the rest as its detail", () => {
    const long = "x".repeat(200);
    const draft = applyProgramToQuote(base, { ...colca, durationDays: 2, itineraryES: `${long}\nCusco` });
    expect(draft.items[0]).toMatchObject({ title: "x".repeat(180), detail: "x".repeat(20) });
  });

  it("a program without a price in the currency gives a total of 0", () => {
    const draft = applyProgramToQuote({ ...base, currency: "USD" }, { ...colca, priceUSD: 0 });
    expect(quoteTotalCents(draft)).toBe(0);
  });

  it("missing texts become empty", () => {
    const draft = applyProgramToQuote(base, { ...colca, includes: undefined, excludes: undefined, itineraryES: undefined });
    expect(draft).toMatchObject({ includes: "", excludes: "" });
    expect(draft.items).toHaveLength(1);
  });
});

describe("defaultQuoteDraft", () => {
  const colca = program("t1", { name: "Colca", durationDays: 2, itineraryES: "Chivay\nCóndor", priceUSD: 100 });
  const programs = [colca, program("t2", { name: "Nazca", active: false })];

  it("applies the lead's active program to a lead still to quote, without versions or value", () => {
    const draft = defaultQuoteDraft(lead("l1", { tourId: "t1", value: 0 }), programs, true, TODAY);
    expect(draft.title).toBe("Colca");
    expect(draft.items.map((i) => i.title)).toEqual(["Chivay", "Cóndor"]);
  });

  it.each([
    ["a lead with a value", { tourId: "t1", value: 500 }, true, "Colca"],
    ["a lead that may not be quoted", { tourId: "t1" }, false, "Colca"],
    ["an inactive program", { tourId: "t2" }, true, "Nazca"],
  ])("keeps the lead's own draft for %s", (_, fields, mayQuote, title) => {
    const draft = defaultQuoteDraft(lead("l1", fields), programs, mayQuote, TODAY);
    expect(draft.title).toBe(title);
    expect(draft.items).toHaveLength(1);
    expect(draft.items[0]).toMatchObject({ title, perPerson: false });
  });

  it.each([
    ["the latest version's title", { tourId: "t1", trip: { quotes: [version({ title: "v1" }), version({ title: "v2" })], notices: [] } }, "v2"],
    ["'Viaje a medida' for a booked lead without program", { stage: "reserva_confirmada" as const }, "Viaje a medida"],
    ["an unknown program", { tourId: "gone" }, ""],
    ["nothing", {}, ""],
  ])("titles with %s", (_, fields, title) => {
    expect(defaultQuoteDraft(lead("l1", fields), programs, true, TODAY).title).toBe(title);
  });
});

describe("newVersionDraft", () => {
  it.each([
    ["2030-03-01", "2030-01-13"],
    ["2030-01-13", "2030-01-13"],
    ["2030-01-12", "2030-01-12"],
    ["", ""],
  ])("start %j: valid %j", (start, valid) => {
    const shown = version({ start, valid: "2029-12-01" });
    const copy = newVersionDraft(shown, TODAY);
    expect(copy).toEqual({ ...shown, valid });
    copy.items[0].title = "editado";
    expect(shown.items[0].title).toBe("Servicio"); // the shown version is never changed by the editor
  });
});
