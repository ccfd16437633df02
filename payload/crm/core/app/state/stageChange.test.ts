import { describe, expect, it } from "vitest";
import type { LeadRecord, QuoteVersion } from "../../index";
import { paidCents } from "../../../quotes/payments";
import { lead, payment, salida, snapshotWith } from "../testing/fixtures";
import { CLOSE_DATE_INFO, COLLECTIONS_INFO, applyGoalCommand, editNeedsStageChange, isEmptyAgency, planStageChange } from "./stageChange";

const quoted = (id: string, fields: Partial<LeadRecord> = {}) =>
  lead(id, { trip: { quotes: [{ items: [] } as unknown as QuoteVersion], notices: [] } as unknown as LeadRecord["trip"], ...fields });

const snapshot = snapshotWith({
  leads: [
    lead("new"),
    quoted("quoted"),
    lead("booked", { stage: "reserva_confirmada", value: 100 }),
    lead("paid-tomorrow", { stage: "pago_completado", value: 100, salidaId: "s1", travelDate: "2026-03-01" }),
    lead("paid-today", { stage: "pago_completado", value: 100, travelDate: "2026-03-10" }),
    lead("paid-nodate", { stage: "pago_completado", value: 100 }),
    lead("part-paid", { stage: "pago_completado", value: 100, travelDate: "2026-03-01" }),
  ],
  salidas: [salida("s1", { returnDate: "2026-03-11" })],
  pagos: [payment("paid-tomorrow", 100), payment("paid-today", 100), payment("paid-nodate", 100), payment("part-paid", 60)],
});
const ctx = (role: string) => ({ role, today: "2026-03-10", paidCents });

describe("planStageChange", () => {
  it.each([
    ["missing", "seguimiento", "admin", { kind: "none" }],
    ["new", "seguimiento", "ventas", { kind: "update", patch: { stage: "seguimiento" } }],
    ["new", "perdido", "ventas", { kind: "update", patch: { stage: "perdido" } }],
    ["new", "cotizacion_enviada", "ventas", { kind: "update", patch: { stage: "cotizacion_enviada" } }],
    ["quoted", "cotizacion_enviada", "ventas", { kind: "openTrip", tab: "Notificaciones" }],
    ["new", "reserva_confirmada", "ventas", { kind: "confirm" }],
    ["new", "pago_completado", "admin", { kind: "openTrip", tab: "Plan", info: COLLECTIONS_INFO }],
    ["booked", "pago_completado", "admin", { kind: "openTrip", tab: "Cobros y facturas", info: COLLECTIONS_INFO }],
    ["booked", "pago_completado", "ventas", { kind: "openTrip", tab: "Plan", info: COLLECTIONS_INFO }],
    ["booked", "nuevo", "admin", { kind: "openTrip", tab: "Cobros y facturas", info: COLLECTIONS_INFO }],
    ["paid-tomorrow", "tour_finalizado", "admin", { kind: "info", text: CLOSE_DATE_INFO }],
    ["paid-nodate", "tour_finalizado", "admin", { kind: "info", text: CLOSE_DATE_INFO }],
    ["paid-today", "tour_finalizado", "admin", { kind: "update", patch: { stage: "tour_finalizado", finishedOn: "2026-03-10" } }],
    ["part-paid", "tour_finalizado", "admin", { kind: "openTrip", tab: "Cobros y facturas", info: COLLECTIONS_INFO }],
  ])("%s → %s as %s", (id, target, role, decision) => {
    expect(planStageChange(snapshot, id, target, ctx(role))).toEqual(decision);
  });

  it("takes the departure's return date before the travel date", () => {
    const later = { ...ctx("admin"), today: "2026-03-11" };
    expect(planStageChange(snapshot, "paid-tomorrow", "tour_finalizado", later).kind).toBe("update");
  });
});

describe("lead edits", () => {
  it.each([
    [lead("a"), lead("a", { stage: "seguimiento" }), false],
    [lead("a"), lead("a", { stage: "reserva_confirmada" }), true],
    [lead("a", { stage: "pago_completado" }), lead("a", { stage: "seguimiento" }), true],
    [quoted("a"), quoted("a", { stage: "seguimiento" }), true],
    [quoted("a"), quoted("a", { name: "Otro" }), false],
  ])("route through changeStage: %#", (stored, edited, expected) => {
    expect(editNeedsStageChange(stored, edited)).toBe(expected);
  });
});

describe("goal command", () => {
  const base = snapshotWith({ targets: { "2026-03-USD": 500000 } });
  it("applies only for an administrator whose screen showed the stored goal", () => {
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 700000, previous: 500000 })!.targets).toEqual({ "2026-03-USD": 700000 });
    expect(applyGoalCommand(base, "admin", { key: "2026-04-USD", cents: 100, previous: 0 })!.targets["2026-04-USD"]).toBe(100);
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 700000, previous: 400000 })).toBeNull();
    expect(applyGoalCommand(base, "ventas", { key: "2026-03-USD", cents: 700000, previous: 500000 })).toBeNull();
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 0, previous: 500000 })).toBeNull();
  });
});

describe("sample data offer", () => {
  it("disappears once any of the six collections has a record", () => {
    expect(isEmptyAgency(snapshotWith({ conversations: [{ id: "c", phone: "1", message: "hola", at: "2026-01-01 10:00", leadId: "" }] }))).toBe(true);
    expect(isEmptyAgency(snapshotWith({ servicios: [{ id: "s" } as never] }))).toBe(false);
    expect(isEmptyAgency(snapshotWith({ leads: [lead("a")] }))).toBe(false);
  });
});
