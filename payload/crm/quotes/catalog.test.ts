import { describe, expect, it } from "vitest";
import {
  advancedCountLine,
  advancedProgramSummary,
  duplicateProgram,
  durationLabel,
  emptyProgram,
  itineraryLines,
  previewLines,
  priceLabel,
  programDays,
  programStatusLabel,
} from "./catalog";
import { PROGRAM_MESSAGES, validateProgram } from "./programValidation";
import { program } from "./testing/fixtures";

describe("itineraryLines", () => {
  it.each([
    ["Día 1: Lima\nDia 2 - Cusco", ["Lima", "Cusco"]],
    ["DÍA 3 · Puno\r\ndía 4. Taquile\ndia 5 – Uros\nDía 6 — Vuelta", ["Puno", "Taquile", "Uros", "Vuelta"]],
    ["  Día 10  :  Arequipa  \n\n   \nColca", ["Arequipa", "Colca"]],
    ["Di\u0301a 1: Lima", ["Lima"]], // accent typed as a combining mark
    ["Diario: salida 8 am", ["Diario: salida 8 am"]], // not a day label
    ["Día uno: Lima", ["Día uno: Lima"]], // the label needs a number
    ["Día 1 Lima", ["Día 1 Lima"]], // and a separator
    ["Día 1:", []], // only a label: nothing left
    ["", []],
  ])("%j → %j", (text, lines) => {
    expect(itineraryLines(text)).toEqual(lines);
  });

  it("reads a missing itinerary as no lines", () => {
    expect(itineraryLines(undefined)).toEqual([]);
  });
});

describe("labels", () => {
  it.each([
    [1, "1 día"],
    [2, "2 días"],
    [365, "365 días"],
  ])("durationLabel(%i) = %s", (days, label) => expect(durationLabel(days)).toBe(label));

  it.each([
    [490, 0, "S/ 490.00"],
    [0, 150.5, "US$ 150.50"],
    [1234567.8, 99.99, "S/ 1234567.80 o US$ 99.99"], // no grouping
    [0, 0, "Tarifa pendiente"],
    [-5, Number.NaN, "Tarifa pendiente"],
  ])("priceLabel(%d, %d) = %s", (pricePEN, priceUSD, label) => {
    expect(priceLabel({ pricePEN, priceUSD })).toBe(label);
  });

  it.each([
    [{ active: false, published: true }, "https://oficina.example", "Inactivo"],
    [{ active: true, published: false }, "https://oficina.example", "Uso interno"],
    [{ active: true, published: true }, "https://oficina.example", "Publicado"],
    [{ active: true, published: true }, "", "Publicación simulada"],
  ])("status of %o with origin %j: %s", (p, origin, label) => {
    expect(programStatusLabel(p, origin)).toBe(label);
  });

  it.each([
    [3, 3],
    [0, 1],
    [400, 365],
    [2.6, 3],
    [Number.NaN, 1],
    [undefined, 1],
  ])("programDays(%s) = %i", (durationDays, days) => {
    expect(programDays({ durationDays: durationDays as number })).toBe(days);
  });
});

describe("emptyProgram", () => {
  it("is an unsaved, active, unpublished one-day program that only lacks a name", () => {
    const fresh = emptyProgram();
    expect(fresh).toMatchObject({ id: "", active: true, published: false, durationDays: 1, webOwner: "" });
    expect("version" in fresh).toBe(false);
    expect(validateProgram(fresh)).toBe(PROGRAM_MESSAGES.name);
    expect(validateProgram({ ...fresh, name: "Ica" })).toBe("");
    expect(priceLabel(fresh)).toBe("Tarifa pendiente");
  });

  it("is a new object every time", () => {
    const first = emptyProgram();
    first.name = "cambiado";
    expect(emptyProgram().name).toBe("");
  });
});

describe("duplicateProgram", () => {
  it("copies everything but identity, publication, web owner and creation time", () => {
    const original = program("t1", { name: "Cusco", version: 4, published: true, webOwner: "v1", itineraryES: "Día 1: Cusco" });
    const copy = duplicateProgram(original);
    expect(copy).toEqual({
      ...original,
      id: "",
      name: "Cusco · Copia",
      published: false,
      webOwner: "",
      version: undefined,
      createdAt: undefined,
    });
    expect("version" in copy).toBe(false);
    expect("createdAt" in copy).toBe(false);
    expect(original.id).toBe("t1");
  });

  it("keeps the copy's name within 120 characters", () => {
    const copy = duplicateProgram(program("t1", { name: "x".repeat(120) }));
    expect(copy.name).toBe("x".repeat(111) + " · Copia");
    expect(copy.name).toHaveLength(119);
  });

  it("never cuts a character in half", () => {
    const copy = duplicateProgram(program("t1", { name: "a".repeat(110) + "🏔️ Andes" }));
    expect(copy.name).toBe("a".repeat(110) + " · Copia");
  });
});

describe("previewLines", () => {
  it.each([
    ["Día 1: Lima\nDía 2: Cusco", 2, [["Día 1", "Lima"], ["Día 2", "Cusco"]]],
    ["Día 1: Lima\nDía 2: Cusco", 3, [["•", "Lima"], ["•", "Cusco"]]],
    ["", 1, []],
  ])("%j over %i days", (itineraryES, durationDays, lines) => {
    expect(previewLines({ itineraryES, durationDays }).map((l) => [l.label, l.text])).toEqual(lines);
  });
});

describe("administrators' list lines", () => {
  it.each([
    [{ durationDays: 4, minPassengers: 2, maxPassengers: 20, difficulty: "Difícil" as const }, "4 días • mín 2 pax • máx 20 pax • Difícil"],
    [{ durationDays: 1, minPassengers: 1 }, "1 días • mín 1 pax • máx — pax • Media"],
  ])("%o: %s", (p, line) => expect(advancedProgramSummary(p)).toBe(line));

  it("counts programs and active ones", () => {
    expect(advancedCountLine([program("a"), program("b", { active: false }), program("c")])).toBe("3 tours · 2 activos");
  });
});
