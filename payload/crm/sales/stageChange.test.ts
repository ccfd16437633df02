import { describe, expect, it } from "vitest";
import type { AgencySnapshot, LeadRecord, QuoteVersion } from "../core";
import type { AreaOutcome } from "../core/app";
import { lead, payment, salida, snapshotWith } from "../core/app/testing/fixtures";
import { confirmedFromBoard, reviewBeforeConfirming } from "../quotes";
import { CLOSE_DATE_INFO, COLLECTIONS_INFO, editNeedsStageChange, planStageChange } from "./stageChange";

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
    lead("ready", { value: 900, travelDate: "2026-05-02" }),
    lead("lost", { stage: "perdido", value: 900, travelDate: "2026-05-02" }),
  ],
  salidas: [salida("s1", { returnDate: "2026-03-11" })],
  pagos: [payment("paid-tomorrow", 100), payment("paid-today", 100), payment("paid-nodate", 100), payment("part-paid", 60)],
});
const ctx = (role: string, today = "2026-03-10") => ({ role, today, userName: "Gerencia" });

/** The outcome as data: the lead fields an update or save changes, the trip file, the toast. */
function described(before: AgencySnapshot, leadId: string, outcome: AreaOutcome) {
  const { update, save, ...rest } = outcome;
  const after = save ?? (update ? update(before) : undefined);
  if (!after) return rest;
  const was = before.leads.find((l) => l.id === leadId) as unknown as Record<string, unknown>;
  const now = after.leads.find((l) => l.id === leadId) as unknown as Record<string, unknown>;
  const changed = Object.fromEntries(Object.keys(now).filter((k) => JSON.stringify(now[k]) !== JSON.stringify(was[k])).map((k) => [k, now[k]]));
  return { ...rest, [save ? "saved" : "updated"]: changed };
}

const plan = (id: string, target: string, role: string, today?: string) => described(snapshot, id, planStageChange(snapshot, id, target, ctx(role, today)));
const collections = (leadId: string, tab: string) => ({ openTrip: { leadId, tab }, toast: { tone: "info", text: COLLECTIONS_INFO } });

describe("planStageChange", () => {
  it.each([
    ["missing", "seguimiento", "admin", {}],
    ["new", "seguimiento", "ventas", { updated: { stage: "seguimiento" } }],
    ["new", "perdido", "ventas", { updated: { stage: "perdido" } }],
    ["new", "cotizacion_enviada", "ventas", { updated: { stage: "cotizacion_enviada" } }],
    ["quoted", "cotizacion_enviada", "ventas", { openTrip: { leadId: "quoted", tab: "Notificaciones" } }],
    ["new", "pago_completado", "admin", collections("new", "Plan")],
    ["booked", "pago_completado", "admin", collections("booked", "Cobros y facturas")],
    ["booked", "pago_completado", "ventas", collections("booked", "Plan")],
    ["booked", "nuevo", "admin", collections("booked", "Cobros y facturas")],
    ["paid-tomorrow", "tour_finalizado", "admin", { toast: { tone: "info", text: CLOSE_DATE_INFO } }],
    ["paid-nodate", "tour_finalizado", "admin", { toast: { tone: "info", text: CLOSE_DATE_INFO } }],
    ["paid-today", "tour_finalizado", "admin", { updated: { stage: "tour_finalizado", finishedOn: "2026-03-10" } }],
    ["part-paid", "tour_finalizado", "admin", collections("part-paid", "Cobros y facturas")],
  ])("%s → %s as %s", (id, target, role, outcome) => {
    expect(plan(id, target, role)).toEqual(outcome);
  });

  it("takes the departure's return date before the travel date", () => {
    expect(plan("paid-tomorrow", "tour_finalizado", "admin", "2026-03-11")).toEqual({ updated: { stage: "tour_finalizado", finishedOn: "2026-03-11" } });
  });

  it.each([
    ["new", "ganado"],
    ["new", "Nuevo Lead"],
    ["new", ""],
    ["new", "NUEVO"],
    ["booked", "contactado"],
    ["paid-today", "toString"],
  ])("changes nothing for %s moved to the unknown stage %j", (id, target) => {
    expect(planStageChange(snapshot, id, target, ctx("admin"))).toEqual({});
  });

  it("confirms a priced and dated lead from the board, and sends the others to review", () => {
    const confirmed = planStageChange(snapshot, "ready", "reserva_confirmada", ctx("ventas"));
    expect(confirmed.openTrip).toEqual({ leadId: "ready" });
    expect(confirmed.toast).toEqual({ tone: "success", text: confirmedFromBoard });
    const saved = confirmed.save!;
    const booked = saved.leads.find((l) => l.id === "ready")!;
    expect(booked.stage).toBe("reserva_confirmada");
    expect(saved.salidas.map((s) => s.id)).toContain(booked.salidaId);
    expect(booked.interactions[0]).toMatchObject({ type: "nota", createdBy: "Gerencia" });

    for (const id of ["new", "quoted"]) {
      expect(plan(id, "reserva_confirmada", "ventas")).toEqual({ openTrip: { leadId: id }, toast: { tone: "info", text: reviewBeforeConfirming } });
    }
    expect(plan("lost", "reserva_confirmada", "ventas")).toEqual({});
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
