import { describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { lead } from "../core/app/testing/fixtures";
import { alertLabel, dayAlerts, dayCounters, isFollowUpOverdue, paymentReceivedLead } from "./followUps";

// Every instant below is Lima wall time (UTC−5), the zone the tests run in.
const lima = (wall: string) => new Date(wall + "-05:00");

describe("isFollowUpOverdue", () => {
  it.each<[string, string | undefined, string, string, boolean]>([
    ["a plain date, in the morning of that day", "2026-03-10", "nuevo", "2026-03-10T09:00:00", false],
    ["a plain date, after noon of that day", "2026-03-10", "seguimiento", "2026-03-10T12:30:00", false],
    ["a plain date, one second before the end of that day", "2026-03-10", "nuevo", "2026-03-10T23:59:58", false],
    ["a plain date, at 23:59:59 of that day", "2026-03-10", "nuevo", "2026-03-10T23:59:59", true],
    ["a plain date, the day after", "2026-03-10", "cotizacion_enviada", "2026-03-11T00:00:01", true],
    ["an instant, a second before it", "2026-03-10T15:00:00.000Z", "nuevo", "2026-03-10T09:59:59", false],
    ["an instant, at it", "2026-03-10T15:00:00.000Z", "nuevo", "2026-03-10T10:00:00", true],
    ["a booked lead (still open)", "2026-03-01", "reserva_confirmada", "2026-03-10T10:00:00", true],
    ["a paid lead", "2026-03-01", "pago_completado", "2026-03-10T10:00:00", false],
    ["a lost lead", "2026-03-01", "perdido", "2026-03-10T10:00:00", false],
    ["an unreadable date", "mañana", "nuevo", "2030-01-01T00:00:00", false],
    ["no date", undefined, "nuevo", "2030-01-01T00:00:00", false],
  ])("%s", (_, nextFollowUp, stage, now, overdue) => {
    expect(isFollowUpOverdue({ stage: stage as LeadRecord["stage"], nextFollowUp }, lima(now))).toBe(overdue);
  });
});

describe("alertLabel", () => {
  const created = "2026-03-10T08:00:00.000Z"; // 03:00 in Lima
  it.each<[string, Partial<LeadRecord>, string, string | undefined]>([
    ["a lead created a moment ago, contact logged at creation", { lastContact: created }, "2026-03-10T03:01:00", "Nuevo"],
    ["3 hours later", { lastContact: created }, "2026-03-10T06:00:00", "Sin contactar"],
    ["25 hours later", {}, "2026-03-11T04:00:00", "Urgente +24h"],
    ["without a readable creation", { createdAt: "" }, "2026-03-11T04:00:00", "Nuevo"],
    ["contacted, follow-up overdue", { lastContact: "2026-03-10T09:00:00.000Z", nextFollowUp: "2026-03-09" }, "2026-03-10T10:00:00", "Seguimiento vencido"],
    ["booked and waiting for payment", { stage: "reserva_confirmada", lastContact: "2026-03-10T09:00:00.000Z" }, "2026-03-10T10:00:00", "Por cobrar"],
    ["contacted, nothing due", { stage: "seguimiento", nextFollowUp: "2026-03-20" }, "2026-03-10T10:00:00", undefined],
  ])("%s → %j", (_, fields, now, label) => {
    expect(alertLabel(lead("l", { createdAt: created, ...fields }), lima(now))).toBe(label);
  });
});

describe("dayAlerts", () => {
  const now = lima("2026-03-10T13:00:00");
  const contacted = "2026-03-01T15:00:00.000Z";
  const leads = [
    lead("late-new", { createdAt: "2026-03-09T15:00:00.000Z" }),
    lead("new-and-overdue", { createdAt: "2026-03-08T15:00:00.000Z", nextFollowUp: "2026-03-01" }), // listed once, as new
    lead("due-today", { stage: "seguimiento", lastContact: contacted, nextFollowUp: "2026-03-10" }), // not before 23:59:59
    lead("due-b", { stage: "seguimiento", lastContact: contacted, nextFollowUp: "2026-03-09" }),
    lead("due-a", { stage: "cotizacion_enviada", lastContact: contacted, nextFollowUp: "2026-03-05" }),
    lead("booked", { stage: "reserva_confirmada", lastContact: contacted }),
    lead("booked-overdue", { stage: "reserva_confirmada", lastContact: contacted, nextFollowUp: "2026-03-02" }),
    lead("called-9", { stage: "seguimiento", lastContact: "2026-03-10T14:00:00.000Z", nextFollowUp: "2026-03-12" }),
    lead("called-12", { stage: "cotizacion_enviada", lastContact: "2026-03-10T17:00:00.000Z", nextFollowUp: "2026-03-12" }),
    lead("called-yesterday", { stage: "seguimiento", lastContact: "2026-03-10T04:00:00.000Z", nextFollowUp: "2026-03-12" }), // 23:00 on the 9th in Lima
    lead("lost", { stage: "perdido", createdAt: "2026-03-09T15:00:00.000Z" }),
    lead("finished", { stage: "tour_finalizado", nextFollowUp: "2026-03-01" }),
    lead("paid", { stage: "pago_completado", lastContact: "2026-03-10T17:00:00.000Z" }),
  ];

  it("puts each lead in the first group that takes it, each group in its order", () => {
    const groups = dayAlerts(leads, now);
    expect(groups.map((g) => [g.id, g.title, g.leads.map((l) => l.id)])).toEqual([
      ["sin_contactar", "Sin contactar", ["new-and-overdue", "late-new"]],
      ["seguimiento_vencido", "Seguimientos vencidos", ["booked-overdue", "due-a", "due-b"]],
      ["por_cobrar", "Por cobrar", ["booked"]],
      ["activos_hoy", "Ya contactados hoy", ["called-12", "called-9"]],
    ]);
    expect(dayCounters(groups)).toEqual({ todo: 6, uncontacted: 2, overdue: 3, toCollect: 1 });
  });

  it("counts a follow-up of today's date as overdue only from 23:59:59", () => {
    const overdue = (wall: string) => dayAlerts(leads, lima(wall))[1].leads.map((l) => l.id).includes("due-today");
    expect([overdue("2026-03-10T11:59:59"), overdue("2026-03-10T12:00:01"), overdue("2026-03-10T23:59:58"), overdue("2026-03-10T23:59:59")]).toEqual([false, false, false, true]);
  });
});

describe("paymentReceivedLead", () => {
  it("marks the lead paid and contacted at the same instant", () => {
    const at = lima("2026-03-10T16:20:00");
    expect(paymentReceivedLead(lead("b", { stage: "reserva_confirmada" }), at)).toMatchObject({
      stage: "pago_completado",
      paymentReceivedAt: at.toISOString(),
      lastContact: at.toISOString(),
    });
  });
});
