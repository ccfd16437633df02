import { describe, expect, it } from "vitest";
import type { PassengerRecord, TourRecord } from "../core";
import { salida } from "../core/app/testing/fixtures";
import {
  cardOccupancy,
  departurePassengers,
  departureProgram,
  departureProgramName,
  isActiveDeparture,
  passengersByDeparture,
  passesCapacity,
  programChoices,
  programNames,
  widgetOccupancy,
  type CapacityFilter,
} from "./departures";

const filters: CapacityFilter[] = ["available", "almost", "full"];
/** The capacity filters a departure passes, by name. */
const passed = (passengers: number, capacity: unknown) => filters.filter((f) => passesCapacity(f, passengers, capacity));

describe("capacity rules", () => {
  it.each([
    [8, 10, ["available", "almost"]],
    [7, 10, ["available"]],
    [10, 10, ["full"]],
    [12, 10, ["full"]],
    [0, 10, ["available"]],
    // without capacity the filters assume 12 seats
    [9, 0, ["available"]],
    [10, 0, ["available", "almost"]],
    [12, 0, ["full"]],
    [12, undefined, ["full"]],
  ])("%i passengers, capacity %s → %j", (n, capacity, expected) => {
    expect(passed(n, capacity)).toEqual(expected);
    expect(passesCapacity("", n, capacity)).toBe(true);
  });

  it.each([
    // n, capacity, card percent, widget percent, red bar, seats shown
    [8, 10, 80, 80, false, "10"],
    [9, 10, 90, 90, true, "10"], // 0.85 × 10 = 8.5
    [14, 10, 140, 100, true, "10"],
    [1, 3, 33, 33, false, "3"],
    [5, 0, 0, 0, false, "—"],
    [0, 12, 0, 0, false, "12"],
  ])("%i of %i seats: card %i %%, widget %i %% red=%s, seats %s", (n, capacity, card, widget, red, seats) => {
    expect(cardOccupancy(n, capacity)).toBe(card);
    expect(widgetOccupancy(n, capacity)).toEqual({ percent: widget, full: red, seats });
  });
});

describe("derived values", () => {
  const names = programNames([{ id: "t1", name: "Valle Sagrado" } as TourRecord]);

  it.each([
    ["the booked title first", { tourId: "t1", custom_data: { programa: "Cusco a medida" } }, "Cusco a medida", "Valle Sagrado"],
    ["else the catalog name", { tourId: "t1" }, "Valle Sagrado", "Valle Sagrado"],
    ["else a dash (the widget says Tour)", { tourId: "gone" }, "—", "Tour"],
  ])("program: %s", (_case, fields, program, short) => {
    const s = salida("s", fields);
    expect(departureProgram(s, names)).toBe(program);
    expect(departureProgramName(s, names)).toBe(short);
  });

  it("lists a departure's passengers in stored order, the same in one pass for many", () => {
    const p = (id: string, salidaId?: string) => ({ id, name: id, salidaId }) as PassengerRecord;
    const all = [p("a", "s1"), p("b", "s2"), p("c"), p("d", "s1")];
    expect(departurePassengers(all, "s1").map((x) => x.id)).toEqual(["a", "d"]);
    const byId = passengersByDeparture(all);
    expect(byId.get("s1")?.map((x) => x.id)).toEqual(["a", "d"]);
    expect([...byId.keys()]).toEqual(["s1", "s2"]);
  });

  it.each([
    ["Planificada", true],
    ["Confirmada", true],
    ["En curso", true],
    ["Completada", false],
    ["Cancelada", false],
  ] as const)("%s is active: %s", (status, active) => expect(isActiveDeparture({ status })).toBe(active));
});

describe("program choices", () => {
  it("lists the programs by name in Spanish order, accented initials among their letters", () => {
    const tours = [
      { id: "o", name: "Oruro" },
      { id: "n", name: "Ñandú Trek" },
      { id: "a", name: "Ámbar y Costa" },
      { id: "b", name: "Bosque" },
      { id: "z", name: "Nazca" },
    ] as TourRecord[];
    expect(programChoices(tours)).toEqual([
      { value: "a", label: "Ámbar y Costa" },
      { value: "b", label: "Bosque" },
      { value: "z", label: "Nazca" },
      { value: "n", label: "Ñandú Trek" },
      { value: "o", label: "Oruro" },
    ]);
    expect(tours.map((t) => t.id)).toEqual(["o", "n", "a", "b", "z"]);
  });
});
