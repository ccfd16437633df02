import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, LeadRecord, PagoRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { applyTripAction } from "./tripActions";
import { PAY_REFUSED, REFERENCE_TAKEN } from "./payAction";
import { AUTOMATIC_ADVANCE_NOTE, paidCents } from "./payments";
import type { TripNotice } from "./types";

const NOW = "2030-01-10T15:00:00.000Z";
const TODAY = "2030-01-10";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const notice = (kind: TripNotice["kind"], extra: Partial<TripNotice> = {}): TripNotice => ({ kind, channel: "WhatsApp", date: TODAY, text: kind, revision: 0, ...extra });
/** A trip of 1 000.00 dollars with 300.00 collected, a pending and a delivered "Saldo" notice. */
const trip = lead("t", {
  name: "Familia Prueba",
  stage: "reserva_confirmada",
  value: 1000,
  currency: "USD",
  salidaId: "s1",
  phone: "987 654 321",
  whatsapp: { phone: "51987654321", source: "En oficina", enabled: "2030-01-01", follow: false, survey: true, history: [] },
  trip: { quotes: [], notices: [notice("Saldo"), notice("Saldo", { done: "2030-01-09T10:00:00.000Z" }), notice("Salida")] },
});
const earlier = payment("t", 300, { id: "p-early", receipt: "OP-1" });
const base = snapshotWith({ leads: [trip, lead("other")], pagos: [earlier] });

function pay(snapshot: AgencySnapshot, cents: number, reference = "OP-2", method = "Yape/Plin", role = "finanzas") {
  return applyTripAction(snapshot, "t", role, "Fina Cobros", { kind: "pay", cents, reference, method });
}
function paid(snapshot: AgencySnapshot, cents: number, reference?: string): AgencySnapshot {
  const done = pay(snapshot, cents, reference);
  if ("error" in done) throw new Error(done.error);
  return done.snapshot;
}
const leadOf = (s: AgencySnapshot): LeadRecord => s.leads.find((l) => l.id === "t")!;
const last = (s: AgencySnapshot): PagoRecord => s.pagos[s.pagos.length - 1];

describe("pay", () => {
  it("the collection that reaches the balance is the balance payment and completes the trip", () => {
    const after = paid(base, 70_000);
    expect(last(after)).toMatchObject({
      leadId: "t",
      salidaId: "s1",
      date: TODAY,
      createdAt: NOW,
      type: "Pago Cliente - Saldo",
      concept: "Cobro · Familia Prueba",
      method: "Yape/Plin",
      status: "Pagado",
      receipt: "OP-2",
      amount: 700,
      currency: "USD",
      exchange_rate: 3.75,
      amount_usd: 700,
      amount_pen: 2625,
    });
    const l = leadOf(after);
    expect(l.stage).toBe("pago_completado");
    expect(l.paymentReceivedAt).toBe(NOW);
    expect(l.trip!.notices.map((n) => Boolean(n.archived))).toEqual([true, false, false]);
    expect(l.interactions[0]).toMatchObject({ type: "nota", notes: "Cobro registrado · OP-2", createdBy: "Fina Cobros", date: NOW });
    expect(l.whatsapp!.history).toEqual([{ key: last(after).id, event: "abono", date: TODAY, amount: 70_000, state: "Simulado" }]);
    expect(paidCents(l, after.pagos)).toBe(100_000);
  });

  it("one cent less is an advance and keeps the stage", () => {
    const after = paid(base, 69_999);
    expect(last(after).type).toBe("Pago Cliente - Adelanto");
    expect(leadOf(after).stage).toBe("reserva_confirmada");
    expect(leadOf(after).paymentReceivedAt).toBeUndefined();
    // Pending balance notices are archived by any collection.
    expect(leadOf(after).trip!.notices[0].archived).toBe(true);
  });

  it.each([
    ["an empty reference", 100, "   ", "Efectivo"],
    ["a reference of 81 characters", 100, "R".repeat(81), "Efectivo"],
    ["an unknown method", 100, "OP-9", "Cheque"],
    ["0 cents", 0, "OP-9", "Efectivo"],
    ["more than the balance", 70_001, "OP-9", "Efectivo"],
    ["cents that are no integer", 10.5, "OP-9", "Efectivo"],
  ])("refuses %s", (_case, cents, reference, method) => {
    expect(pay(base, cents, reference, method)).toEqual({ error: PAY_REFUSED });
  });

  it("refuses a reference already used on this trip in any letter case, unless that movement is voided", () => {
    expect(pay(base, 100, " op-1 ")).toEqual({ error: REFERENCE_TAKEN });
    const voided = { ...base, pagos: [{ ...earlier, status: "Anulado" as const }] };
    expect(last(paid(voided, 100, "op-1")).receipt).toBe("op-1");
    // Another trip's reference is no obstacle.
    const elsewhere = { ...base, pagos: [earlier, payment("other", 5, { id: "x", receipt: "OP-7" })] };
    expect(last(paid(elsewhere, 100, "OP-7")).receipt).toBe("OP-7");
  });

  it("a finished tour keeps its stage and gets no WhatsApp entry; a consent for another phone is not in force", () => {
    const finished = { ...base, leads: [{ ...trip, stage: "tour_finalizado" as const }] };
    const l = leadOf(paid(finished, 70_000));
    expect(l.stage).toBe("tour_finalizado");
    expect(l.paymentReceivedAt).toBe(NOW);
    expect(l.whatsapp!.history).toEqual([]);
    const moved = { ...base, leads: [{ ...trip, phone: "+51 911 222 333" }] };
    expect(leadOf(paid(moved, 100)).whatsapp!.history).toEqual([]);
  });

  it("drops the automatic pending advances kept from older data, and only those", () => {
    const automatic = payment("t", 50, { id: "auto", status: "Pendiente", type: "Pago Cliente - Adelanto", notes: AUTOMATIC_ADVANCE_NOTE });
    const typed = payment("t", 60, { id: "typed", status: "Pendiente", type: "Pago Cliente - Adelanto" });
    const otherTrip = payment("other", 50, { id: "auto-other", status: "Pendiente", type: "Pago Cliente - Adelanto", notes: AUTOMATIC_ADVANCE_NOTE });
    const after = paid({ ...base, pagos: [earlier, automatic, typed, otherTrip] }, 100);
    expect(after.pagos.map((m) => m.id)).toEqual(["p-early", "typed", "auto-other", last(after).id]);
  });

  it("converts what was paid in the other currency with the stored amounts", () => {
    // 375 soles are 100 dollars: the balance is 600.00.
    const soles = payment("t", 375, { id: "pen", currency: "PEN", amount_usd: 100, amount_pen: 375, receipt: "PEN-1" });
    const snapshot = { ...base, pagos: [earlier, soles] };
    expect(pay(snapshot, 60_001)).toEqual({ error: PAY_REFUSED });
    expect(last(paid(snapshot, 60_000)).type).toBe("Pago Cliente - Saldo");
  });
});

/** A small seeded generator, so that a failing sequence can be replayed. */
function random(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1_664_525 + 1_013_904_223) >>> 0;
    return s / 2 ** 32;
  };
}

describe("pay and voids on one booking, in random sequences", () => {
  it("never drive the balance below 0, and what was paid is the sum of the live collections", () => {
    for (let seed = 1; seed <= 60; seed++) {
      const next = random(seed);
      const sale = 1 + Math.floor(next() * 200_000);
      let snapshot = snapshotWith({ leads: [lead("t", { stage: "reserva_confirmada", value: sale / 100, currency: next() < 0.5 ? "USD" : "PEN" })] });
      for (let step = 0; step < 25; step++) {
        const l = leadOf(snapshot);
        const balance = sale - paidCents(l, snapshot.pagos);
        const collections = snapshot.pagos.filter((m) => m.status === "Pagado");
        if (collections.length > 0 && next() < 0.3) {
          // Collections are voided through the stored data (the finance import can do so).
          const victim = collections[Math.floor(next() * collections.length)];
          snapshot = { ...snapshot, pagos: snapshot.pagos.map((m) => (m === victim ? { ...m, status: "Anulado" as const } : m)) };
          continue;
        }
        const roll = next();
        const cents = roll < 0.2 ? balance : roll < 0.3 ? balance + 1 : Math.floor(next() * (balance + 10)) - 5;
        const reference = "R" + Math.floor(next() * 12);
        const outcome = pay(snapshot, cents, next() < 0.5 ? reference : reference.toLowerCase(), "Efectivo");
        const expectRefused = cents <= 0 || cents > balance || snapshot.pagos.some((m) => m.status !== "Anulado" && m.receipt?.toUpperCase() === reference);
        expect("error" in outcome, `seed ${seed} step ${step}`).toBe(expectRefused);
        if ("snapshot" in outcome) snapshot = outcome.snapshot;
        const after = leadOf(snapshot);
        const live = snapshot.pagos.filter((m) => m.status === "Pagado").reduce((t, m) => t + Math.round(m.amount * 100), 0);
        expect(paidCents(after, snapshot.pagos)).toBe(live);
        expect(sale - paidCents(after, snapshot.pagos)).toBeGreaterThanOrEqual(0);
      }
    }
  });
});
