// The trip actions of the WhatsApp tab: authorise the automatic notices, stop them, and record
// today's due ones as simulated.
import type { AgencySnapshot } from "../core";
import { isBooked, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import type { TripAction, TripActor } from "./tripActionTypes";
import { replaceLead, withTripNote } from "./tripNotes";
import type { WhatsAppConsentSource } from "./types";
import { CONSENT_SOURCES, normaliseWhatsAppNumber, simulateNotices } from "./whatsapp";

export const CONSENT_REFUSED = "Verifica el número y el origen de la autorización.";

export function applyConsent(snapshot: AgencySnapshot, action: TripAction, { lead, userName }: TripActor): CommandResult {
  const phone = typeof action.phone === "string" ? action.phone : "";
  const source = action.source as WhatsAppConsentSource;
  const leadPhone = normaliseWhatsAppNumber(lead.phone);
  if (!phone || phone !== leadPhone || !CONSENT_SOURCES.includes(source) || lead.whatsapp?.phone === phone) return { error: CONSENT_REFUSED };
  const consenting = {
    ...lead,
    whatsapp: { phone, source, enabled: todayLima(), follow: action.follow === true && !isBooked(lead), survey: action.survey === true, history: [] },
  };
  delete consenting.followRevision;
  const simulated = simulateNotices(snapshot, consenting);
  return { snapshot: replaceLead(snapshot, withTripNote(simulated, `Simulación WhatsApp · ${source}`, userName)) };
}

export function applyStop(snapshot: AgencySnapshot, _action: TripAction, { lead, userName }: TripActor): CommandResult {
  const stopped = { ...lead };
  delete stopped.whatsapp;
  return { snapshot: replaceLead(snapshot, withTripNote(stopped, "Simulación detenida", userName)) };
}

export function applySimulate(snapshot: AgencySnapshot, _action: TripAction, { lead, userName }: TripActor): CommandResult {
  return { snapshot: replaceLead(snapshot, withTripNote(simulateNotices(snapshot, lead), "Revisión de avisos simulados", userName)) };
}
