import { describe, expect, it } from "vitest";
import type { SaleRow } from "./index";
import {
  buildInboxBoard,
  commissionRate,
  goalProgress,
  groupedTotals,
  inReportRange,
  leadsByStage,
  monthSummary,
  occupancy,
  occupancyLine,
  paymentSummary,
  reportData,
  sellerRanking,
  stageExportRows,
  summaryStart,
  totalsExportRows,
  withSellerNames,
} from "./index";
import { lead, payment, salida, snapshotWith } from "../core/app/testing/fixtures";

describe("sellerRanking", () => {
  it("lists every seller, blank owners as Sin asignar, by bookings then collected dollars", () => {
    const leads = [
      lead("a", { assignedTo: " Ana ", stage: "reserva_confirmada", currency: "PEN" }),
      lead("a2", { assignedTo: "Ana", stage: "pago_completado" }),
      lead("b", { assignedTo: "Beto", stage: "reserva_confirmada" }),
      lead("b2", { assignedTo: "Beto", stage: "tour_finalizado" }),
      lead("c", { assignedTo: "Carla" }),
      lead("c2", { assignedTo: "Carla", stage: "perdido" }),
      lead("n1", { assignedTo: "" }),
      lead("n2", { assignedTo: "   " }),
      lead("n3"),
    ];
    const movements = [
      // Stored dollars win; without them soles are converted at 3.75.
      payment("a", 375, { currency: "PEN", amount_usd: undefined, amount_pen: undefined, type: "Pago Cliente - Adelanto" }),
      payment("a2", 10.005, { amount_usd: 10.01 }),
      payment("b", 500),
      payment("b", 999, { status: "Pendiente" }),
      payment("b2", 50, { type: "Pago a Proveedor" }),
      // Money of an unbooked lead does not count.
      payment("c", 80),
    ];
    expect(sellerRanking(leads, movements, 5)).toEqual([
      { name: "Beto", leads: 2, reservas: 2, cobradoUSD: 500, comisionUSD: 25 },
      { name: "Ana", leads: 2, reservas: 2, cobradoUSD: 110.01, comisionUSD: 5.5 },
      { name: "Carla", leads: 2, reservas: 0, cobradoUSD: 0, comisionUSD: 0 },
      { name: "Sin asignar", leads: 3, reservas: 0, cobradoUSD: 0, comisionUSD: 0 },
    ]);
  });

  it("writes team members' ids as their names before ranking", () => {
    const named = withSellerNames([lead("a", { assignedTo: "v1" }), lead("b", { assignedTo: "Libre" }), lead("c")], [{ id: "v1", name: "Valeria", sales: true, active: true }]);
    expect(named.map((l) => l.assignedTo)).toEqual(["Valeria", "Libre", undefined]);
  });
});

describe("monthSummary and the goal", () => {
  const row = (id: string, fields: Partial<SaleRow>): SaleRow => ({ id, name: id, route: "", created: "2026-11-20", booked: true, start: "2026-12-10", cc: "PEN", value: 0, paid: 0, ...fields });
  const rows = [
    row("sold", { value: 1_000_000, paid: 400_000, margin: 200_000, score: 5 }),
    row("sold2", { value: 250_000, paid: 250_000, created: "2026-12-02", score: 4 }),
    row("dollars", { cc: "USD", value: 900_000, margin: 1 }),
    row("next-month", { start: "2027-01-05", value: 70_000 }),
    row("open", { booked: false, created: "2026-12-05", start: "2026-12-20", value: 33_000 }),
    row("open2", { booked: false, created: "2026-12-09", start: "" }),
  ];

  it("sums the soles trips starting in the month, leaving dollar trips out, and rates the cohort by creation", () => {
    const s = monthSummary(rows, "2026-12", "PEN");
    expect(s.trips.map((t) => t.id)).toEqual(["sold", "sold2"]);
    expect([s.total, s.paid, s.margin, s.known.length]).toEqual([1_250_000, 650_000, 200_000, 1]);
    expect([s.cohort.map((r) => r.id), s.converted.map((r) => r.id)]).toEqual([["sold2", "open", "open2"], ["sold2"]]);
    expect([s.avg, s.responses]).toEqual(["4.5", 2]);
  });

  it("has no margin when no trip has its costs, and no rating without responses", () => {
    const s = monthSummary([row("a", { value: 100 }), row("b", { value: 200, score: 0 })], "2026-12", "PEN");
    expect([s.margin, s.known, s.avg, s.responses]).toEqual([undefined, [], "", 0]);
  });

  it.each([
    [1_250_000, 1_000_000, "125 % de la meta", { filled: 1_000_000, goal: 1_000_000 }, "Meta alcanzada · Meta mensual S/ 10,000.00"],
    [400_000, 1_000_000, "40 % de la meta", { filled: 400_000, goal: 1_000_000 }, "Faltan S/ 6,000.00 · Meta mensual S/ 10,000.00"],
    [400_000, 0, "Sin meta definida", undefined, ""],
  ])("shows %i sold against a goal of %i", (total, goal, badge, bar, line) => {
    expect(goalProgress(total, goal, "PEN")).toEqual(bar ? { badge, bar, line } : { badge, line });
  });

  it.each([
    ["?period=2026-03&cc=USD", { month: "2026-03", currency: "USD" }],
    ["?period=2026-13&cc=usd", { month: "2026-12", currency: "PEN" }],
    ["?period=1999-05", { month: "2026-12", currency: "PEN" }],
    ["", { month: "2026-12", currency: "PEN" }],
  ])("opens %j on its month and currency", (search, start) => {
    expect(summaryStart(search, "2026-12-16")).toEqual(start);
  });
});

describe("the month from the management board", () => {
  it("takes each trip's margin from its costs, and none while a trip has no cost or one to review", () => {
    const trip = (id: string) => lead(id, { stage: "reserva_confirmada", travelDate: "2026-12-10", value: 1000, currency: "USD", createdAt: "2026-11-02T10:00:00Z" });
    const snapshot = snapshotWith({
      leads: [trip("costed"), trip("bare"), trip("review")],
      pagos: [
        payment("costed", 300),
        payment("costed", 250, { id: "c1", type: "Pago a Proveedor", status: "Pagado" }),
        payment("costed", 100, { id: "c2", type: "Pago a Guía/Equipo", status: "Pendiente" }),
        payment("review", 80, { id: "c3", type: "Pago a Proveedor", status: "Parcial" }),
      ],
    });
    const board = buildInboxBoard(snapshot, snapshot.leads, "admin", [], false);
    const s = monthSummary(board.sales, "2026-12", "USD");
    expect(s.trips.map((t) => [t.id, t.paid, t.margin])).toEqual([
      ["costed", 30_000, 65_000],
      ["bare", 0, undefined],
      ["review", 0, undefined],
    ]);
    expect([s.total, s.paid, s.margin, s.known.map((t) => t.id)]).toEqual([300_000, 30_000, 65_000, ["costed"]]);
  });
});

describe("report figures", () => {
  it.each([
    ["80", 50],
    ["12.5", 12.5],
    ["-3", 0],
    ["abc", 0],
    ["", 0],
  ])("clamps the typed rate %j to %d", (typed, rate) => {
    expect(commissionRate(typed)).toBe(rate);
  });

  it("sums totals in cents per currency and key, in order of first appearance", () => {
    const totals = groupedTotals([
      { key: "Web", currency: "USD", amount: 0.1 },
      { key: "Web", currency: "PEN", amount: 10 },
      { key: "Web", currency: "USD", amount: 0.2 },
      { key: "Oficina", currency: "USD", amount: 1.005 },
    ]);
    expect(totals).toEqual([
      { name: "Web", cc: "USD", cents: 30 },
      { name: "Web", cc: "PEN", cents: 1000 },
      { name: "Oficina", cc: "USD", cents: 101 },
    ]);
    expect(totalsExportRows(totals)[0]).toEqual({ Concepto: "Web", Moneda: "USD", Total: 0.3 });
  });

  it("keeps undated records in range whatever the bounds", () => {
    const range = { from: "2026-12-01", to: "2026-12-31" };
    expect(["", "2026-12-01", "2026-12-31", "2026-11-30", "2027-01-01"].map((d) => inReportRange(d, range))).toEqual([true, true, true, false, false]);
    const snapshot = snapshotWith({
      leads: [lead("undated", { createdAt: "" }), lead("created", { createdAt: "2026-12-05T10:00:00Z" }), lead("old", { travelDate: "2026-10-01" })],
      pagos: [payment("x", 1, { date: "2026-12-02" }), payment("x", 2, { date: "2026-11-02" }), payment("x", 3, { date: "2026-12-03", status: "Pendiente" })],
      salidas: [salida("in", { departureDate: "2026-12-10" }), salida("out", { departureDate: "2027-02-01" })],
    });
    const data = reportData(snapshot, snapshot.leads, range);
    expect(data.leads.map((l) => l.id)).toEqual(["undated", "created"]);
    expect(data.movements.map((m) => m.amount)).toEqual([1, 3]);
    expect(data.collections.map((m) => m.amount)).toEqual([1]);
    expect(data.departures.map((s) => s.id)).toEqual(["in"]);
    expect(data.rate).toBe(5);
  });

  it("writes occupancy, payments and stages as their cards show them", () => {
    const departures = [salida("a", { code: "PER-1", capacity: 8 }), salida("b", { code: "PER-2", capacity: 0 })];
    const passengers = ["1", "2", "3"].map((id) => ({ id, name: id, salidaId: "a", createdAt: "" }));
    expect(occupancy(departures, passengers).map(occupancyLine)).toEqual(["PER-1: 3/8 (38%)", "PER-2: 0/0 (0%)"]);

    const summary = paymentSummary([
      payment("x", 100, { currency: "PEN", type: "Pago Cliente - Adelanto" }),
      payment("x", 40, { currency: "PEN", type: "Pago a Proveedor" }),
      payment("x", 7, { currency: "USD", type: "Gasto operativo", status: "Pendiente" }),
      payment("x", 20, { currency: "USD", type: "Pago Cliente - Saldo" }),
    ]);
    expect(summary).toEqual({ lines: [{ currency: "PEN", collected: 10000, spent: 4000 }, { currency: "USD", collected: 2000, spent: 0 }], pending: 1 });

    const leads = [lead("a", { stage: "seguimiento" }), lead("b"), lead("c", { stage: "seguimiento" })];
    expect(leadsByStage(leads).filter((s) => s.count > 0).map((s) => [s.label, s.count])).toEqual([
      ["Nuevo Lead", 1],
      ["Seguimiento", 2],
    ]);
    expect(leadsByStage(leads)).toHaveLength(7);
    expect(stageExportRows(leads)).toEqual([
      { Etapa: "Seguimiento", Cantidad: 2 },
      { Etapa: "Nuevo Lead", Cantidad: 1 },
    ]);
  });
});
