// What the program forms do to the program they edit, one field at a time:
// the itinerary sets the duration, switching a program off withdraws it from
// the web, price fields are read as amounts, the older form's sub-costs add up
// to the cost base.
import type { TourRecord } from "../core";
import { fieldText, parseMoneyCents, unitsToCents } from "../core";
import type { ProgramDraft } from "./catalog";
import { emptyProgram, itineraryLines } from "./catalog";

/** The itinerary typed in the editor; the duration follows its number of lines (1 when none). */
export function withItinerary(program: ProgramDraft, itineraryES: string): ProgramDraft {
  return { ...program, itineraryES, durationDays: Math.max(1, itineraryLines(itineraryES).length) };
}

/** "Disponible para cotizar": clearing it also clears the publication. */
export function withActive(program: ProgramDraft, active: boolean): ProgramDraft {
  return active ? { ...program, active } : { ...program, active, published: false };
}

/** A price field as saved: 0 when blank, otherwise the amount typed, −0.01 when it cannot be read. */
export function priceFromField(text: string): number {
  if (text.trim() === "") return 0;
  return parseMoneyCents(text) / 100;
}

/** A stored price as the editor shows it: two decimals, empty for 0. */
export function priceFieldText(price: number): string {
  return typeof price === "number" && Number.isFinite(price) && price !== 0 ? (unitsToCents(price) / 100).toFixed(2) : "";
}

/** Hint under "Días": "{n} línea(s) · {nights} noches" for the itinerary and the duration. */
export function durationHint(program: Pick<TourRecord, "itineraryES" | "durationDays">): string {
  const lines = itineraryLines(program.itineraryES).length;
  const nights = Math.max(0, (Number(program.durationDays) || 0) - 1);
  return `${lines} ${lines === 1 ? "línea" : "líneas"} · ${nights} noches`;
}

/** Whether loading a sample or a combination would replace something typed (the editor asks first). */
export function hasTypedContent(program: ProgramDraft): boolean {
  const texts = [program.name, program.description, program.itineraryES, program.includes, program.excludes];
  return texts.some((t) => fieldText(t).trim() !== "") || program.pricePEN !== 0 || program.priceUSD !== 0;
}

export const REPLACE_TYPED_QUESTION = "¿Sustituir lo escrito por el programa seleccionado?";

/** The fixed two-day program of "Usar ejemplo" (demo edition). */
export function exampleProgram(): ProgramDraft {
  return {
    ...emptyProgram(),
    name: "Cusco y Valle Sagrado",
    durationDays: 2,
    pricePEN: 490,
    description: "Dos días entre la ciudad imperial y los pueblos del Valle Sagrado de los Incas.",
    itineraryES:
      "Día 1: City tour por Cusco, Qorikancha y Sacsayhuamán.\nDía 2: Valle Sagrado con Pisac, almuerzo buffet y Ollantaytambo.",
    includes: "Traslados, guía bilingüe y almuerzo del día 2.",
    excludes: "Vuelos, boletos de ingreso y propinas.",
  };
}

/**
 * The question asked before saving when an office web origin is known and the
 * program as opened or as edited is published; "" when nothing is asked.
 */
export function publicationQuestion(opened: Pick<TourRecord, "published">, edited: Pick<TourRecord, "published">, webOrigin: string): string {
  if (!webOrigin || (!opened.published && !edited.published)) return "";
  return edited.published
    ? "¿Mostrar este contenido y sus precios en la página pública de la agencia?"
    : "¿Retirar el programa de la página pública?";
}

/** The catalog notice after a successful save. */
export function programSavedNotice(program: Pick<TourRecord, "active">): string {
  return program.active ? "Programa guardado. Ya puedes usarlo al cotizar." : "Programa guardado como inactivo.";
}

/** A new program in the administrators' older form. */
export function newAdvancedProgram(): ProgramDraft {
  return {
    ...emptyProgram(),
    durationDays: 4,
    type: "Cultural",
    priceUSD: 850,
    pricePEN: 3_200,
    costBase: 520,
    minPassengers: 2,
    maxPassengers: 20,
    difficulty: "Media",
    cost_guide: 0,
    cost_transport: 0,
    cost_tickets: 0,
    itineraryEN: "",
  };
}

/** A number field of the older form: the number typed, or `fallback` when the text is not a number. */
export function advancedNumber(text: string, fallback: number): number {
  const value = text.trim() === "" ? NaN : Number(text);
  return Number.isFinite(value) ? value : fallback;
}

export type SubCostKey = "cost_guide" | "cost_transport" | "cost_tickets";

/** One sub-cost of the older form changed; the cost base becomes the sum of the three, added in cents. */
export function withSubCost(program: ProgramDraft, key: SubCostKey, value: number): ProgramDraft {
  const next = { ...program, [key]: value };
  const cents = (k: SubCostKey) => unitsToCents(Number(next[k]));
  return { ...next, costBase: (cents("cost_guide") + cents("cost_transport") + cents("cost_tickets")) / 100 };
}
