import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { version } from "./testing/fixtures";
import { applyTripAction } from "./tripActions";
import { tripFileExtras } from "./tripFileExtras";
import { TRIP_TOOL_UNAVAILABLE } from "./tripMessages";
import type { WhatsAppConsent } from "./types";
import { consentInForce, normaliseWhatsAppNumber, scheduledNotices, simulateNotices } from "./whatsapp";
import { CONSENT_REFUSED } from "./whatsappActions";

// Wednesday 16 December 2026, 10:00 in Lima.
beforeEach(() => setClock("2026-12-16T15:00:00.000Z"));
afterEach(() => setClock(null));

const TODAY = "2026-12-16";
const consent = (fields: Partial<WhatsAppConsent> = {}): WhatsAppConsent => ({
  phone: "51987654321", source: "En oficina", enabled: TODAY, follow: false, survey: false, history: [], ...fields,
});
const bookedLead = (fields: Partial<LeadRecord> = {}) =>
  lead("a", { stage: "reserva_confirmada", phone: "987 654 321", travelDate: "2026-12-26", value: 1000, currency: "USD", ...fields });

const after = (result: ReturnType<typeof applyTripAction>, id = "a") => {
  if ("error" in result) throw new Error(result.error);
  return result.snapshot.leads.find((l) => l.id === id)!;
};

describe("normaliseWhatsAppNumber", () => {
  it.each([
    ["987 654 321", "51987654321"],
    ["+51 987-654-321", "51987654321"],
    ["(1) 212.555.0100", "12125550100"],
    ["087654321", ""],
    ["98765432", ""],
    ["887654321", ""],
    ["0123456789", ""],
    ["9876543210123456", ""],
    ["98765 4321 ext", ""],
    ["51+987654321", ""],
    ["", ""],
  ])("%s → %s", (text, expected) => expect(normaliseWhatsAppNumber(text)).toBe(expected));
});

describe("scheduledNotices", () => {
  it("plans the reservation today, the balance three days and the reminder one day before travel", () => {
    const jobs = scheduledNotices(bookedLead({ whatsapp: consent() }), 40_000, TODAY);
    expect(jobs).toEqual([
      { key: "reserva", event: "reserva", date: TODAY, state: "Para hoy" },
      { key: "saldo", event: "saldo", date: "2026-12-23", amount: 60_000, state: "Programado" },
      { key: "salida", event: "salida", date: "2026-12-25", state: "Programado" },
    ]);
  });

  it("skips the balance when nothing is due, handled keys, and dates before the consent", () => {
    const handled = consent({ enabled: "2026-12-24", history: [{ key: "reserva", event: "reserva", date: "2026-12-24", state: "Simulado" }] });
    expect(scheduledNotices(bookedLead({ whatsapp: handled }), 100_000, TODAY).map((j) => [j.key, j.state])).toEqual([
      ["reserva", "Simulado"],
      ["salida", "Programado"],
    ]);
  });

  it("marks past candidates as overdue", () => {
    const jobs = scheduledNotices(bookedLead({ travelDate: "2026-12-17", whatsapp: consent({ enabled: "2026-12-01" }) }), 0, TODAY);
    expect(jobs.map((j) => [j.event, j.date, j.state])).toEqual([
      ["reserva", "2026-12-01", "Vencido"],
      ["saldo", "2026-12-14", "Vencido"],
      ["salida", TODAY, "Para hoy"],
    ]);
  });

  it("is empty without a consent in force or for a lost lead", () => {
    expect(scheduledNotices(bookedLead(), 0, TODAY)).toEqual([]);
    expect(scheduledNotices(bookedLead({ phone: "912 345 678", whatsapp: consent() }), 0, TODAY)).toEqual([]);
    expect(scheduledNotices(bookedLead({ stage: "perdido", whatsapp: consent() }), 0, TODAY)).toEqual([]);
  });

  it("asks for the survey the day after a finished trip, unless reviewed or not authorised", () => {
    const finished = bookedLead({ stage: "tour_finalizado", finishedOn: "2026-12-20", whatsapp: consent({ survey: true }) });
    expect(scheduledNotices(finished, 0, TODAY)).toEqual([{ key: "encuesta", event: "encuesta", date: "2026-12-21", state: "Programado" }]);
    expect(scheduledNotices({ ...finished, review: 5 }, 0, TODAY)).toEqual([]);
    expect(scheduledNotices({ ...finished, whatsapp: consent() }, 0, TODAY)).toEqual([]);
  });

  describe("the proposal follow-up of a lead not yet booked", () => {
    const quoted = (fields: Partial<LeadRecord> = {}) =>
      lead("q", {
        stage: "cotizacion_enviada",
        phone: "987654321",
        followRevision: 1,
        nextFollowUp: "2026-12-18",
        trip: { quotes: [version({ valid: "2026-12-20" })], notices: [] },
        whatsapp: consent({ follow: true }),
        ...fields,
      });
    it.each([
      ["authorised and due before the version's validity", {}, [["seguimiento-1", "2026-12-18"]]],
      ["on the last valid day", { nextFollowUp: "2026-12-20" }, [["seguimiento-1", "2026-12-20"]]],
      ["after the validity", { nextFollowUp: "2026-12-21" }, []],
      ["follow-up not authorised", { whatsapp: consent() }, []],
      ["for an older version", { followRevision: 0 }, []],
      ["stage still new", { stage: "nuevo" as const }, []],
      ["no follow-up date", { nextFollowUp: undefined }, []],
    ])("%s", (_name, fields, expected) => {
      expect(scheduledNotices(quoted(fields), 0, TODAY).map((j) => [j.key, j.date])).toEqual(expected);
    });
  });
});

describe("simulateNotices", () => {
  it("records what is due today as simulated and leaves overdue and later ones out", () => {
    const l = bookedLead({ travelDate: "2026-12-17", whatsapp: consent({ enabled: "2026-12-01" }) });
    const simulated = simulateNotices(snapshotWith({ leads: [l] }), l, TODAY);
    expect(simulated.whatsapp!.history).toEqual([{ key: "salida", event: "salida", date: TODAY, state: "Simulado" }]);
    const lostLead = { ...l, stage: "perdido" as const };
    expect(simulateNotices(snapshotWith({ leads: [lostLead] }), lostLead, TODAY)).toBe(lostLead);
  });
});

describe("WhatsApp trip actions", () => {
  it("authorising today for a booked trip that owes a balance records the reservation and schedules the rest", () => {
    const snapshot = snapshotWith({ leads: [bookedLead()], pagos: [payment("a", 400)] });
    const authorised = after(applyTripAction(snapshot, "a", "ventas", "Sofía", { kind: "waConsent", source: "En oficina", phone: "51987654321", follow: true, survey: true }));
    expect(authorised.whatsapp).toMatchObject({ phone: "51987654321", enabled: TODAY, follow: false, survey: true });
    expect(authorised.whatsapp!.history).toEqual([{ key: "reserva", event: "reserva", date: TODAY, state: "Simulado" }]);
    expect(authorised.interactions[0]).toMatchObject({ type: "nota", notes: "Simulación WhatsApp · En oficina", createdBy: "Sofía" });
    const extras = tripFileExtras({ ...snapshot, leads: [authorised] }, authorised, "ventas", TODAY);
    expect(extras.jobs.map((j) => [j.event, j.date, j.amount, j.state])).toEqual([
      ["reserva", TODAY, undefined, "Simulado"],
      ["saldo", "2026-12-23", 60_000, "Programado"],
      ["salida", "2026-12-25", undefined, "Programado"],
    ]);
    expect(tripFileExtras({ ...snapshot, leads: [authorised] }, authorised, "finanzas", TODAY)).toMatchObject({ jobs: [], subscription: undefined });
  });

  it.each([
    ["an empty phone", { phone: "" }],
    ["another phone than the lead's", { phone: "51912345678" }],
    ["an unknown source", { source: "Correo" }],
  ])("refuses a consent with %s", (_name, fields) => {
    const snapshot = snapshotWith({ leads: [bookedLead()] });
    expect(applyTripAction(snapshot, "a", "admin", "Ana", { kind: "waConsent", source: "Formulario", phone: "51987654321", follow: false, survey: false, ...fields })).toEqual({ error: CONSENT_REFUSED });
  });

  it("refuses a second consent for the same phone but renews one made for an old phone", () => {
    const action = { kind: "waConsent", source: "Formulario", phone: "51987654321", follow: false, survey: false };
    expect(applyTripAction(snapshotWith({ leads: [bookedLead({ whatsapp: consent() })] }), "a", "admin", "Ana", action)).toEqual({ error: CONSENT_REFUSED });
    const renewed = after(applyTripAction(snapshotWith({ leads: [bookedLead({ whatsapp: consent({ phone: "51912345678" }) })] }), "a", "admin", "Ana", action));
    expect(renewed.whatsapp).toMatchObject({ phone: "51987654321", source: "Formulario" });
  });

  it("a changed phone makes the consent ineffective: no subscription and an empty schedule", () => {
    const changed = bookedLead({ phone: "912 345 678", whatsapp: consent() });
    expect(consentInForce(changed)).toBeUndefined();
    expect(tripFileExtras(snapshotWith({ leads: [changed] }), changed, "ventas", TODAY)).toMatchObject({ subscription: undefined, jobs: [] });
  });

  it("stops, and simulates only with a consent", () => {
    const snapshot = snapshotWith({ leads: [bookedLead({ whatsapp: consent() })] });
    const stopped = after(applyTripAction(snapshot, "a", "ventas", "Sofía", { kind: "waStop" }));
    expect(stopped.whatsapp).toBeUndefined();
    expect(stopped.interactions[0].notes).toBe("Simulación detenida");
    expect(applyTripAction({ ...snapshot, leads: [stopped] }, "a", "ventas", "Sofía", { kind: "waSimulate" })).toEqual({ error: TRIP_TOOL_UNAVAILABLE });
    const simulated = after(applyTripAction(snapshot, "a", "ventas", "Sofía", { kind: "waSimulate" }));
    expect(simulated.whatsapp!.history.map((j) => j.key)).toEqual(["reserva"]);
    expect(simulated.interactions[0].notes).toBe("Revisión de avisos simulados");
  });
});
