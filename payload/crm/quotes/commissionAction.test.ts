import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { COMMISSION_MESSAGES, commissionCents, tripIncome } from "./commissionAction";
import { applyTripAction } from "./tripActions";
import { TRIP_TOOL_UNAVAILABLE } from "./tripMessages";

beforeEach(() => setClock("2030-01-10T15:00:00.000Z"));
afterEach(() => setClock(null));

describe("commissionCents", () => {
  it.each([
    [12_345, 250, 309], // 308.625 rounds half up
    [12_345, 500, 617], // 617.25
    [10_000, 50, 50], // 50.000 exactly
    [30, 5_000, 15],
    [49, 1, 0], // 0.0049
    [4_999, 1, 0], // 0.4999 cent
    [5_000, 1, 1], // 0.5 cent rounds up
    [100_000, 10_000, 100_000],
  ])("%i cents at %i", (cents, rate, expected) => {
    expect(commissionCents(cents, rate)).toBe(expected);
  });
});

describe("commission", () => {
  const trip = lead("t", { stage: "reserva_confirmada", currency: "USD", value: 1000, salidaId: "s1" });
  const soles = payment("t", 463.7, { id: "in-pen", currency: "PEN", amount_usd: 123.45, amount_pen: 463.7, receipt: "OP-1" });
  const undated = payment("t", 0.49, { id: "tiny", receipt: undefined, date: "2030-01-05" });
  const snapshot = snapshotWith({ leads: [trip], pagos: [soles, undated, payment("t", 9, { id: "pending", status: "Pendiente" })] });
  const send = (s: AgencySnapshot, fields: Record<string, unknown>, role = "finanzas") =>
    applyTripAction(s, "t", role, "Fina", { kind: "commission", paymentId: "in-pen", rate: 250, seller: " Sofía Ventas ", dueDate: "2030-02-01", ...fields });

  it("offers the collected payments above 0 with their reference or date", () => {
    expect(tripIncome(trip, snapshot.pagos)).toEqual([
      { id: "in-pen", receipt: "OP-1", cents: 12_345 },
      { id: "tiny", receipt: "05/01/2030", cents: 49 },
    ]);
  });

  it("registers one pending cost on the payment, in the trip's currency, with its note", () => {
    const done = send(snapshot, {});
    if ("error" in done) throw new Error(done.error);
    const added = done.snapshot.pagos[done.snapshot.pagos.length - 1];
    expect(added).toMatchObject({
      type: "Pago a Guía/Equipo",
      status: "Pendiente",
      method: "Transferencia",
      receipt: "COM-in-pen",
      dueDate: "2030-02-01",
      date: "2030-01-10",
      salidaId: "s1",
      concept: "Comisión · Sofía Ventas · 2.5 %",
      commission: { paymentId: "in-pen", seller: "Sofía Ventas", rate: 250 },
      amount: 3.09,
      currency: "USD",
      amount_pen: 11.59,
    });
    expect(done.snapshot.leads[0].interactions[0].notes).toBe("Comisión por pagar · Sofía Ventas");

    // A second one for the same payment is refused, pending or paid.
    expect(send(done.snapshot, {})).toEqual({ error: COMMISSION_MESSAGES.twice });
    const paidCommission = { ...done.snapshot, pagos: done.snapshot.pagos.map((m) => (m.id === added.id ? { ...m, status: "Pagado" as const } : m)) };
    expect(send(paidCommission, { rate: 100 })).toEqual({ error: COMMISSION_MESSAGES.twice });
    // Once voided, the payment may carry a new commission.
    const voided = { ...done.snapshot, pagos: done.snapshot.pagos.map((m) => (m.id === added.id ? { ...m, status: "Anulado" as const } : m)) };
    expect(send(voided, { rate: 100 })).toHaveProperty("snapshot");
  });

  it("a movement of the trip with the reference COM-{payment} in another case also blocks it", () => {
    const taken = { ...snapshot, pagos: [...snapshot.pagos, payment("t", 1, { id: "x", type: "Gasto operativo", status: "Pendiente", receipt: "com-IN-PEN" })] };
    expect(send(taken, {})).toEqual({ error: COMMISSION_MESSAGES.twice });
  });

  it.each([
    ["a pending payment", { paymentId: "pending" }],
    ["an unknown payment", { paymentId: "nope" }],
    ["a blank seller", { seller: "  " }],
    ["a seller of 101 characters", { seller: "s".repeat(101) }],
    ["rate 0", { rate: 0 }],
    ["rate 10 001", { rate: 10_001 }],
    ["a fractional rate", { rate: 2.5 }],
    ["a due date that is no real day", { dueDate: "2030-13-01" }],
  ])("refuses %s", (_case, fields) => {
    expect(send(snapshot, fields)).toEqual({ error: COMMISSION_MESSAGES.invalid });
  });

  it("refuses a commission below one cent, and operations altogether", () => {
    expect(send(snapshot, { paymentId: "tiny", rate: 1 })).toEqual({ error: COMMISSION_MESSAGES.tooSmall });
    expect(send(snapshot, {}, "operaciones")).toEqual({ error: TRIP_TOOL_UNAVAILABLE });
  });
});
