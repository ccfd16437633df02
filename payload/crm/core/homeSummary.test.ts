import { afterEach, describe, expect, it } from "vitest";
import { businessSummary, collectedDollars, setClock, todayLima, urgentBalances } from "./index";
import type { TourRecord } from "./index";
import { lead, payment, salida, snapshotWith } from "./app/testing/fixtures";
import { paidCents } from "../quotes/payments";
import { dateShortcutRange } from "../sales/leadFilters";

const TODAY = "2026-12-16";

afterEach(() => setClock(null));

describe("Urgente · 7 días", () => {
  it("keeps booked trips leaving within a week that still owe dollars, largest first", () => {
    const booked = { stage: "reserva_confirmada" as const };
    const leads = [
      lead("small", { ...booked, travelDate: TODAY, value: 100, currency: "USD" }),
      lead("soles", { ...booked, travelDate: "2026-12-23", value: 3750, currency: "PEN" }),
      lead("paid", { ...booked, travelDate: "2026-12-18", value: 200, currency: "USD" }),
      lead("too-late", { ...booked, travelDate: "2026-12-24", value: 900 }),
      lead("past", { ...booked, travelDate: "2026-12-15", value: 900 }),
      lead("open", { travelDate: "2026-12-18", value: 900 }),
    ];
    const movements = [
      payment("paid", 200),
      // Collected in soles without a stored conversion: 375 soles are 100 dollars.
      payment("soles", 375, { currency: "PEN", amount_usd: undefined, amount_pen: undefined, type: "Pago Cliente - Adelanto" }),
      payment("small", 40, { status: "Pendiente" }),
    ];
    expect(urgentBalances(leads, movements, TODAY, paidCents).map((u) => [u.lead.id, u.dollars, u.cents])).toEqual([
      ["soles", 900, 337500],
      ["small", 100, 10000],
    ]);
    expect(collectedDollars(leads[1], movements)).toBe(100);
  });
});

describe("business summary", () => {
  const tours = [
    { id: "t1", name: "Valle", active: true },
    { id: "t2", name: "Colca", active: true },
    { id: "t3", name: "Titicaca", active: false },
  ] as TourRecord[];

  function agency() {
    return snapshotWith({
      tours,
      leads: [
        lead("a", { origin: "Web", travelDate: "2026-12-14", stage: "reserva_confirmada", tourId: "t2", value: 375, currency: "PEN", createdAt: "2026-12-01T10:00:00Z" }),
        lead("b", { origin: "Web", travelDate: "2026-12-16", value: 100, tourId: "t1", createdAt: "2026-12-03T10:00:00Z" }),
        lead("c", { origin: "Oficina", travelDate: "2026-12-20", stage: "pago_completado", tourId: "t1", createdAt: "2026-12-02T10:00:00Z" }),
        // No travel date: counts on the Lima day it was created (late on the 16th in Lima).
        lead("d", { origin: "Web", stage: "perdido", createdAt: "2026-12-17T03:00:00Z" }),
        lead("e", { origin: "Oficina", travelDate: "2026-11-30", stage: "tour_finalizado", tourId: "t2", createdAt: "2026-11-01T10:00:00Z" }),
      ],
      salidas: [
        salida("s1", { departureDate: "2026-12-16", status: "Confirmada", code: "PER-1" }),
        salida("s2", { departureDate: "2026-12-14", status: "Completada", code: "PER-2" }),
        salida("s3", { departureDate: "2026-12-21", status: "Cancelada", code: "PER-3" }),
      ],
      passengers: [
        { id: "p1", name: "x", salidaId: "s1", createdAt: "" },
        { id: "p2", name: "y", salidaId: "s2", createdAt: "" },
      ],
      pagos: [
        payment("a", 100, { salidaId: "s1", currency: "USD", amount_usd: 100, amount_pen: 375 }),
        payment("a", 375, { salidaId: "s2", currency: "PEN", amount_usd: undefined, amount_pen: undefined, type: "Pago Cliente - Adelanto" }),
        payment("a", 50, { salidaId: "s1", type: "Pago a Proveedor" }),
        payment("a", 60, { salidaId: "s3", status: "Pendiente" }),
      ],
    });
  }

  it("counts the period's leads, departures, passengers and customer income in both currencies", () => {
    const snapshot = agency();
    const s = businessSummary(snapshot, snapshot.leads, { from: "2026-12-14", to: "2026-12-20" }, TODAY);
    expect([s.periodLeads, s.activeLeads, s.pipelineUsd]).toEqual([4, 2, 200]);
    expect([s.periodDepartures, s.activeDepartures, s.activePrograms, s.passengers]).toEqual([2, 1, 2, 2]);
    expect([s.incomeUsd, s.incomePen, s.payments]).toEqual([200, 750, 2]);
    expect(s.latestLeads.map((l) => l.id)).toEqual(["d", "b", "c", "a"]);
    expect(s.nextDepartures.map((d) => d.id)).toEqual(["s1"]);
  });

  it("rates conversion by origin and ranks programs over every lead, whatever the period", () => {
    const snapshot = agency();
    const s = businessSummary(snapshot, snapshot.leads, { from: "2030-01-01", to: "2030-01-31" }, TODAY);
    expect(s.periodLeads).toBe(0);
    expect(s.conversion).toEqual([
      { origin: "Web", total: 3, booked: 1, rate: 33 },
      { origin: "Oficina", total: 2, booked: 2, rate: 100 },
    ]);
    // A tie keeps the program seen first.
    expect(s.bestSellers).toEqual([
      { tourId: "t2", name: "Colca", count: 2 },
      { tourId: "t1", name: "Valle", count: 1 },
    ]);
  });

  it.each([
    // 23:30 in Lima on Wednesday is already Thursday in UTC: "Hoy" is still the Lima day.
    ["2026-12-17T04:30:00Z", "hoy", "2026-12-16", "2026-12-16", ["b", "d"]],
    // On a Sunday the week began six days earlier.
    ["2026-12-20T15:00:00Z", "semana", "2026-12-14", "2026-12-20", ["a", "b", "c", "d"]],
    ["2026-12-16T15:00:00Z", "mes_anterior", "2026-11-01", "2026-11-30", ["e"]],
  ] as const)("at %s the shortcut %s selects %s to %s", (instant, shortcut, from, to, ids) => {
    setClock(instant);
    const period = dateShortcutRange(shortcut, todayLima());
    expect(period).toEqual({ from, to });
    const snapshot = agency();
    const s = businessSummary(snapshot, snapshot.leads, period, todayLima());
    expect(s.periodLeads).toBe(ids.length);
    expect(s.latestLeads.map((l) => l.id).sort()).toEqual([...ids].sort().slice(0, 4));
  });
});
