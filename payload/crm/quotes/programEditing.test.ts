import { describe, expect, it } from "vitest";
import { emptyProgram } from "./catalog";
import {
  advancedNumber,
  durationHint,
  exampleProgram,
  hasTypedContent,
  newAdvancedProgram,
  priceFieldText,
  priceFromField,
  programSavedNotice,
  publicationQuestion,
  withActive,
  withItinerary,
  withSubCost,
} from "./programEditing";
import { PROGRAM_MESSAGES, validateProgram } from "./programValidation";

describe("program editor fields", () => {
  it.each([
    ["Día 1: Lima\nDía 2: Cusco\n\nDía 3: Puno", 3],
    ["", 1],
    ["   \n", 1],
  ])("the itinerary %j sets %i days", (text, days) => {
    const edited = withItinerary({ ...emptyProgram(), durationDays: 9 }, text);
    expect(edited).toMatchObject({ itineraryES: text, durationDays: days });
  });

  it("clearing 'Disponible para cotizar' also withdraws the publication; ticking it keeps it", () => {
    const published = { ...emptyProgram(), published: true };
    expect(withActive(published, false)).toMatchObject({ active: false, published: false });
    expect(withActive(published, true)).toMatchObject({ active: true, published: true });
  });

  it.each([
    ["", 0],
    ["   ", 0],
    ["490", 490],
    ["12,5", 12.5],
    [" 0.10 ", 0.1],
    ["1.005", -0.01],
    ["S/ 40", -0.01],
    ["1234567890", -0.01],
  ])("the price field %j is saved as %d", (text, price) => {
    expect(priceFromField(text)).toBe(price);
  });

  it("an unreadable price fails the price check", () => {
    const draft = { ...emptyProgram(), name: "Ica", pricePEN: priceFromField("abc") };
    expect(validateProgram(draft)).toBe(PROGRAM_MESSAGES.prices);
  });

  it.each([
    [0, ""],
    [490, "490.00"],
    [12.5, "12.50"],
    [0.1 + 0.2, "0.30"],
  ])("price %d is shown as %j", (price, text) => expect(priceFieldText(price)).toBe(text));

  it.each([
    ["Lima", 1, "1 línea · 0 noches"],
    ["Lima\nCusco", 3, "2 líneas · 2 noches"],
    ["", 1, "0 líneas · 0 noches"],
  ])("hint for %j over %i days: %s", (itineraryES, durationDays, hint) => {
    expect(durationHint({ itineraryES, durationDays })).toBe(hint);
  });

  it.each([
    [{}, false],
    [{ name: " " }, false],
    [{ name: "Ica" }, true],
    [{ excludes: "Vuelos" }, true],
    [{ priceUSD: 20 }, true],
    [{ pricePEN: -0.01 }, true],
    [{ webOwner: "v1", durationDays: 4 }, false], // not one of the fields the question is about
  ])("typed content in %o: %s", (change, typed) => {
    expect(hasTypedContent({ ...emptyProgram(), ...change })).toBe(typed);
  });

  it("the example program is a valid two-day program of 490 soles", () => {
    const example = exampleProgram();
    expect(example).toMatchObject({ name: "Cusco y Valle Sagrado", durationDays: 2, pricePEN: 490, id: "" });
    expect(validateProgram({ ...example, published: true })).toBe("");
  });
});

describe("questions and notices", () => {
  const on = { published: true };
  const off = { published: false };
  it.each([
    [off, on, "https://oficina.example", "¿Mostrar este contenido y sus precios en la página pública de la agencia?"],
    [on, on, "https://oficina.example", "¿Mostrar este contenido y sus precios en la página pública de la agencia?"],
    [on, off, "https://oficina.example", "¿Retirar el programa de la página pública?"],
    [off, off, "https://oficina.example", ""],
    [off, on, "", ""], // no office web origin: publication is only a flag
  ])("opened %o, saved %o, origin %j: %j", (opened, edited, origin, question) => {
    expect(publicationQuestion(opened, edited, origin)).toBe(question);
  });

  it.each([
    [true, "Programa guardado. Ya puedes usarlo al cotizar."],
    [false, "Programa guardado como inactivo."],
  ])("saved notice for active %s", (active, notice) => expect(programSavedNotice({ active })).toBe(notice));
});

describe("older administrators' form", () => {
  it.each([
    ["7", 1, 7],
    ["2.5", 1, 2.5],
    ["", 1, 1],
    ["siete", 20, 20],
    ["Infinity", 2, 2],
  ])("number field %j with fallback %i reads %d", (text, fallback, value) => {
    expect(advancedNumber(text, fallback)).toBe(value);
  });

  it("the cost base is the sum of the three sub-costs, added in cents", () => {
    let p = withSubCost(newAdvancedProgram(), "cost_guide", 0.1);
    expect(p.costBase).toBe(0.1);
    p = withSubCost(p, "cost_transport", 0.2);
    expect(p.costBase).toBe(0.3);
    p = withSubCost(p, "cost_tickets", 40);
    expect(p).toMatchObject({ cost_guide: 0.1, cost_transport: 0.2, cost_tickets: 40, costBase: 40.3 });
  });
});
