import { describe, expect, it } from "vitest";
import type { QuoteVersion } from "../quotes/types";
import { fileReference, isBooked, latestQuote } from "./references";

const version = (title: string): QuoteVersion => ({
  title,
  start: "2025-07-01",
  valid: "2025-06-20",
  people: 2,
  currency: "PEN",
  items: [],
  includes: "",
  excludes: "",
  terms: "",
});

describe("lead references", () => {
  it("derives the file reference from the id", () => {
    expect(fileReference({ id: "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d" })).toBe("V-1A2B3C4D");
    expect(fileReference({ id: "l8" })).toBe("V-L8");
  });

  it.each([
    ["reserva_confirmada", true],
    ["pago_completado", true],
    ["tour_finalizado", true],
    ["nuevo", false],
    ["seguimiento", false],
    ["perdido", false],
    ["ganado", false],
  ])("isBooked with stage %s is %s", (stage, booked) => {
    expect(isBooked({ stage })).toBe(booked);
  });

  it("takes the last quote version, or none", () => {
    expect(latestQuote({})).toBeUndefined();
    expect(latestQuote({ trip: { quotes: [], notices: [] } })).toBeUndefined();
    expect(latestQuote({ trip: { quotes: [version("v1"), version("v2")], notices: [] } })?.title).toBe("v2");
  });
});
