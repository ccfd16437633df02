// The prefilled message of each notice kind, and the WhatsApp or e-mail link that opens it on
// the user's device.
import type { LeadRecord } from "../core";
import { fieldText, fileReference, formatDate, formatMoneyCents } from "../core";
import { whatsAppChatBase } from "../core";
import { itemDateLabel, quoteDateRange } from "./documentTexts";
import { quoteTotalCents, sortedItems } from "./quoteValues";
import type { QuoteVersion, TripNotice, TripNoticeKind } from "./types";

const people = (n: number) => `${n} ${n === 1 ? "persona" : "personas"}`;

function summary(version: QuoteVersion): string {
  return `${version.title} · ${quoteDateRange(version)} · ${people(version.people)}`;
}

function dayLines(version: QuoteVersion): string {
  return sortedItems(version)
    .map((item) => `Día ${item.day} · ${itemDateLabel(version, item)} · ${item.title}` + (item.detail ? "\n" + item.detail : ""))
    .join("\n");
}

function conditions(version: QuoteVersion): string {
  return [version.includes && `Incluye ${version.includes}`, version.excludes && `No incluye ${version.excludes}`, version.terms]
    .filter((text) => !!text)
    .join("\n");
}

/** The message of a notice of this kind: the greeting, then the kind's own text. */
export function noticeText(
  lead: Pick<LeadRecord, "name" | "currency">,
  version: QuoteVersion,
  kind: TripNoticeKind,
  balanceCents: number,
  agency: string,
): string {
  const greeting = `Hola, ${lead.name}. Te escribe ${agency}.\n`;
  switch (kind) {
    case "Cotización":
      return (
        greeting +
        `Esta es tu propuesta para ${summary(version)}\n\n${dayLines(version)}\n\n${conditions(version)}\n` +
        `Total del grupo ${formatMoneyCents(quoteTotalCents(version), version.currency)}. Válida hasta el ${formatDate(version.valid)}.\n` +
        "¿Te gustaría ajustar algo del plan?"
      );
    case "Itinerario":
      return greeting + `Tu itinerario para ${summary(version)}\n\n${dayLines(version)}\n\n${conditions(version)}`;
    case "Seguimiento":
      return greeting + `¿Pudiste revisar la propuesta para ${version.title}? Podemos ajustar fechas, alojamiento o actividades.`;
    case "Reserva":
      return greeting + `Registramos tu reserva en la agencia para ${summary(version)}. Te avisaremos al confirmar cada servicio con los proveedores.`;
    case "Saldo":
      return (
        greeting +
        `El saldo pendiente de tu viaje a ${version.title} es ${formatMoneyCents(balanceCents, lead.currency || version.currency)}. ` +
        "Si ya abonaste, envíanos la referencia para verificarlo."
      );
    case "Salida":
      return greeting + `Te recordamos que tu viaje a ${version.title} comienza el ${formatDate(version.start)}. Revisa tu itinerario y avísanos si tienes alguna consulta.`;
    case "Personalizado":
      return greeting;
  }
}

const mailShape = /^[A-Za-z0-9_.+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/;

/** The phone's digits as WhatsApp dials them: a Peruvian mobile (9 digits from 9) gets 51 first. */
function chatDigits(phone: unknown): string {
  const digits = fieldText(phone).replace(/\D/g, "");
  return digits.length === 9 && digits.startsWith("9") ? "51" + digits : digits;
}

/**
 * The link that opens the notice's text for its channel: WhatsApp's click-to-chat for a number
 * of 8 to 15 digits that does not begin with 0, a mailto: link for a well-formed e-mail; the
 * empty text otherwise, and always for notices handed over at the office.
 */
export function noticeLink(lead: Pick<LeadRecord, "id" | "phone" | "email">, notice: Pick<TripNotice, "kind" | "channel" | "text">): string {
  if (notice.channel === "WhatsApp") {
    const digits = chatDigits(lead.phone);
    if (digits.length < 8 || digits.length > 15 || digits.startsWith("0")) return "";
    return `${whatsAppChatBase}${digits}?text=${encodeURIComponent(notice.text)}`;
  }
  if (notice.channel === "Correo") {
    const email = fieldText(lead.email).trim();
    if (!mailShape.test(email)) return "";
    const subject = encodeURIComponent(`${notice.kind} · ${fileReference(lead)}`);
    return `mailto:${email}?subject=${subject}&body=${encodeURIComponent(notice.text)}`;
  }
  return "";
}
