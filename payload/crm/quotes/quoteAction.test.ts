import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, LeadRecord, StageKey } from "../core";
import { setClock } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { applyQuoteAction, canQuote, LEAD_NOT_FOUND, STALE_QUOTES, TRIP_ACTION_UNAVAILABLE } from "./quoteAction";
import type { QuoteAction } from "./quoteAction";
import { QUOTE_MESSAGES } from "./quoteValidation";
import { item, version } from "./testing/fixtures";

const NOW = "2030-01-10T15:00:00.000Z";
const TODAY = "2030-01-10";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const earlierNote = { id: "n0", type: "nota" as const, date: "2030-01-01T10:00:00.000Z", notes: "Primer contacto", createdBy: "Mateo" };
const enquiry = lead("l1", {
  stage: "seguimiento",
  tourId: "t1",
  travelDate: "2030-06-01",
  numPassengers: 1,
  value: 10,
  currency: "PEN",
  followRevision: 1,
  nextFollowUp: "2030-01-12",
  interactions: [earlierNote],
});
const other = lead("l2");
const quote = version({
  title: "  Cusco clásico ",
  start: "2030-02-01",
  valid: "2030-01-20",
  people: 3,
  currency: "USD",
  items: [item({ price: 12_345, perPerson: true }), item({ price: 5_000, perPerson: false })],
});
const action = (fields: Partial<QuoteAction> = {}): QuoteAction => ({ kind: "quote", quote, ...fields });

function applied(snapshot: AgencySnapshot, fields: Partial<QuoteAction> = {}, role = "ventas"): AgencySnapshot {
  const outcome = applyQuoteAction(snapshot, "l1", role, "Valeria Ensayo", action(fields), TODAY);
  if ("error" in outcome) throw new Error(outcome.error);
  return outcome.snapshot;
}
const quotedLead = (snapshot: AgencySnapshot): LeadRecord => snapshot.leads.find((l) => l.id === "l1")!;

describe("applyQuoteAction", () => {
  it("appends the version and rewrites the lead's date, travellers, value and currency", () => {
    const before = snapshotWith({ leads: [enquiry, other] });
    const after = applied(before);
    const l = quotedLead(after);
    expect(l.trip).toEqual({ quotes: [{ ...quote, title: "Cusco clásico" }], notices: [] });
    expect(l).toMatchObject({
      travelDate: "2030-02-01",
      numPassengers: 3,
      value: (3 * 12_345 + 5_000) / 100,
      currency: "USD",
      stage: "nuevo",
    });
    for (const field of ["tourId", "followRevision", "nextFollowUp"] as const) expect(field in l).toBe(false);
    expect(l.interactions).toHaveLength(2);
    expect(l.interactions[0]).toMatchObject({ type: "nota", date: NOW, notes: "Cotización v1 · Cusco clásico", createdBy: "Valeria Ensayo" });
    expect(l.interactions[1]).toEqual(earlierNote);
    expect(after.leads[1]).toEqual(other);
    expect(quotedLead(before)).toEqual(enquiry); // the input is left alone
  });

  it("saving version 2 of a lead in follow-up puts it back to 'nuevo' with the note of v2", () => {
    const once = applied(snapshotWith({ leads: [enquiry] }));
    const moved = { ...quotedLead(once), stage: "seguimiento" as const };
    const second = version({ ...quote, title: "Cusco y Puno" });
    const after = applied({ ...once, leads: [moved] }, { quote: second, previous: 1 });
    const l = quotedLead(after);
    expect(l.stage).toBe("nuevo");
    expect(l.trip?.quotes.map((q) => q.title)).toEqual(["Cusco clásico", "Cusco y Puno"]);
    expect(l.interactions.map((i) => i.notes)).toEqual(["Cotización v2 · Cusco y Puno", "Cotización v1 · Cusco clásico", "Primer contacto"]);
  });

  it("keeps the trip file's notices and billing data", () => {
    const notices = [{ kind: "Seguimiento" as const, channel: "WhatsApp" as const, date: TODAY, text: "Hola", revision: 0 }];
    const bill = { type: "Boleta" as const, customer: "X", ruc: "", address: "", reference: "" };
    const withTrip = { ...enquiry, trip: { quotes: [], notices, bill } };
    const l = quotedLead(applied(snapshotWith({ leads: [withTrip] })));
    expect(l.trip).toEqual({ quotes: [{ ...quote, title: "Cusco clásico" }], notices, bill });
  });

  it("stores exactly the version's own fields", () => {
    const loose = { ...quote, draftKey: 7, items: [{ ...quote.items[0], editing: true, detail: undefined }] } as never;
    const stored = quotedLead(applied(snapshotWith({ leads: [enquiry] }), { quote: loose })).trip!.quotes[0];
    expect(Object.keys(stored).sort()).toEqual(["currency", "excludes", "includes", "items", "people", "start", "terms", "title", "valid"]);
    expect(stored.items[0]).toEqual({ ...quote.items[0], detail: "" });
  });

  it("refuses a version that does not pass the checks, storing nothing", () => {
    const before = snapshotWith({ leads: [enquiry] });
    const stale = version({ ...quote, valid: "2030-01-09" });
    expect(applyQuoteAction(before, "l1", "ventas", "V", action({ quote: stale }), TODAY)).toEqual({ error: QUOTE_MESSAGES.validity });
    expect(before.leads[0]).toEqual(enquiry);
  });

  it.each([
    ["the screen saw no version but one was saved since", 0],
    ["the screen saw two versions", 2],
  ])("refuses a stale screen: %s", (_, previous) => {
    const once = applied(snapshotWith({ leads: [enquiry] }));
    expect(applyQuoteAction(once, "l1", "ventas", "V", action({ previous }), TODAY)).toEqual({ error: STALE_QUOTES });
  });

  it("refuses a lead that does not exist", () => {
    expect(applyQuoteAction(snapshotWith({ leads: [other] }), "l1", "admin", "V", action(), TODAY)).toEqual({ error: LEAD_NOT_FOUND });
  });

  it.each<[string, StageKey, boolean]>([
    ["admin", "nuevo", true],
    ["ventas", "cotizacion_enviada", true],
    ["ventas", "seguimiento", true],
    ["operaciones", "nuevo", false],
    ["finanzas", "nuevo", false],
    ["ventas", "reserva_confirmada", false],
    ["admin", "pago_completado", false],
    ["admin", "tour_finalizado", false],
    ["admin", "perdido", false],
  ])("%s on a lead in %s may quote: %s", (role, stage, allowed) => {
    expect(canQuote(role, { stage })).toBe(allowed);
    const outcome = applyQuoteAction(snapshotWith({ leads: [{ ...enquiry, stage }] }), "l1", role, "V", action(), TODAY);
    if (allowed) expect("snapshot" in outcome).toBe(true);
    else expect(outcome).toEqual({ error: TRIP_ACTION_UNAVAILABLE });
  });

  it("reads today from the Lima clock when none is given", () => {
    setClock("2030-01-21T03:00:00.000Z"); // still 2030-01-20 in Lima
    const before = snapshotWith({ leads: [enquiry] });
    expect("snapshot" in applyQuoteAction(before, "l1", "ventas", "V", action())).toBe(true);
    setClock("2030-01-21T06:00:00.000Z");
    expect(applyQuoteAction(before, "l1", "ventas", "V", action())).toEqual({ error: QUOTE_MESSAGES.validity });
  });
});
