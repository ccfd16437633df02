// Ready-made customer messages (Spanish or English by the lead's language) and the contact e-mail.
import type { LeadRecord } from "../core";

export type TemplateKey = "hola-inicial" | "cotizacion" | "seguimiento" | "adelanto" | "confirmacion";

type TemplateLead = Pick<LeadRecord, "name" | "travelDate" | "value" | "currency" | "preferredLanguage">;

interface TemplateParts {
  name: string;
  trip: string;
  date: string;
  amount: string;
}

export interface MessageTemplate {
  key: TemplateKey;
  label: string;
  es: (p: TemplateParts) => string;
  en: (p: TemplateParts) => string;
}

const when = (prefix: string, date: string) => (date ? prefix + date : "");

export const MessageTemplates: readonly MessageTemplate[] = [
  {
    key: "hola-inicial",
    label: "Hola inicial",
    es: (p) => `Hola ${p.name}, recibimos tu solicitud sobre ${p.trip}. ¿Tienes unos minutos para conversar?`,
    en: (p) => `Hello ${p.name}, we received your request about ${p.trip}. Do you have a few minutes to chat?`,
  },
  {
    key: "cotizacion",
    label: "Envío de cotización",
    es: (p) => `Hola ${p.name}, aquí tienes la cotización de ${p.trip}${when(" para ", p.date)}. Cualquier ajuste me avisas.`,
    en: (p) => `Hello ${p.name}, here is the quote for ${p.trip}${when(" for ", p.date)}. Happy to adjust anything you need.`,
  },
  {
    key: "seguimiento",
    label: "Seguimiento",
    es: (p) => `Hola ${p.name}, te escribo para dar seguimiento a ${p.trip}. ¿Te gustaría que te reserve cupos?`,
    en: (p) => `Hello ${p.name}, just following up on ${p.trip}. Would you like me to reserve spots for you?`,
  },
  {
    key: "adelanto",
    label: "Pedido de adelanto",
    es: (p) => `Hola ${p.name}, para confirmar tu reserva de ${p.trip}${p.amount}, por favor envíanos el adelanto cuando puedas. ¡Gracias!`,
    en: (p) => `Hello ${p.name}, to confirm your reservation for ${p.trip}${p.amount}, please send the deposit when you can. Thank you!`,
  },
  {
    key: "confirmacion",
    label: "Confirmación de reserva",
    es: (p) =>
      `Hola ${p.name}, ¡tu reserva de ${p.trip}${when(" el ", p.date)} está confirmada! En breve te pedimos datos de pasajeros. ¡Bienvenidos!`,
    en: (p) =>
      `Hello ${p.name}, your reservation for ${p.trip}${when(" on ", p.date)} is confirmed. We will send passenger details next. Welcome aboard!`,
  },
];

export function prefersEnglish(lead: Pick<LeadRecord, "preferredLanguage">): boolean {
  return lead.preferredLanguage === "Inglés";
}

const hasTitle = (title: string | undefined): title is string => Boolean(title) && title !== "—";

/** The trip named in customer messages: the program title, else "your trip" / "tu viaje". */
export function messageTripName(programTitle: string | undefined, lead: Pick<LeadRecord, "preferredLanguage">): string {
  if (hasTitle(programTitle)) return programTitle;
  return prefersEnglish(lead) ? "your trip" : "tu viaje";
}

/** " (USD 1,200)" for a priced lead, in the user's number format; empty when the value is 0. */
export function templateAmount(lead: Pick<LeadRecord, "value" | "currency">, locale?: string): string {
  const value = Number(lead.value);
  if (!(value > 0)) return "";
  return ` (${lead.currency} ${new Intl.NumberFormat(locale, { maximumFractionDigits: 3 }).format(value)})`;
}

export function templateByKey(key: TemplateKey): MessageTemplate {
  const found = MessageTemplates.find((t) => t.key === key);
  if (!found) throw new Error(`Plantilla desconocida: ${key}`);
  return found;
}

/** The text of a template for one lead, in the lead's language. */
export function templateText(key: TemplateKey, lead: TemplateLead, programTitle?: string, locale?: string): string {
  const template = templateByKey(key);
  const parts: TemplateParts = {
    name: lead.name,
    trip: messageTripName(programTitle, lead),
    date: lead.travelDate ?? "",
    amount: templateAmount(lead, locale),
  };
  return prefersEnglish(lead) ? template.en(parts) : template.es(parts);
}

export function emailSubject(programTitle: string | undefined): string {
  return "Tu reserva — " + (hasTitle(programTitle) ? programTitle : "Agencia de Viajes");
}

export function emailBody(lead: Pick<LeadRecord, "name" | "preferredLanguage">, programTitle: string | undefined): string {
  if (prefersEnglish(lead)) {
    const topic = hasTitle(programTitle) ? programTitle : "our tours";
    return `Hello ${lead.name},\n\nI'm writing regarding your inquiry about ${topic}.\n\nBest regards,`;
  }
  const topic = hasTitle(programTitle) ? programTitle : "nuestros tours";
  return `Hola ${lead.name},\n\nTe escribo respecto a tu consulta sobre ${topic}.\n\nSaludos,`;
}
