// "Atención en oficina": a customer at the counter becomes a new lead whose trip file opens
// straight in the quote editor, unless a visible open enquiry already has the same phone or
// e-mail.
import type { AgencySnapshot, LeadRecord } from "../core";
import { fieldText, isBooked, newId, nowIso } from "../core";

export interface OfficeEnquiryFields {
  name: string;
  phone: string;
  email: string;
}

export const OFFICE_LIMITS = { name: 120, phone: 40, email: 180 } as const;

export const OFFICE_MESSAGES = {
  contact: "Anota un nombre y un teléfono o correo para hacer seguimiento.",
  phone: "Revisa el teléfono y su código de país.",
  duplicate: (name: string) => `Ya hay una consulta de ${name}. ¿Abrir ese expediente?`,
} as const;

export type OfficeEnquiryResult =
  | { error: string }
  /** An open enquiry of a visible lead with the same phone digits or e-mail. */
  | { existing: LeadRecord }
  | { snapshot: AgencySnapshot; leadId: string };

/** Digits, spaces, parentheses, dots and hyphens, with at most one "+" in front. */
const phoneShape = /^\+?[\d ().-]+$/;

function digits(text: string): string {
  return text.replace(/\D/g, "");
}

/**
 * Checks the counter form (values trimmed) and adds the lead: origin "Oficina", one traveller,
 * stage "nuevo", no value, soles, assigned to the person at the counter. `visible` are the
 * leads of the acting role, among which an open enquiry with the same phone digits or the same
 * e-mail (letter case ignored) is offered instead.
 */
export function addOfficeEnquiry(
  snapshot: AgencySnapshot,
  visible: readonly LeadRecord[],
  fields: OfficeEnquiryFields,
  userName: string,
): OfficeEnquiryResult {
  const name = fields.name.trim();
  const phone = fields.phone.trim();
  const email = fields.email.trim();
  if (!name || (!phone && !email) || name.length > OFFICE_LIMITS.name || email.length > OFFICE_LIMITS.email) {
    return { error: OFFICE_MESSAGES.contact };
  }
  if (phone) {
    const count = digits(phone).length;
    if (phone.length > OFFICE_LIMITS.phone || !phoneShape.test(phone) || count < 8 || count > 15) return { error: OFFICE_MESSAGES.phone };
  }

  const phoneKey = phone ? digits(phone) : "";
  const emailKey = email.toLowerCase();
  const existing = visible.find((lead) => {
    if (isBooked(lead) || lead.stage === "perdido") return false;
    const samePhone = phoneKey !== "" && digits(fieldText(lead.phone)) === phoneKey;
    const sameEmail = emailKey !== "" && fieldText(lead.email).trim().toLowerCase() === emailKey;
    return samePhone || sameEmail;
  });
  if (existing) return { existing };

  const lead: LeadRecord = {
    id: newId(),
    name,
    ...(phone ? { phone } : {}),
    ...(email ? { email } : {}),
    origin: "Oficina",
    numPassengers: 1,
    stage: "nuevo",
    value: 0,
    currency: "PEN",
    createdAt: nowIso(),
    assignedTo: userName,
    interactions: [],
    tags: [],
    preferredLanguage: "Español",
    dietaryRestrictions: [],
  };
  return { snapshot: { ...snapshot, leads: [lead, ...snapshot.leads] }, leadId: lead.id };
}
