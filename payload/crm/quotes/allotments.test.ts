import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, AllotmentRecord, LeadRecord } from "../core";
import { setClock } from "../core";
import { lead, salida, snapshotWith } from "../core/app/testing/fixtures";
import { item, version } from "./testing/fixtures";
import { ALLOTMENT_MESSAGES, allotmentMatches, applyStock, initialUnits, lastTripDay, withinTripDates, type StockFields } from "./allotments";
import { applyTripAction } from "./tripActions";
import { tripFileExtras } from "./tripFileExtras";

const TODAY = "2030-04-01";
beforeEach(() => setClock("2030-04-01T15:00:00.000Z"));
afterEach(() => setClock(null));

function allotment(id: string, fields: Partial<AllotmentRecord> = {}): AllotmentRecord {
  return { id, provider: "PeruRail", service: "Tren a Aguas Calientes", contact: "", date: "2030-05-11", capacity: 12, unit: "Asientos", holds: [], rev: 1, ...fields };
}

const stock: StockFields = { provider: " PeruRail ", service: " Vistadome ", contact: "ventas@tren.pe", date: "2030-05-10", capacity: 40, unit: "Asientos" };

describe("stock", () => {
  it("appends the trimmed allotment with rev 1 and no holds, and writes no note", () => {
    const l = lead("a");
    const before = snapshotWith({ leads: [l], allotments: [allotment("x")] });
    const result = applyTripAction(before, "a", "operaciones", "Olga", { kind: "stock", stock });
    if ("error" in result) throw new Error(result.error);
    expect(result.snapshot.allotments[0]).toBe(before.allotments[0]);
    expect(result.snapshot.allotments[1]).toMatchObject({ provider: "PeruRail", service: "Vistadome", contact: "ventas@tren.pe", date: "2030-05-10", capacity: 40, unit: "Asientos", holds: [], rev: 1 });
    expect(result.snapshot.leads[0].interactions).toEqual([]);
  });

  it.each<[string, Partial<StockFields>]>([
    ["blank provider", { provider: "  " }],
    ["provider of 101 characters", { provider: "p".repeat(101) }],
    ["service of 121 characters", { service: "s".repeat(121) }],
    ["contact of 101 characters", { contact: "c".repeat(101) }],
    ["unknown unit", { unit: "Mesas" }],
    ["capacity 0", { capacity: 0 }],
    ["capacity 10 000", { capacity: 10_000 }],
    ["capacity 2.5", { capacity: 2.5 }],
    ["capacity as text", { capacity: "12" as never }],
    ["date yesterday", { date: "2030-03-31" }],
    ["date after 2200", { date: "2201-01-01" }],
    ["date not on the calendar", { date: "2030-02-30" }],
  ])("is refused with %s", (_case, change) => {
    expect(applyStock(snapshotWith({}), { ...stock, ...change }, TODAY)).toEqual({ error: ALLOTMENT_MESSAGES.stock });
  });

  it("accepts the limits: today, 2200-12-31, 1 and 9 999 units, 100/120/100 characters", () => {
    for (const change of [{ date: TODAY }, { date: "2200-12-31" }, { capacity: 1 }, { capacity: 9_999 }, { provider: "p".repeat(100), service: "s".repeat(120), contact: "c".repeat(100) }]) {
      expect(applyStock(snapshotWith({}), { ...stock, ...change }, TODAY)).toHaveProperty("snapshot");
    }
  });

  it("refuses the same provider, service and date in another letter case", () => {
    const before = snapshotWith({ allotments: [allotment("x", { provider: "perurail", service: "VISTADOME", date: "2030-05-10" })] });
    expect(applyStock(before, stock, TODAY)).toEqual({ error: ALLOTMENT_MESSAGES.duplicate });
    expect(applyStock(before, { ...stock, date: "2030-05-12" }, TODAY)).toHaveProperty("snapshot");
  });
});

/** Booked on 2030-05-10, latest version ending 2030-05-12. */
function booked(id: string, fields: Partial<LeadRecord> = {}): LeadRecord {
  return lead(id, {
    stage: "reserva_confirmada",
    travelDate: "2030-05-10",
    numPassengers: 3,
    trip: { quotes: [version({ start: "2030-05-10", items: [item({ day: 1, until: 3 })] })], notices: [] },
    ...fields,
  });
}

function allocate(snapshot: AgencySnapshot, leadId: string, fields: Record<string, unknown>, role = "operaciones") {
  return applyTripAction(snapshot, leadId, role, "Olga", { kind: "allocate", ...fields });
}

describe("allocate", () => {
  const base = () => snapshotWith({ leads: [booked("a"), booked("b")], allotments: [allotment("t", { holds: [{ id: "b", units: 4 }], rev: 3 })] });

  it("holds units for the trip, raises rev and notes the service and units", () => {
    const result = allocate(base(), "a", { id: "t", units: 5, rev: 3 });
    if ("error" in result) throw new Error(result.error);
    expect(result.snapshot.allotments[0]).toMatchObject({ holds: [{ id: "b", units: 4 }, { id: "a", units: 5 }], rev: 4 });
    expect(result.snapshot.leads[0].interactions[0]).toMatchObject({ type: "nota", notes: "Cupos · Tren a Aguas Calientes · 5", createdBy: "Olga" });
    expect(result.snapshot.leads[1]).toEqual(base().leads[1]);
  });

  it("changes the hold in place of adding a second one, and 0 units releases it", () => {
    const first = allocate(base(), "b", { id: "t", units: 8, rev: 3 });
    if ("error" in first) throw new Error(first.error);
    expect(first.snapshot.allotments[0].holds).toEqual([{ id: "b", units: 8 }]);
    const released = allocate(first.snapshot, "b", { id: "t", units: 0, rev: 4 });
    if ("error" in released) throw new Error(released.error);
    expect(released.snapshot.allotments[0]).toMatchObject({ holds: [], rev: 5 });
    expect(released.snapshot.leads[1].interactions[0].notes).toBe("Cupos · Tren a Aguas Calientes · 0");
  });

  it.each<[string, Record<string, unknown>, string]>([
    ["a stale rev", { id: "t", units: 2, rev: 2 }, ALLOTMENT_MESSAGES.stale],
    ["no rev", { id: "t", units: 2 }, ALLOTMENT_MESSAGES.stale],
    ["an allotment that is gone", { id: "nope", units: 2, rev: 3 }, ALLOTMENT_MESSAGES.stale],
    ["the units already held", { id: "t", units: 4, rev: 3 }, ALLOTMENT_MESSAGES.units],
    ["more than left + mine", { id: "t", units: 13, rev: 3 }, ALLOTMENT_MESSAGES.units],
    ["negative units", { id: "t", units: -1, rev: 3 }, ALLOTMENT_MESSAGES.units],
    ["a fraction", { id: "t", units: 1.5, rev: 3 }, ALLOTMENT_MESSAGES.units],
  ])("by b is refused with %s", (_case, fields, message) => {
    const before = base();
    const copy = structuredClone(before);
    expect(allocate(before, "b", fields)).toEqual({ error: message });
    expect(before).toEqual(copy);
  });

  it("takes every unit that is left plus its own", () => {
    expect(allocate(base(), "b", { id: "t", units: 12, rev: 3 })).toHaveProperty("snapshot");
    expect(allocate(base(), "a", { id: "t", units: 8, rev: 3 })).toHaveProperty("snapshot");
    expect(allocate(base(), "a", { id: "t", units: 9, rev: 3 })).toEqual({ error: ALLOTMENT_MESSAGES.units });
  });

  it.each<[string, Partial<AllotmentRecord>, Partial<LeadRecord>, boolean]>([
    ["on the travel date", { date: "2030-05-10" }, {}, true],
    ["on the version's last day", { date: "2030-05-12" }, {}, true],
    ["the day before the trip", { date: "2030-05-09" }, {}, false],
    ["after the version's last day", { date: "2030-05-13" }, {}, false],
    ["after the departure's return, which wins over the version", { date: "2030-05-12" }, { salidaId: "s1" }, false],
    ["for a lead without travel date", { date: "2030-05-10" }, { travelDate: undefined }, false],
    ["in the past, even inside the trip", { date: "2030-03-31" }, { travelDate: "2030-03-30" }, false],
  ])("%s is %s", (_case, where, who, accepted) => {
    const before = snapshotWith({
      leads: [booked("a", who)],
      salidas: [salida("s1", { returnDate: "2030-05-11" })],
      allotments: [allotment("t", where)],
    });
    const result = allocate(before, "a", { id: "t", units: 1, rev: 1 });
    expect("error" in result ? result.error : "ok").toBe(accepted ? "ok" : ALLOTMENT_MESSAGES.dates);
  });

  it("releases units outside the trip's dates", () => {
    const before = snapshotWith({ leads: [booked("a")], allotments: [allotment("t", { date: "2030-06-01", holds: [{ id: "a", units: 2 }] })] });
    expect(allocate(before, "a", { id: "t", units: 0, rev: 1 })).toHaveProperty("snapshot");
  });

  it("shows a third trip 0 free of 12 once 5 and 7 are held", () => {
    const full = snapshotWith({ leads: [booked("c")], allotments: [allotment("t", { holds: [{ id: "a", units: 5 }, { id: "b", units: 7 }] })] });
    expect(tripFileExtras(full, full.leads[0], "operaciones", TODAY).slots).toEqual([expect.objectContaining({ id: "t", capacity: 12, left: 0, mine: 0 })]);
    expect(allocate(full, "c", { id: "t", units: 1, rev: 1 })).toEqual({ error: ALLOTMENT_MESSAGES.units });
  });
});

describe("the trip's last day", () => {
  it("is the departure's return, else the latest version's end, else the travel date", () => {
    const s = snapshotWith({ salidas: [salida("s1", { returnDate: "2030-05-20" }), salida("s2")] });
    expect(lastTripDay(s, booked("a", { salidaId: "s1" }))).toBe("2030-05-20");
    expect(lastTripDay(s, booked("a", { salidaId: "s2" }))).toBe("2030-05-12");
    expect(lastTripDay(s, booked("a", { trip: undefined }))).toBe("2030-05-10");
    expect(lastTripDay(s, booked("a", { trip: undefined, travelDate: undefined }))).toBeUndefined();
    expect(withinTripDates("2030-05-10", { travelDate: "2030-05-10" }, undefined, TODAY)).toBe(false);
  });
});

describe("an allotment card", () => {
  it.each([
    ["what the trip holds", { left: 3, mine: 2, unit: "Asientos" }, 5, 2],
    ["one room when it holds none", { left: 3, mine: 0, unit: "Habitaciones" }, 5, 1],
    ["one unit per traveller", { left: 9, mine: 0, unit: "Entradas" }, 5, 5],
    ["no more than is left", { left: 3, mine: 0, unit: "Plazas" }, 5, 3],
    ["one for a lead without travellers", { left: 3, mine: 0, unit: "Asientos" }, 0, 1],
  ] as const)("offers first %s", (_case, slot, travellers, units) => {
    expect(initialUnits(slot, { numPassengers: travellers })).toBe(units);
  });

  it("matches the filter in the provider, the service, the date or the written date", () => {
    const slot = { provider: "PeruRail", service: "Vistadome", date: "2030-05-10" };
    for (const filter of ["", " perurail ", "VISTA", "2030-05", "10/05/2030"]) expect(allotmentMatches(slot, filter)).toBe(true);
    for (const filter of ["Inca", "11/05/2030"]) expect(allotmentMatches(slot, filter)).toBe(false);
  });
});
