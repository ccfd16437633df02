import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, PagoRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { COST_MESSAGES, validateExpense, type TripCostInput } from "./costActions";
import { REFERENCE_TAKEN } from "./payAction";
import { applyTripAction } from "./tripActions";

const NOW = "2030-01-10T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const cost = (fields: Partial<TripCostInput> = {}): TripCostInput => ({
  concept: "Hotel Valle · dos noches",
  type: "Pago a Proveedor",
  reference: "HOT-1",
  cents: 18_500,
  dueDate: "2030-02-01",
  method: "Transferencia",
  ...fields,
});

describe("validateExpense", () => {
  it.each([
    ["a blank concept", { concept: " " }, COST_MESSAGES.concept],
    ["a blank reference", { reference: "" }, COST_MESSAGES.concept],
    ["a reference of 81", { reference: "r".repeat(81) }, COST_MESSAGES.concept],
    ["a concept of 181", { concept: "c".repeat(181) }, COST_MESSAGES.concept],
    ["0 cents", { cents: 0 }, COST_MESSAGES.amount],
    ["fractional cents", { cents: 1.5 }, COST_MESSAGES.amount],
    ["100 000 000 000 cents", { cents: 100_000_000_000 }, COST_MESSAGES.amount],
    ["a customer type", { type: "Pago Cliente - Adelanto" }, COST_MESSAGES.kind],
    ["an unknown method", { method: "Cheque" }, COST_MESSAGES.kind],
    ["2030-02-30", { dueDate: "2030-02-30" }, COST_MESSAGES.due],
    ["2201-01-01", { dueDate: "2201-01-01" }, COST_MESSAGES.due],
    ["1899-12-31", { dueDate: "1899-12-31" }, COST_MESSAGES.due],
    ["a blank concept before a bad amount", { concept: "", cents: -1 }, COST_MESSAGES.concept],
    ["99 999 999 999 cents due 2200-12-31", { cents: 99_999_999_999, dueDate: "2200-12-31" }, ""],
  ])("%s", (_case, fields, expected) => {
    expect(validateExpense(cost(fields))).toBe(expected);
  });
});

describe("expense, settle and voidCost", () => {
  const trip = lead("t", { stage: "reserva_confirmada", currency: "USD", value: 1000, salidaId: "s1" });
  const collected = payment("t", 300, { id: "in", receipt: "OP-1" });
  const snapshot = snapshotWith({ leads: [trip, lead("o", { stage: "reserva_confirmada" })], pagos: [collected] });
  const act = (s: AgencySnapshot, action: Record<string, unknown>, role = "finanzas", leadId = "t") =>
    applyTripAction(s, leadId, role, "Fina", { kind: String(action.kind), ...action });
  const applied = (s: AgencySnapshot, action: Record<string, unknown>, role = "finanzas") => {
    const done = act(s, action, role);
    if ("error" in done) throw new Error(done.error);
    return done.snapshot;
  };

  it("records a pending cost in the lead's currency without a note, then settles it today", () => {
    const after = applied(snapshot, { kind: "expense", cost: cost({ concept: "  Hotel Valle ", reference: " HOT-1 " }) });
    const added = after.pagos[1];
    expect(added).toMatchObject({
      leadId: "t",
      salidaId: "s1",
      date: "2030-01-10",
      createdAt: NOW,
      type: "Pago a Proveedor",
      concept: "Hotel Valle",
      method: "Transferencia",
      status: "Pendiente",
      dueDate: "2030-02-01",
      receipt: "HOT-1",
      amount: 185,
      currency: "USD",
      exchange_rate: 3.75,
      amount_usd: 185,
      amount_pen: 693.75,
    });
    expect(after.leads[0].interactions).toEqual([]);
    const settled = applied(after, { kind: "settle", id: added.id, method: "Efectivo" });
    expect(settled.pagos[1]).toMatchObject({ status: "Pagado", date: "2030-01-10", method: "Efectivo", dueDate: "2030-02-01" });
    expect(act(settled, { kind: "settle", id: added.id, method: "Efectivo" })).toEqual({ error: COST_MESSAGES.settled });
  });

  it("refuses a cost whose reference the trip already uses in any letter case", () => {
    expect(act(snapshot, { kind: "expense", cost: cost({ reference: "op-1" }) })).toEqual({ error: REFERENCE_TAKEN });
    expect(act(snapshot, { kind: "expense", cost: cost({ cents: 0 }) })).toEqual({ error: COST_MESSAGES.amount });
  });

  const pending = (id: string, fields: Partial<PagoRecord> = {}) => payment("t", 50, { id, type: "Pago a Proveedor", status: "Pendiente", receipt: id, ...fields });
  it.each([
    ["a customer payment", "in"],
    ["a cost of another trip", "foreign"],
    ["a voided cost", "voided"],
    ["a partial cost", "partial"],
    ["a movement that does not exist", "nothing"],
  ])("settle and voidCost refuse %s", (_case, id) => {
    const s = { ...snapshot, pagos: [collected, pending("foreign", { leadId: "o" }), pending("voided", { status: "Anulado" }), pending("partial", { status: "Parcial" })] };
    expect(act(s, { kind: "settle", id, method: "Efectivo" })).toEqual({ error: COST_MESSAGES.state });
    expect(act(s, { kind: "voidCost", id, reason: "Duplicado" }, "admin")).toEqual({ error: COST_MESSAGES.state });
  });

  it("settle refuses an unknown method", () => {
    const s = { ...snapshot, pagos: [pending("c")] };
    expect(act(s, { kind: "settle", id: "c", method: "Bitcoin" })).toEqual({ error: COST_MESSAGES.settled });
  });

  it("only administrators void, with a reason of at most 180 characters; the cost is kept", () => {
    const s = { ...snapshot, pagos: [collected, pending("c", { status: "Pagado" })] };
    expect(act(s, { kind: "voidCost", id: "c", reason: "Duplicado" }, "finanzas")).toEqual({ error: COST_MESSAGES.voidRefused });
    expect(act(s, { kind: "voidCost", id: "c", reason: "  " }, "admin")).toEqual({ error: COST_MESSAGES.voidRefused });
    expect(act(s, { kind: "voidCost", id: "c", reason: "x".repeat(181) }, "admin")).toEqual({ error: COST_MESSAGES.voidRefused });
    const voided = applied(s, { kind: "voidCost", id: "c", reason: "  Cobrado dos veces " }, "admin");
    expect(voided.pagos).toHaveLength(2);
    expect(voided.pagos[1]).toMatchObject({ status: "Anulado", voidReason: "Cobrado dos veces" });
    expect(voided.leads[0].interactions).toEqual([]);
    // Its reference is free again.
    expect(act(voided, { kind: "expense", cost: cost({ reference: "c" }) })).toHaveProperty("snapshot");
  });
});
