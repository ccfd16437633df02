import { afterEach, describe, expect, it } from "vitest";
import type { SalidaRecord } from "../core";
import { setClock } from "../core";
import { salida } from "../core/app/testing/fixtures";
import { mondayOf, nextDaysDepartures, weekDepartures, widgetDepartures } from "./departureWeek";

afterEach(() => setClock(null));

const ids = (list: SalidaRecord[]) => list.map((s) => s.id);

describe("mondayOf", () => {
  it.each([
    ["2026-12-14", "2026-12-14"], // Monday
    ["2026-12-16", "2026-12-14"],
    ["2026-12-20", "2026-12-14"], // Sunday: six days earlier
    ["2027-01-01", "2026-12-28"], // across the year
  ])("%s → %s", (day, monday) => expect(mondayOf(day)).toBe(monday));
});

describe("weekDepartures and nextDaysDepartures", () => {
  const all = [
    salida("late", { departureDate: "2026-12-20" }),
    salida("prev", { departureDate: "2026-12-13" }),
    salida("mon", { departureDate: "2026-12-14" }),
    salida("off", { departureDate: "2026-12-15", status: "Cancelada" }),
    salida("mon2", { departureDate: "2026-12-14", status: "Completada" }),
    salida("next", { departureDate: "2026-12-21" }),
    salida("far", { departureDate: "2026-12-28" }),
    salida("none", { departureDate: "" }),
  ];

  it.each([
    // today, this week's, the next seven days'
    ["2026-12-16", ["mon", "mon2", "late"], ["late", "next"]],
    ["2026-12-20", ["mon", "mon2", "late"], ["late", "next"]], // a Sunday: Monday 14 to Sunday 20
    ["2026-12-21", ["next"], ["next", "far"]], // the next seven days include today + 7
    ["2026-12-13", ["prev"], ["prev", "mon", "mon2", "late"]],
  ])("today %s", (today, week, next) => {
    expect(ids(weekDepartures(all, today))).toEqual(week);
    expect(ids(nextDaysDepartures(all, today))).toEqual(next);
  });

  it("reads today from the CRM clock in Lima", () => {
    setClock("2026-12-21T03:00:00.000Z"); // still Sunday the 20th in Lima
    expect(ids(weekDepartures(all))).toEqual(["mon", "mon2", "late"]);
  });

  it("the widget falls back to the next seven days when this week has only cancelled departures", () => {
    const list = [salida("a", { departureDate: "2026-12-19", status: "Cancelada" }), salida("b", { departureDate: "2026-12-22" })];
    expect(widgetDepartures(list, "2026-12-20")).toEqual({ title: "Próximos 7 días", list: [list[1]] });
    expect(widgetDepartures([...list, salida("c", { departureDate: "2026-12-14" })], "2026-12-20").title).toBe("Salidas esta semana");
  });
});
