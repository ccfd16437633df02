// Texts that every quote document shares: the date labels of a version and its lines, the
// three document kinds with their titles and notes, the file name of a document, and the
// character rule of the PDF writer's standard fonts.
import { addDays, fileReference, formatDate } from "../core";
import { quoteEndDate } from "./quoteValues";
import type { BillingDraft, QuoteItem, QuoteVersion } from "./types";

/** The trip day(s) of a line as dates, and its local time when it has one. */
export function itemDateLabel(version: Pick<QuoteVersion, "start">, item: Pick<QuoteItem, "day" | "until" | "time">): string {
  let label = formatDate(addDays(version.start, item.day - 1));
  if (item.until > item.day) label += " al " + formatDate(addDays(version.start, item.until - 1));
  if (item.time) label += " · " + item.time;
  return label;
}

/** The first day of the trip, and " al " its last day when the trip lasts more than one day. */
export function quoteDateRange(version: Pick<QuoteVersion, "start" | "items">): string {
  const end = quoteEndDate(version);
  return formatDate(version.start) + (end !== version.start ? " al " + formatDate(end) : "");
}

export type QuoteDocumentKind = "Cotización" | "Itinerario" | "Proforma";

interface DocumentKindInfo {
  prices: boolean;
  details: boolean;
  conditions: boolean;
  footer: string;
}

export const QUOTE_DOCUMENT_KINDS: Readonly<Record<QuoteDocumentKind, DocumentKindInfo>> = {
  Cotización: { prices: true, details: true, conditions: true, footer: "Sujeto a disponibilidad. No acredita pago ni reserva." },
  Itinerario: { prices: false, details: true, conditions: true, footer: "Programa de viaje. Consulta los horarios con tu asesor." },
  Proforma: { prices: true, details: false, conditions: false, footer: "BORRADOR SIN VALIDEZ TRIBUTARIA · No acredita pago." },
};

/** The title in the document's header band, in capitals ("BOLETA PROFORMA" for a receipt draft). */
export function documentTitle(kind: QuoteDocumentKind, bill?: Pick<BillingDraft, "type"> | null): string {
  if (kind !== "Proforma") return kind.toUpperCase();
  return `${bill?.type || "Factura"} proforma`.toUpperCase();
}

/** "{kind}-{fileReference}-v{number}.pdf", e.g. "Cotización-V-1A2B3C4D-v2.pdf". */
export function quotePdfFileName(kind: QuoteDocumentKind, lead: { id: string }, versionNumber: number): string {
  return `${kind}-${fileReference(lead)}-v${versionNumber}.pdf`;
}

/**
 * The PDF writer's standard fonts print the Latin-1 letters and a few typographic signs; any
 * other character would come out as garbage, so it becomes a space. Letters typed as a base
 * letter and a combining accent are first joined into their one accented letter.
 */
const outsideStandardFont = /[^\n\x20-\x7E\u00A0-\u00FF\u2013\u2014\u2018\u2019\u201C\u201D]/gu;

export function pdfText(text: string): string {
  return String(text ?? "")
    .normalize("NFC")
    .replace(outsideStandardFont, " ");
}

/** The agency's name as documents print it and messages sign it. */
export const AGENCY_NAME = "Valdoranta";
