import { describe, expect, it } from "vitest";
import type { PagoRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import {
  DELETE_MESSAGES,
  EMPTY_MOVEMENT_FILTERS,
  addConceptSuggestion,
  bookingBalances,
  deleteMovement,
  filterMovements,
  financeHeaderLine,
  financeTotals,
  liveCommissionPayments,
  movementRowActions,
  paidNotification,
  type MovementFilters,
} from "./movements";
import { DEFAULT_CONCEPTS } from "../core/app/storage/keys";

const m = (id: string, fields: Partial<PagoRecord> = {}) => payment("l1", 10, { id, concept: "Concepto " + id, ...fields });
const movements = [
  m("a", { date: "2030-01-05", concept: "Hotel Cusco", type: "Pago a Proveedor", status: "Pendiente", currency: "PEN" }),
  m("b", { date: "", createdAt: "2030-01-07T03:00:00.000Z", leadId: "l2" }),
  m("c", { date: "", createdAt: "", status: "Parcial" }),
  m("d", { date: "2030-01-09", status: "Anulado", type: "Gasto operativo", currency: "PEN" }),
];
const names: Record<string, string> = { l1: "Ana Prueba", l2: "Grupo Andes" };
const leadName = (id: string | undefined) => (id ? names[id] ?? "" : "");

describe("filterMovements", () => {
  const ids = (search: string, filters: Partial<MovementFilters> = {}) =>
    filterMovements(movements, leadName, search, { ...EMPTY_MOVEMENT_FILTERS, ...filters }).map((x) => x.id);
  it.each([
    ["nothing set", "", {}, ["a", "b", "c", "d"]],
    ["the concept, any case", "HOTEL", {}, ["a"]],
    ["the lead's name", "andes", {}, ["b"]],
    ["from a day, the creation day standing in for a missing date", "", { from: "2030-01-06" }, ["b", "d"]],
    ["up to a day; a movement without any day fails", "", { to: "2030-01-07" }, ["a", "b"]],
    ["a status", "", { status: "Parcial" }, ["c"]],
    ["a currency", "", { currency: "PEN" }, ["a", "d"]],
    ["a type", "", { type: "Gasto operativo" }, ["d"]],
    ["several at once", "concepto", { currency: "USD", from: "2030-01-01" }, ["b"]],
  ])("by %s", (_case, search, filters, expected) => {
    expect(ids(search, filters)).toEqual(expected);
  });
});

describe("financeTotals", () => {
  it("counts only paid customer movements as collected, by currency, and the pending ones", () => {
    const listed = [
      payment("x", 100.1),
      payment("x", 0.2, { id: "2" }),
      payment("x", 50, { id: "3", currency: "PEN" }),
      payment("x", 70, { id: "4", status: "Parcial" }),
      payment("x", 30, { id: "5", status: "Pendiente" }),
      payment("x", 30, { id: "6", type: "Pago a Proveedor" }),
    ];
    const totals = financeTotals(listed);
    expect(totals).toEqual({ collectedUsd: 10_030, collectedPen: 5_000, pending: 1 });
    expect(financeHeaderLine(totals)).toBe("Cobrado USD: US$ 100.30 · Cobrado PEN: S/ 50.00 ·1 pendientes");
    // Only partial movements listed: nothing counts as collected.
    expect(financeTotals([payment("x", 70, { status: "Parcial" }), payment("x", 5, { id: "p", status: "Parcial", currency: "PEN" })])).toEqual({ collectedUsd: 0, collectedPen: 0, pending: 0 });
  });
});

describe("bookingBalances", () => {
  const booked = (id: string, value: number, currency: "PEN" | "USD") => lead(id, { stage: "reserva_confirmada", value, currency });
  it("sums what each booking still owes by currency and lists the first ones in lead order", () => {
    const leads = [booked("p1", 500, "PEN"), lead("open", { value: 999 }), booked("u1", 100, "USD"), booked("done", 50, "USD"), booked("p2", 80.5, "PEN")];
    const pagos = [
      payment("p1", 200, { currency: "PEN", amount_pen: 200 }),
      payment("u1", 75, { id: "soles", currency: "PEN", amount_usd: 20, amount_pen: 75 }),
      payment("done", 60),
      payment("p2", 80.5, { status: "Pendiente", currency: "PEN" }),
    ];
    const result = bookingBalances(leads, pagos);
    expect(result).toMatchObject({ shown: true, debtPen: 30_000 + 8_050, debtUsd: 8_000 });
    expect(result.owing.map((b) => [b.lead.id, b.value, b.paid, b.balance])).toEqual([
      ["p1", 50_000, 20_000, 30_000],
      ["u1", 10_000, 2_000, 8_000],
      ["p2", 8_050, 0, 8_050],
    ]);
    expect(bookingBalances(leads, pagos, 2).owing).toHaveLength(2);
    expect(bookingBalances(leads, pagos, 2).debtPen).toBe(38_050);
  });

  it("is hidden without booked leads, and empty when every booking is paid", () => {
    expect(bookingBalances([lead("x", { value: 10 })], []).shown).toBe(false);
    expect(bookingBalances([booked("b", 10, "USD")], [payment("b", 10)])).toEqual({ shown: true, debtPen: 0, debtUsd: 0, owing: [] });
  });
});

describe("movementRowActions and deleteMovement", () => {
  const collection = payment("l1", 10, { id: "col", receipt: "OP-1" });
  const imported = payment("l1", 20, { id: "imp" });
  const loose = payment("", 5, { id: "loose", leadId: undefined, receipt: "R-9" });
  const cost = payment("l1", 3, { id: "cost", type: "Pago a Proveedor", status: "Pendiente" });
  const commission = payment("l1", 1, { id: "com", type: "Pago a Guía/Equipo", status: "Pendiente", receipt: "COM-imp", commission: { paymentId: "imp", seller: "Sofía", rate: 500 } });
  const all = [collection, imported, loose, cost, commission];

  it.each([
    ["a collection of the trip file", collection, { label: "Expediente", tripTab: "Cobros y facturas", deletable: false }],
    ["a payment a live commission is computed on", imported, { label: "Editar", tripTab: "Cobros y facturas", deletable: false }],
    ["a movement with a reference but no lead", loose, { label: "Editar", tripTab: null, deletable: true }],
    ["a cost without reference", cost, { label: "Editar", tripTab: null, deletable: true }],
    ["a commission", commission, { label: "Expediente", tripTab: "Rentabilidad", deletable: false }],
  ])("%s", (_case, movement, expected) => {
    expect(movementRowActions(movement, liveCommissionPayments(all))).toEqual(expected);
  });

  it("deletes what the list offers to delete and refuses the rest; voiding the commission frees its payment", () => {
    const snapshot = snapshotWith({ leads: [lead("l1")], pagos: all });
    expect(deleteMovement(snapshot, "col")).toEqual({ error: DELETE_MESSAGES.inTrip });
    expect(deleteMovement(snapshot, "imp")).toEqual({ error: DELETE_MESSAGES.commissioned });
    expect(deleteMovement(snapshot, "gone")).toEqual({ error: DELETE_MESSAGES.missing });
    const done = deleteMovement(snapshot, "cost");
    expect("snapshot" in done && done.snapshot.pagos.map((x) => x.id)).toEqual(["col", "imp", "loose", "com"]);

    const voided = { ...snapshot, pagos: all.map((x) => (x.id === "com" ? { ...x, status: "Anulado" as const } : x)) };
    expect(movementRowActions(imported, liveCommissionPayments(voided.pagos))).toEqual({ label: "Editar", tripTab: null, deletable: true });
    const freed = deleteMovement(voided, "imp");
    expect("snapshot" in freed && freed.snapshot.pagos.map((x) => x.id)).toEqual(["col", "loose", "cost", "com"]);
  });
});

describe("concept suggestions and the paid notice", () => {
  it("appends a new trimmed concept once", () => {
    expect(addConceptSuggestion(DEFAULT_CONCEPTS, "  Traslado aeropuerto ")).toEqual([...DEFAULT_CONCEPTS, "Traslado aeropuerto"]);
    expect(addConceptSuggestion(DEFAULT_CONCEPTS, "Vuelos internos")).toBeNull();
    expect(addConceptSuggestion(DEFAULT_CONCEPTS, "   ")).toBeNull();
  });

  it("writes the notice of a paid movement", () => {
    setClock("2030-01-10T15:00:00.000Z");
    try {
      expect(paidNotification({ id: "m1", concept: "Hotel Cusco", amount: 1234.5, currency: "PEN" })).toEqual({
        id: expect.any(String),
        type: "pago_pagado",
        message: 'Pago "Hotel Cusco" marcado como Pagado por S/ 1,234.50. Emitir recibo.',
        read: false,
        createdAt: "2030-01-10T15:00:00.000Z",
        relatedId: "m1",
      });
    } finally {
      setClock(null);
    }
  });
});
