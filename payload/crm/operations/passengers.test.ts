import { describe, expect, it } from "vitest";
import type { PassengerRecord, SalidaRecord } from "../core";
import { normaliseSnapshot, setClock } from "../core";
import { salida, snapshotWith } from "../core/app/testing/fixtures";
import {
  EMPTY_PASSENGER_FILTERS,
  dietaryList,
  documentWarnings,
  filterPassengers,
  nationalityOptions,
  passengerDraft,
  passportLine,
  removePassenger,
  savePassenger,
  warningsById,
  type PassengerFilters,
} from "./index";

function pax(id: string, fields: Partial<PassengerRecord> = {}): PassengerRecord {
  return { id, name: "Pasajero " + id, createdAt: "2030-01-15T15:00:00.000Z", ...fields };
}

const TODAY = "2030-02-01";
const trip = salida("s1", { code: "CUS-1", departureDate: "2030-03-01", returnDate: "2030-03-10", status: "Confirmada" });

describe("documentWarnings", () => {
  it.each([
    ["2030-03-05", "Vence antes de terminar el viaje", "05/03/2030"],
    ["2030-03-10", "Vence antes de terminar el viaje", "10/03/2030"],
    ["2030-03-11", "Revisar vigencia", "11/03/2030"],
    // 180 days after the return (2030-03-10) end on 2030-09-06.
    ["2030-09-06", "Revisar vigencia", "06/09/2030"],
    ["2030-09-07", null, ""],
    ["2030-01-31", "Vencido", "31/01/2030"],
    [undefined, "Falta vencimiento", "Por registrar"],
    ["", "Falta vencimiento", "Por registrar"],
  ])("expiry %s on a trip from 2030-03-01 to 2030-03-10 → %s", (expiry, note, shown) => {
    const snapshot = snapshotWith({ salidas: [trip], passengers: [pax("a", { salidaId: "s1", passportExpiry: expiry })] });
    const list = documentWarnings(snapshot, "operaciones", TODAY);
    expect(list).toEqual(note ? [{ id: "a", name: "Pasajero a", departure: "CUS-1", date: "2030-03-01", note, expiry: shown }] : []);
  });

  it("measures from the departure date when there is no return", () => {
    const oneDay = salida("s2", { code: "D", departureDate: "2030-03-01", status: "Planificada" });
    const snapshot = snapshotWith({ salidas: [oneDay], passengers: [pax("a", { salidaId: "s2", passportExpiry: "2030-03-02" })] });
    expect(documentWarnings(snapshot, "admin", TODAY).map((w) => w.note)).toEqual(["Revisar vigencia"]);
  });

  it.each<[string, Partial<SalidaRecord> | null, string]>([
    ["a completed departure", { status: "Completada" }, "admin"],
    ["a cancelled departure", { status: "Cancelada" }, "admin"],
    ["a departure that ended before today", { departureDate: "2030-01-20", returnDate: "2030-01-31" }, "admin"],
    ["no departure", null, "admin"],
    ["role ventas", {}, "ventas"],
    ["role finanzas", {}, "finanzas"],
    ["an unknown role", {}, "guia"],
  ])("gives nothing for %s", (_case, change, role) => {
    // Both passengers would be warned on the plain trip (no expiry, expiry during the trip).
    const passengers = [pax("a", { salidaId: "s1" }), pax("b", { salidaId: "s1", passportExpiry: "2030-03-05" })];
    expect(documentWarnings(snapshotWith({ salidas: [trip], passengers }), "admin", TODAY)).toHaveLength(2);
    const snapshot = snapshotWith({ salidas: change ? [{ ...trip, ...change }] : [], passengers });
    expect(documentWarnings(snapshot, role, TODAY)).toEqual([]);
  });

  it("still warns on the last day of the trip", () => {
    const snapshot = snapshotWith({ salidas: [trip], passengers: [pax("a", { salidaId: "s1" })] });
    expect(documentWarnings(snapshot, "admin", "2030-03-10")).toHaveLength(1);
    expect(documentWarnings(snapshot, "admin", "2030-03-11")).toEqual([]);
  });

  it("orders by departure date, ties in passenger order", () => {
    const late = salida("late", { code: "L", departureDate: "2030-05-01" });
    const early = salida("early", { code: "E", departureDate: "2030-04-01" });
    const snapshot = snapshotWith({
      salidas: [late, early],
      passengers: [pax("1", { salidaId: "late" }), pax("2", { salidaId: "early" }), pax("3", { salidaId: "late" }), pax("4", { salidaId: "early" })],
    });
    expect(documentWarnings(snapshot, "admin", TODAY).map((w) => w.id)).toEqual(["2", "4", "1", "3"]);
  });
});

describe("dietaryList", () => {
  it.each<[unknown, string[]]>([
    [["Vegetariano", "sin gluten"], ["Vegetariano", "sin gluten"]],
    ["celiaco, vegano", ["celiaco", "vegano"]],
    [" , celiaco,, ", ["celiaco"]],
    ["", []],
    [undefined, []],
    [42, []],
  ])("%j → %j", (stored, entries) => {
    expect(dietaryList({ dietaryRestrictions: stored })).toEqual(entries);
  });

  it("reads a stored single text as its entries when the snapshot is loaded", () => {
    const loaded = normaliseSnapshot({ passengers: [{ id: "a", name: "Ana", dietaryRestrictions: "celiaco, vegano", createdAt: "" }] });
    expect(loaded.passengers[0].dietaryRestrictions).toEqual(["celiaco", "vegano"]);
    // The list reads the same when it is shown and filtered.
    expect(filterPassengers(loaded.passengers, "", { ...EMPTY_PASSENGER_FILTERS, withDiet: true }, new Set())).toHaveLength(1);
    expect(passengerDraft(loaded.passengers[0]).dietary).toBe("celiaco, vegano");
  });
});

describe("filterPassengers", () => {
  const list = [
    pax("ana", { name: "Ana Ríos", nationality: "Peruana", language: "Español", passportNumber: "PE123", passportExpiry: "2031-01-01", salidaId: "s1", dietaryRestrictions: ["Vegano"] }),
    pax("bob", { name: "Bob Smith", nationality: "Estadounidense", language: "Inglés", birthDate: "1990-05-05", salidaId: "s2" }),
    pax("cleo", { name: "Cléo", nationality: "Francesa", language: "Francés", createdAt: "2030-01-10T05:00:00.000Z" }),
  ];
  const warned = new Set(["bob"]);
  const f = (over: Partial<PassengerFilters>) => ({ ...EMPTY_PASSENGER_FILTERS, ...over });

  it.each<[string, string, Partial<PassengerFilters>, string[]]>([
    ["nothing set", "", {}, ["ana", "bob", "cleo"]],
    ["search in the name, any case", "SMITH", {}, ["bob"]],
    ["search in the nationality", "franc", {}, ["cleo"]],
    ["search in the passport number", "pe1", {}, ["ana"]],
    ["nationality", "", { nationality: "Peruana" }, ["ana"]],
    ["language", "", { language: "Inglés" }, ["bob"]],
    ["departure", "", { departure: "s2" }, ["bob"]],
    // Dates: the expiry, else the birth date, else the day the passenger was added.
    ["date range on the expiry", "", { from: "2030-12-31", to: "2031-01-01" }, ["ana"]],
    ["date range on the birth date", "", { to: "1990-05-05" }, ["bob"]],
    ["date range on the creation day", "", { from: "2030-01-10", to: "2030-01-10" }, ["cleo"]],
    ["Revisar documentos", "", { reviewDocuments: true }, ["bob"]],
    ["Con restricciones dietarias", "", { withDiet: true }, ["ana"]],
    ["everything at once", "a", { language: "Español", withDiet: true }, ["ana"]],
  ])("%s", (_case, search, filters, ids) => {
    expect(filterPassengers(list, search, f(filters), warned).map((p) => p.id)).toEqual(ids);
  });

  it("offers each stored nationality once, sorted by character code", () => {
    expect(nationalityOptions([...list, pax("d", { nationality: "Peruana" }), pax("e", { nationality: "" }), pax("f", { nationality: "alemana" })])).toEqual([
      "Estadounidense",
      "Francesa",
      "Peruana",
      "alemana",
    ]);
  });

  it("writes the document line with the expiry as stored", () => {
    expect(passportLine(pax("a", { passportNumber: "X1", passportExpiry: "2031-01-01" }))).toBe("X1 vence 2031-01-01");
    expect(passportLine(pax("a"))).toBe("sin pasaporte");
  });

  it("maps every warning to its passenger", () => {
    const snapshot = snapshotWith({ salidas: [trip], passengers: [pax("a", { salidaId: "s1" }), pax("b", { salidaId: "s1", passportExpiry: "2040-01-01" })] });
    expect([...warningsById(documentWarnings(snapshot, "admin", TODAY))]).toEqual([["a", "Falta vencimiento"]]);
  });
});

describe("savePassenger", () => {
  const small = salida("s1", { code: "P-2", capacity: 2 });
  const full = snapshotWith({ salidas: [small], passengers: [pax("a", { salidaId: "s1" }), pax("b", { salidaId: "s1", passportNumber: "OLD" })] });

  it("refuses a third passenger on a departure with 2 seats, naming 2", () => {
    const draft = { ...passengerDraft(null, "s1"), name: "Carla" };
    expect(savePassenger(full, draft, null)).toBe("Capacidad máxima alcanzada (2). No se pueden agregar más pasajeros a esta salida.");
  });

  it("saves an edit of a passenger already on the full departure, keeping fields the form does not show", () => {
    const stored = { ...full.passengers[1], leadId: "l9" };
    const snapshot = { ...full, passengers: [full.passengers[0], stored] };
    const next = savePassenger(snapshot, { ...passengerDraft(stored), passportNumber: "NEW" }, "b");
    expect(typeof next).toBe("object");
    const saved = (next as typeof full).passengers;
    expect(saved.map((p) => p.id)).toEqual(["a", "b"]);
    expect(saved[1]).toMatchObject({ passportNumber: "NEW", leadId: "l9", salidaId: "s1", createdAt: stored.createdAt });
  });

  it.each([
    [0, 12, "12"],
    [undefined, 12, "12"],
    [3, 3, "3"],
  ])("a departure with capacity %s takes %i passengers", (capacity, seats, named) => {
    const departure = { ...salida("s1"), capacity } as SalidaRecord;
    const passengers = Array.from({ length: seats }, (_, i) => pax("p" + i, { salidaId: "s1" }));
    const snapshot = snapshotWith({ salidas: [departure], passengers: passengers.slice(0, -1) });
    const draft = { ...passengerDraft(null, "s1"), name: "Último" };
    const fits = savePassenger(snapshot, draft, null);
    expect(typeof fits).toBe("object");
    expect(savePassenger(fits as typeof snapshot, draft, null)).toContain(`(${named})`);
  });

  it("appends a new passenger with its diet split into entries and the pinned instant", () => {
    setClock("2030-02-01T15:30:00.000Z");
    try {
      const draft = { ...passengerDraft(null), name: "  Ana  ", dietary: "Vegetariano, sin gluten, ", salidaId: "gone" };
      const next = savePassenger(snapshotWith({}), draft, null);
      const [added] = (next as ReturnType<typeof snapshotWith>).passengers;
      expect(added).toMatchObject({ name: "Ana", nationality: "Peruana", language: "Español", dietaryRestrictions: ["Vegetariano", "sin gluten"], createdAt: "2030-02-01T15:30:00.000Z" });
      expect(added.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    } finally {
      setClock(null);
    }
  });

  it("refuses a blank name before anything else", () => {
    expect(savePassenger(full, { ...passengerDraft(null, "s1"), name: "   " }, null)).toBe("El nombre es obligatorio");
  });

  it("removes a passenger", () => {
    expect(removePassenger(full, "a").passengers.map((p) => p.id)).toEqual(["b"]);
  });
});
