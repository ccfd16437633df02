// Links handed to the device by the contact buttons: telephone, WhatsApp and e-mail.
// Each builder gives undefined when the contact data cannot make a usable link.
import type { LeadRecord } from "../core";
import { fieldText } from "../core";
import { webMailComposeBase, whatsAppChatBase } from "../core/contactSettings";
import { emailBody, emailSubject } from "./templates";

/** The phone with everything but digits and "+" removed; undefined when shorter than 7. */
export function dialablePhone(phone: unknown): string | undefined {
  const text = fieldText(phone);
  if (!text.trim()) return undefined;
  const dialable = text.replace(/[^\d+]/g, "");
  return dialable.length >= 7 ? dialable : undefined;
}

export function telLink(phone: unknown): string | undefined {
  const dialable = dialablePhone(phone);
  return dialable ? "tel:" + dialable : undefined;
}

/** Digits of the dialable phone, as typed (no country code is added). */
export function whatsAppNumber(phone: unknown): string | undefined {
  const digits = (dialablePhone(phone) ?? "").replace(/\+/g, "");
  return digits.length >= 7 ? digits : undefined;
}

export function whatsAppLink(phone: unknown, text: string): string | undefined {
  const number = whatsAppNumber(phone);
  return number ? `${whatsAppChatBase}${number}?text=${encodeURIComponent(text)}` : undefined;
}

/** The e-mail without white space; undefined when empty or without "@". */
export function mailAddress(email: unknown): string | undefined {
  const address = fieldText(email).replace(/\s+/g, "");
  return address && address.includes("@") ? address : undefined;
}

export function mailLink(lead: Pick<LeadRecord, "email" | "name" | "preferredLanguage">, programTitle: string | undefined): string | undefined {
  const address = mailAddress(lead.email);
  if (!address) return undefined;
  return `mailto:${address}?subject=${encodeURIComponent(emailSubject(programTitle))}&body=${encodeURIComponent(emailBody(lead, programTitle))}`;
}

export function webMailLink(address: string, subject: string, body: string): string {
  const query = new URLSearchParams({ view: "cm", fs: "1", to: address, su: subject, body });
  return `${webMailComposeBase}?${query.toString()}`;
}

