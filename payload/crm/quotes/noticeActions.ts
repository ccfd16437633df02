// The trip actions of the notices tab: save a notice to deliver by hand, and register its
// delivery. Notices are only appended, so an index always names the same notice.
import type { AgencySnapshot, LeadRecord } from "../core";
import { addDays, formatDate, isBooked, isRealDate, nowIso, todayLima } from "../core";
import type { CommandResult } from "../core/app";
import { balanceCents } from "./payments";
import type { TripAction, TripActor } from "./tripActionTypes";
import { replaceLead, withTripNote } from "./tripNotes";
import type { TripNoticeChannel, TripNoticeKind, TripFile, TripNotice } from "./types";
import { isDeliverable, versionCount } from "./tripNotices";
import { consentInForce } from "./whatsapp";

export const NOTICE_KINDS: readonly TripNoticeKind[] = ["Cotización", "Itinerario", "Seguimiento", "Reserva", "Saldo", "Salida", "Personalizado"];
export const NOTICE_CHANNELS: readonly TripNoticeChannel[] = ["WhatsApp", "Correo", "Oficina"];
export const NOTICE_TEXT_MAX = 4500;

export const NO_BALANCE = "El cliente no tiene saldo pendiente.";
export const NOTICE_INVALID = "Revisa la fecha y el contenido del aviso.";
export const NOTICE_NOT_DELIVERABLE = "El aviso ya fue atendido o corresponde a otra versión.";

const noticesOf = (lead: LeadRecord) => (Array.isArray(lead.trip?.notices) ? lead.trip.notices : []);


function withTrip(lead: LeadRecord, notices: TripNotice[]): LeadRecord {
  const trip: TripFile = { quotes: Array.isArray(lead.trip?.quotes) ? lead.trip.quotes : [], ...(lead.trip ?? {}), notices };
  return { ...lead, trip };
}

export function applyNotice(snapshot: AgencySnapshot, action: TripAction, { lead, userName }: TripActor): CommandResult {
  const given = (action.notice ?? {}) as Partial<TripNotice>;
  if (given.kind === "Saldo" && !(isBooked(lead) && balanceCents(lead, snapshot.pagos) > 0)) return { error: NO_BALANCE };
  const text = typeof given.text === "string" ? given.text : "";
  if (
    !NOTICE_KINDS.includes(given.kind as TripNoticeKind) ||
    !NOTICE_CHANNELS.includes(given.channel as TripNoticeChannel) ||
    !text.trim() ||
    text.length > NOTICE_TEXT_MAX ||
    !isRealDate(given.date) ||
    given.date < todayLima() ||
    given.revision !== versionCount(lead)
  ) {
    return { error: NOTICE_INVALID };
  }
  const notice: TripNotice = { kind: given.kind!, channel: given.channel!, date: given.date, text, revision: given.revision };
  const noted = withTripNote(withTrip(lead, [...noticesOf(lead), notice]), `Aviso pendiente · ${notice.kind} · ${formatDate(notice.date)}`, userName);
  return { snapshot: replaceLead(snapshot, noted) };
}

export function applyDelivery(snapshot: AgencySnapshot, action: TripAction, { lead, userName }: TripActor): CommandResult {
  const notices = noticesOf(lead);
  const index = action.index;
  const notice = typeof index === "number" && Number.isInteger(index) ? notices[index] : undefined;
  if (!isDeliverable(lead, notice)) return { error: NOTICE_NOT_DELIVERABLE };
  const now = nowIso();
  let delivered = withTrip(lead, notices.map((n, i) => (i === index ? { ...n, done: now } : n)));
  if (notice.kind === "Cotización" && !isBooked(lead) && lead.stage !== "perdido") {
    delivered = { ...delivered, stage: "cotizacion_enviada", nextFollowUp: addDays(todayLima(), 2) };
    const consent = consentInForce(lead);
    if (consent?.follow) delivered.followRevision = versionCount(lead);
    else delete delivered.followRevision;
  }
  if (notice.kind === "Seguimiento") delete delivered.followRevision;
  delivered.lastContact = now;
  return { snapshot: replaceLead(snapshot, withTripNote(delivered, `Entrega registrada por el asesor · ${notice.channel} · ${notice.kind}`, userName, now)) };
}
