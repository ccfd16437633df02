import { describe, expect, it } from "vitest";
import type { PassengerRecord, TourRecord } from "../core";
import { salida } from "../core/app/testing/fixtures";
import {
  departureFiltersFrom,
  departuresCountLine,
  DEPARTURE_FILTER_KEYS,
  EMPTY_DEPARTURE_FILTERS,
  filterDepartures,
  nextSevenDaysRange,
  noDeparturesMessage,
  type DepartureFilters,
} from "./departureFilters";

const tours = [{ id: "t1", name: "Valle Sagrado" }, { id: "t2", name: "Cusco Clásico" }] as TourRecord[];
const pax = (salidaId: string, n: number, name = "Pasajero") =>
  Array.from({ length: n }, (_, i) => ({ id: `${salidaId}-${i}`, name: `${name} ${i}`, salidaId, createdAt: "" }) as PassengerRecord);

const salidas = [
  salida("a", { code: "VAL-20261220-G1", tourId: "t1", departureDate: "2026-12-20", capacity: 10, guide: "Rosa Quispe", status: "Confirmada" }),
  salida("b", { code: "CUS-20261222-G1", tourId: "t2", departureDate: "2026-12-22", capacity: 10, train_provider: "Tren Andino" }),
  salida("c", { code: "PRIV-1", tourId: "t2", departureDate: "", createdAt: "2026-12-18T10:00:00.000Z", capacity: 0, custom_data: { programa: "Lima gourmet" }, pickupHotel: "Hotel Sol" }),
  salida("d", { code: "X-3", tourId: "t1", departureDate: "", createdAt: "", status: "Cancelada", capacity: 4, transport_provider: "Buses Sur" }),
];
const passengers = [...pax("a", 8), ...pax("b", 10), ...pax("c", 12, "Ana"), ...pax("gone", 3), { id: "z", name: "Zoe Pérez", salidaId: "d", createdAt: "" } as PassengerRecord];
const snapshot = { salidas, passengers, tours };

const listed = (filters: Partial<DepartureFilters>, search = "") =>
  filterDepartures(snapshot, { ...EMPTY_DEPARTURE_FILTERS, ...filters }, search).map((s) => s.id);

describe("filterDepartures", () => {
  it.each([
    ["no filter keeps stored order", {}, "", ["a", "b", "c", "d"]],
    ["search in the code", {}, "cus-", ["b"]],
    ["search in the booked program title", {}, "GOURMET", ["c"]],
    ["search in the catalog name", {}, "valle", ["a", "d"]],
    ["search in passenger names", {}, "zoe", ["d"]],
    ["from: a departure without date is read by its creation day", { from: "2026-12-19" }, "", ["a", "b"]],
    ["from and to around the creation day", { from: "2026-12-18", to: "2026-12-18" }, "", ["c"]],
    ["to: an empty date fails any bound", { to: "2026-12-31" }, "", ["a", "b", "c"]],
    ["status", { status: "Cancelada" }, "", ["d"]],
    ["program id", { program: "t2" }, "", ["b", "c"]],
    ["provider in the guide", { provider: "quispe" }, "", ["a"]],
    ["provider in the train provider", { provider: "ANDINO" }, "", ["b"]],
    ["provider in the pick-up hotel", { provider: "hotel sol" }, "", ["c"]],
    ["provider in the additional transport", { provider: "buses" }, "", ["d"]],
    // a: 8/10 · b: 10/10 · c: 12 of 12 assumed · d: 1/4
    ["capacity available", { capacityFilter: "available" }, "", ["a", "d"]],
    ["capacity almost full", { capacityFilter: "almost" }, "", ["a"]],
    ["capacity full", { capacityFilter: "full" }, "", ["b", "c"]],
    ["filters combine", { program: "t2", capacityFilter: "full", from: "2026-12-21" }, "", ["b"]],
  ] as const)("%s", (_case, filters, search, expected) => {
    expect(listed(filters, search)).toEqual(expected);
  });
});

describe("the filters as kept by the application", () => {
  it("reads every key, and an unknown capacity value as none", () => {
    const kept = {
      [DEPARTURE_FILTER_KEYS.from]: "2026-12-01",
      [DEPARTURE_FILTER_KEYS.to]: "2026-12-31",
      [DEPARTURE_FILTER_KEYS.status]: "Confirmada",
      [DEPARTURE_FILTER_KEYS.program]: "t1",
      [DEPARTURE_FILTER_KEYS.provider]: "rosa",
      [DEPARTURE_FILTER_KEYS.capacityFilter]: "almost",
      "pasajeros.salida": "a",
    };
    expect(departureFiltersFrom(kept)).toEqual({ from: "2026-12-01", to: "2026-12-31", status: "Confirmada", program: "t1", provider: "rosa", capacityFilter: "almost" });
    expect(departureFiltersFrom({ [DEPARTURE_FILTER_KEYS.capacityFilter]: "llenas" })).toEqual(EMPTY_DEPARTURE_FILTERS);
  });

  it("next seven days runs from today to today + 7", () => {
    expect(nextSevenDaysRange("2026-12-28")).toEqual({ from: "2026-12-28", to: "2027-01-04" });
  });
});

describe("header and empty list", () => {
  it("counts the listed departures and the active ones among all", () => {
    expect(departuresCountLine(1, salidas)).toBe("1 salidas · 3 activas");
  });

  it.each([
    ["", "No hay salidas. Crea una desde el botón superior o desde un lead confirmado."],
    ["Machu", 'No hay salidas que coincidan con la búsqueda "Machu". Prueba en la pestaña Ventas o ajusta el filtro.'],
  ])("search %j", (search, text) => expect(noDeparturesMessage(search)).toBe(text));
});
