import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { NOTICE_INVALID, NOTICE_NOT_DELIVERABLE, NO_BALANCE } from "./noticeActions";
import { version } from "./testing/fixtures";
import { applyTripAction } from "./tripActions";
import { pendingNotices } from "./tripNotices";
import type { TripNotice, WhatsAppConsent } from "./types";

// Wednesday 16 December 2026, 10:00 in Lima.
const NOW = "2026-12-16T15:00:00.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const quoted = (fields: Partial<LeadRecord> = {}) =>
  lead("a", { stage: "nuevo", phone: "987654321", value: 1000, trip: { quotes: [version({ valid: "2027-01-10" })], notices: [] }, ...fields });
const notice = (fields: Partial<TripNotice> = {}): TripNotice => ({ kind: "Cotización", channel: "WhatsApp", date: "2026-12-16", text: "Hola", revision: 1, ...fields });
const consent: WhatsAppConsent = { phone: "51987654321", source: "En oficina", enabled: "2026-12-10", follow: true, survey: false, history: [] };

const after = (result: ReturnType<typeof applyTripAction>) => {
  if ("error" in result) throw new Error(result.error);
  return result.snapshot.leads[0];
};

describe("saving a notice", () => {
  it("appends it pending, creating the trip file when needed, with its note", () => {
    const saved = after(applyTripAction(snapshotWith({ leads: [lead("a")] }), "a", "ventas", "Sofía", { kind: "notice", notice: notice({ kind: "Personalizado", revision: 0, date: "2026-12-18" }) }));
    expect(saved.trip).toEqual({ quotes: [], notices: [notice({ kind: "Personalizado", revision: 0, date: "2026-12-18" })] });
    expect(saved.interactions[0]).toMatchObject({ notes: "Aviso pendiente · Personalizado · 18/12/2026", createdBy: "Sofía" });
    expect(pendingNotices([saved])).toHaveLength(1);
  });

  it.each([
    ["a blank text", { text: "   " }],
    ["a text over 4 500 characters", { text: "x".repeat(4501) }],
    ["a date before today", { date: "2026-12-15" }],
    ["a date that does not exist", { date: "2026-02-30" }],
    ["another version's number", { revision: 0 }],
    ["an unknown channel", { channel: "SMS" as TripNotice["channel"] }],
  ])("refuses %s", (_name, fields) => {
    expect(applyTripAction(snapshotWith({ leads: [quoted()] }), "a", "ventas", "Sofía", { kind: "notice", notice: notice(fields) })).toEqual({ error: NOTICE_INVALID });
  });

  it("takes 4 500 characters", () => {
    expect("snapshot" in applyTripAction(snapshotWith({ leads: [quoted()] }), "a", "ventas", "Sofía", { kind: "notice", notice: notice({ text: "x".repeat(4500) }) })).toBe(true);
  });

  it("refuses a balance notice on a trip without balance, and takes it while something is owed", () => {
    const booked = quoted({ stage: "reserva_confirmada" });
    const balance = { kind: "notice", notice: notice({ kind: "Saldo" }) };
    expect(applyTripAction(snapshotWith({ leads: [booked], pagos: [payment("a", 1000)] }), "a", "finanzas", "Fina", balance)).toEqual({ error: NO_BALANCE });
    expect(applyTripAction(snapshotWith({ leads: [quoted()] }), "a", "ventas", "Sofía", balance)).toEqual({ error: NO_BALANCE });
    expect("snapshot" in applyTripAction(snapshotWith({ leads: [booked], pagos: [payment("a", 999.99)] }), "a", "finanzas", "Fina", balance)).toBe(true);
  });
});

describe("registering a delivery", () => {
  it("a quote notice sends the quote: stage, follow-up in two days, the version to follow up with consent", () => {
    const l = quoted({ whatsapp: consent, trip: { quotes: [version({ valid: "2027-01-10" })], notices: [notice()] } });
    const delivered = after(applyTripAction(snapshotWith({ leads: [l] }), "a", "ventas", "Sofía", { kind: "done", index: 0 }));
    expect(delivered).toMatchObject({ stage: "cotizacion_enviada", nextFollowUp: "2026-12-18", followRevision: 1, lastContact: NOW });
    expect(delivered.trip!.notices[0].done).toBe(NOW);
    expect(delivered.interactions[0].notes).toBe("Entrega registrada por el asesor · WhatsApp · Cotización");
    const withoutConsent = after(applyTripAction(snapshotWith({ leads: [{ ...l, whatsapp: undefined, followRevision: 1 }] }), "a", "ventas", "Sofía", { kind: "done", index: 0 }));
    expect(withoutConsent.followRevision).toBeUndefined();
  });

  it("a follow-up notice clears the version to follow up; other kinds leave the stage", () => {
    const l = quoted({ stage: "seguimiento", followRevision: 1, trip: { quotes: [version()], notices: [notice({ kind: "Seguimiento" })] } });
    const delivered = after(applyTripAction(snapshotWith({ leads: [l] }), "a", "ventas", "Sofía", { kind: "done", index: 0 }));
    expect(delivered.stage).toBe("seguimiento");
    expect(delivered.followRevision).toBeUndefined();
  });

  it.each([
    ["delivered", notice({ done: "2026-12-15T10:00:00.000Z" }), {}],
    ["archived", notice({ kind: "Saldo", archived: true }), {}],
    ["of an older version", notice({ revision: 1 }), { quotes: [version(), version()] }],
    ["a quote notice of a booked trip", notice(), { stage: "reserva_confirmada" as const }],
  ])("refuses a notice %s", (_name, n, fields) => {
    const { quotes, ...rest } = fields as { quotes?: ReturnType<typeof version>[] };
    const l = quoted({ ...rest, trip: { quotes: quotes ?? [version()], notices: [n] } });
    const snapshot = snapshotWith({ leads: [l] });
    expect(applyTripAction(snapshot, "a", "admin", "Ana", { kind: "done", index: 0 })).toEqual({ error: NOTICE_NOT_DELIVERABLE });
  });

  it("refuses an index that names no notice", () => {
    const snapshot = snapshotWith({ leads: [quoted({ trip: { quotes: [version()], notices: [notice()] } })] });
    for (const index of [1, -1, 0.5, "0"]) expect(applyTripAction(snapshot, "a", "admin", "Ana", { kind: "done", index })).toEqual({ error: NOTICE_NOT_DELIVERABLE });
  });
});
