// Automatic WhatsApp notices, simulated: the traveller's consent, the notices due from the
// lead's state, and the history of those already handled. Nothing is ever sent from here.
import type { AgencySnapshot, DateText, LeadRecord } from "../core";
import { addDays, compareText, isBooked, latestQuote, todayLima, unitsToCents } from "../core";
import { paidCents } from "./payments";
import { versionCount } from "./tripNotices";
import type { NoticeEvent, NoticeJob, WhatsAppConsent, WhatsAppConsentSource } from "./types";

export const CONSENT_SOURCES: readonly WhatsAppConsentSource[] = ["En oficina", "Formulario", "Chat del cliente"];

export const NOTICE_EVENT_LABELS: Readonly<Record<NoticeEvent, string>> = {
  reserva: "Confirmación de reserva",
  abono: "Registro de abono",
  saldo: "Saldo pendiente",
  salida: "Recordatorio de salida",
  seguimiento: "Seguimiento de propuesta",
  encuesta: "Encuesta del viaje",
};

/**
 * A phone as international digits for WhatsApp: a Peruvian mobile (nine digits starting with 9)
 * gets the prefix 51; 10 to 15 digits not starting with 0 stay as they are; anything else, or
 * text other than an optional "+" then digits, spaces, parentheses, hyphens and dots, gives "".
 */
export function normaliseWhatsAppNumber(text: unknown): string {
  const trimmed = typeof text === "string" ? text.trim() : "";
  if (!/^\+?[\d\s().-]+$/.test(trimmed)) return "";
  const digits = trimmed.replace(/\D/g, "");
  if (digits.length === 9 && digits.startsWith("9")) return "51" + digits;
  if (digits.length >= 10 && digits.length <= 15 && !digits.startsWith("0")) return digits;
  return "";
}

/** The lead's consent while it is for the lead's present phone; undefined otherwise. */
export function consentInForce(lead: Pick<LeadRecord, "whatsapp" | "phone">): WhatsAppConsent | undefined {
  const consent = lead.whatsapp;
  if (!consent || typeof consent !== "object") return undefined;
  const phone = normaliseWhatsAppNumber(lead.phone);
  return phone && consent.phone === phone ? consent : undefined;
}

const day = (value: string | undefined) => (typeof value === "string" ? value.slice(0, 10) : "");

/**
 * The automatic notices of a lead: the history, then the candidates its state makes due that
 * are not in the history and not before the consent's start, each marked "Vencido", "Para hoy"
 * or "Programado" against `today`; ordered by date.
 */
export function scheduledNotices(lead: LeadRecord, collectedCents: number, today: DateText = todayLima()): NoticeJob[] {
  const consent = consentInForce(lead);
  if (!consent || lead.stage === "perdido") return [];
  const history = Array.isArray(consent.history) ? consent.history : [];
  const handled = new Set(history.map((job) => job.key));
  const due = unitsToCents(Number(lead.value) || 0) - collectedCents;
  const added: NoticeJob[] = [];
  const add = (event: NoticeEvent, date: DateText, amount?: number) => {
    const key = event === "seguimiento" ? `seguimiento-${lead.followRevision}` : event;
    if (date < consent.enabled || handled.has(key)) return;
    const state = date < today ? "Vencido" : date === today ? "Para hoy" : "Programado";
    added.push(amount === undefined ? { key, event, date, state } : { key, event, date, amount, state });
  };

  if (isBooked(lead)) {
    if (lead.stage === "tour_finalizado") {
      if (consent.survey && lead.finishedOn && lead.review === undefined) add("encuesta", addDays(lead.finishedOn, 1));
    } else if (lead.travelDate) {
      add("reserva", consent.enabled);
      if (due > 0) add("saldo", addDays(lead.travelDate, -3), due);
      add("salida", addDays(lead.travelDate, -1));
    }
  } else {
    const latest = latestQuote(lead);
    const versions = versionCount(lead);
    const next = day(lead.nextFollowUp);
    if (
      consent.follow &&
      latest &&
      lead.followRevision === versions &&
      (lead.stage === "cotizacion_enviada" || lead.stage === "seguimiento") &&
      next &&
      next <= latest.valid
    ) {
      add("seguimiento", next);
    }
  }
  // Array sort is stable: the history stays ahead of candidates of the same date.
  return [...history, ...added].sort((a, b) => compareText(a.date, b.date));
}

/** The lead with today's due notices recorded as simulated (overdue ones are left showing). */
export function simulateNotices(snapshot: AgencySnapshot, lead: LeadRecord, today: DateText = todayLima()): LeadRecord {
  const consent = consentInForce(lead);
  if (!consent || lead.stage === "perdido") return lead;
  const history = scheduledNotices(lead, paidCents(lead, snapshot.pagos), today)
    .filter((job) => job.state === "Simulado" || job.state === "Para hoy")
    .map((job) => ({ ...job, state: "Simulado" as const }));
  return { ...lead, whatsapp: { ...consent, history } };
}
