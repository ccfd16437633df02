// Small programs and quote versions for the tests of the quote rules.
import type { TourRecord } from "../../core";
import { emptyProgram } from "../catalog";
import type { QuoteItem, QuoteVersion } from "../types";

export function program(id: string, fields: Partial<TourRecord> = {}): TourRecord {
  return {
    ...emptyProgram(),
    id,
    name: "Programa " + id,
    type: "Cultural",
    pricePEN: 100,
    priceUSD: 30,
    costBase: 0,
    createdAt: "2026-01-01T12:00:00.000Z",
    ...fields,
  };
}

export function item(fields: Partial<QuoteItem> = {}): QuoteItem {
  return { kind: "Tour", time: "", title: "Servicio", detail: "", day: 1, until: 1, price: 10_000, perPerson: true, ...fields };
}

/** A version that passes every check on 2030-01-10: starts 2030-02-01, holds until 2030-01-20. */
export function version(fields: Partial<QuoteVersion> = {}): QuoteVersion {
  return {
    title: "Cusco clásico",
    start: "2030-02-01",
    valid: "2030-01-20",
    people: 2,
    currency: "USD",
    items: [item()],
    includes: "",
    excludes: "",
    terms: "",
    ...fields,
  };
}
