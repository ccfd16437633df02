import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { PAY_REFUSED, tripCosts } from "../quotes";
import { MOVEMENT_MESSAGES, bookingChoices, chooseBooking, draftCents, isCollection, movementDraft, newMovementDraft, saveMovement, type MovementDraft } from "./movementForm";

const NOW = "2030-01-10T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const dollars = lead("usd", { name: "Familia Prueba", stage: "reserva_confirmada", currency: "USD", value: 1000, salidaId: "s1" });
const soles = lead("pen", { name: "Grupo Sol", stage: "reserva_confirmada", currency: "PEN", value: 500 });
// 700.00 collected: the balance of the dollar trip is 300.00.
const snapshot = snapshotWith({ leads: [dollars, soles, lead("open")], pagos: [payment("usd", 700, { id: "in", receipt: "OP-1" })] });
const who = { role: "finanzas", userName: "Fina" };
const draft = (fields: Partial<MovementDraft> = {}): MovementDraft => ({ ...newMovementDraft("2030-01-10"), concept: "Saldo viaje", ...fields });
const onDollars = (fields: Partial<MovementDraft> = {}) => draft({ ...chooseBooking(draft(), dollars), status: "Pagado", ...fields });

function applied(s: AgencySnapshot, d: MovementDraft, reference = ""): AgencySnapshot {
  const result = saveMovement(s, d, reference, who);
  if ("error" in result) throw new Error(result.error);
  return "collection" in result ? result.collection : result.update(s);
}

describe("draftCents", () => {
  it.each([
    [10.555, -1],
    [1_000_000_000, -1],
    [999_999_999.99, 99_999_999_999],
    [12.5, 1_250],
    [0, 0],
    [Number.NaN, -1],
    [-5, -1],
  ])("%d", (amount, cents) => {
    expect(draftCents(amount)).toBe(cents);
  });
});

describe("saveMovement: collections on a booking go through pay", () => {
  it("500.00 on a balance of 300.00 is refused by pay; 300.00 is the balance payment and completes the trip", () => {
    expect(saveMovement(snapshot, onDollars({ amount: 500, type: "Pago Cliente - Adelanto" }), "TR-9", who)).toEqual({ error: PAY_REFUSED });
    const result = saveMovement(snapshot, onDollars({ amount: 300, type: "Pago Cliente - Adelanto", custom_data: { f: "x" } }), " TR-9 ", who);
    expect("collection" in result).toBe(true);
    const after = (result as { collection: AgencySnapshot }).collection;
    const added = after.pagos[after.pagos.length - 1];
    expect(added).toMatchObject({ type: "Pago Cliente - Saldo", concept: "Cobro · Familia Prueba", status: "Pagado", receipt: "TR-9", amount: 300, leadId: "usd", salidaId: "s1" });
    expect(added.custom_data).toBeUndefined();
    expect(after.leads[0].stage).toBe("pago_completado");
    expect(after.notifications).toEqual([]);
  });

  it("asks for a reference, and for the booking's own currency", () => {
    expect(saveMovement(snapshot, onDollars({ amount: 100 }), "  ", who)).toEqual({ error: MOVEMENT_MESSAGES.reference });
    const sayingUsd = { ...chooseBooking(draft(), soles), currency: "USD" as const, status: "Pagado" as const, amount: 100 };
    expect(saveMovement(snapshot, sayingUsd, "TR-1", who)).toEqual({ error: MOVEMENT_MESSAGES.booking });
    expect(chooseBooking(draft(), soles).currency).toBe("PEN");
  });

  it("edits a pending customer movement into the collection that replaces it", () => {
    const pending = payment("usd", 100, { id: "exp", status: "Pendiente", type: "Pago Cliente - Adelanto" });
    const s = { ...snapshot, pagos: [...snapshot.pagos, pending] };
    const edited = { ...movementDraft(pending), concept: "Saldo", status: "Pagado" as const, amount: 300 };
    expect(isCollection(edited, pending)).toBe(true);
    const after = applied(s, edited, "TR-2");
    expect(after.pagos.map((m) => m.id)).not.toContain("exp");
    expect(after.pagos[after.pagos.length - 1]).toMatchObject({ type: "Pago Cliente - Saldo", receipt: "TR-2" });
  });

  it("passes on pay's refusal, with the role's gate", () => {
    expect(saveMovement(snapshot, onDollars({ amount: 10 }), "op-1", who)).toEqual({ error: "La referencia ya existe en esta reserva." });
    expect(saveMovement(snapshot, onDollars({ amount: 10 }), "TR-3", { role: "ventas", userName: "S" })).toEqual({ error: "Esta acción no está disponible para tu perfil o el estado del viaje." });
  });
});

describe("saveMovement: other movements", () => {
  it.each([
    ["a blank concept", { concept: "  ", amount: 10 }],
    ["10.555", { amount: 10.555 }],
    ["1 000 000 000", { amount: 1_000_000_000 }],
    ["0", { amount: 0 }],
  ])("refuses %s", (_case, fields) => {
    expect(saveMovement(snapshot, draft(fields), "", who)).toEqual({ error: MOVEMENT_MESSAGES.amount });
  });

  it("accepts 999 999 999.99", () => {
    const after = applied(snapshot, draft({ amount: 999_999_999.99 }));
    expect(after.pagos[after.pagos.length - 1]).toMatchObject({ amount: 999_999_999.99, amount_pen: 3_749_999_999.96 });
  });

  it("a cost of 100 soles paid on a dollar trip stores 26.67 dollars, is a paid cost line of the trip and leaves a notice", () => {
    const cost = { ...chooseBooking(draft(), dollars), currency: "PEN" as const, type: "Pago a Proveedor" as const, concept: "Bus", amount: 100, status: "Pagado" as const, date: "" };
    const after = applied(snapshot, cost);
    const added = after.pagos[after.pagos.length - 1];
    expect(added).toMatchObject({ amount: 100, currency: "PEN", exchange_rate: 3.75, amount_usd: 26.67, amount_pen: 100, date: "2030-01-10", createdAt: NOW, leadId: "usd", salidaId: "s1" });
    expect(added.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(tripCosts(dollars, after.pagos).costs).toEqual([expect.objectContaining({ id: added.id, cents: 2_667, paidOn: "2030-01-10" })]);
    expect(after.notifications).toEqual([expect.objectContaining({ type: "pago_pagado", relatedId: added.id, message: 'Pago "Bus" marcado como Pagado por S/ 100.00. Emitir recibo.' })]);
  });

  it("editing keeps the id and a stored rate of its own, and replaces the movement in place", () => {
    const imported = payment("", 40, { id: "imp", leadId: undefined, currency: "PEN", exchange_rate: 4, status: "Pendiente", type: "Gasto operativo", concept: "Taxi" });
    const s = { ...snapshot, pagos: [imported, ...snapshot.pagos] };
    const after = applied(s, { ...movementDraft(imported), amount: 80 });
    expect(after.pagos[0]).toMatchObject({ id: "imp", amount: 80, exchange_rate: 4, amount_usd: 20, amount_pen: 80, createdAt: NOW });
    expect(after.pagos).toHaveLength(2);
    expect(after.notifications).toEqual([]);
  });

  it("an edited paid customer movement of a booking may not take more than the balance", () => {
    const plain = payment("usd", 100, { id: "old" });
    const s = { ...snapshot, pagos: [...snapshot.pagos, plain] };
    // 700 collected elsewhere: this one may grow to 300.00, not beyond.
    expect(saveMovement(s, { ...movementDraft(plain), amount: 300.01 }, "", who)).toEqual({ error: MOVEMENT_MESSAGES.balance });
    expect(applied(s, { ...movementDraft(plain), amount: 300 }).pagos[1]).toMatchObject({ id: "old", amount: 300 });
    expect(isCollection(movementDraft(plain), plain)).toBe(false);
  });

  it("offers the booked leads of the list as bookings", () => {
    expect(bookingChoices(snapshot.leads)).toEqual([
      { value: "usd", label: "Familia Prueba · USD" },
      { value: "pen", label: "Grupo Sol · PEN" },
    ]);
    expect(chooseBooking(chooseBooking(draft(), soles), undefined)).toMatchObject({ leadId: "", salidaId: "", currency: "PEN" });
  });
});
