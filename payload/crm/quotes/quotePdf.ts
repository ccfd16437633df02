// The A4 documents of a quote version: "Cotización" (with prices), "Itinerario" (without) and
// "Proforma" (prices only, addressed to the billing draft's customer). Every page repeats the
// header band and the footer with its page number; each line of the plan starts on a page
// with room for its heading and first lines.
import type { LeadRecord, TourRecord } from "../core";
import { fileReference, formatDate, formatMoneyCents, isBooked, latestQuote, todayLima } from "../core";
import { canQuote } from "./quoteAction";
import { defaultQuoteDraft } from "./quoteDraft";
import { AGENCY_NAME, QUOTE_DOCUMENT_KINDS, documentTitle, itemDateLabel, pdfText, quoteDateRange, quotePdfFileName, type QuoteDocumentKind } from "./documentTexts";
import { downloadPdf, loadPdfWriter, newA4Document, rgb, type PdfDocument, type PdfWriter } from "./pdfFiles";
import { itemAmountLabel, travellersLabel } from "./quoteEditing";
import { quoteTotalCents, sortedItems } from "./quoteValues";
import type { BillingDraft, QuoteVersion } from "./types";

/** What of the lead a document prints. */
export type DocumentLead = Pick<LeadRecord, "id" | "name" | "stage">;

const COLOURS = {
  band: [17, 43, 75] as const,
  accent: rgb("#0a5bbe"),
  main: rgb("#142d49"),
  muted: rgb("#516780"),
  separator: rgb("#dfe7ee"),
  footerRule: rgb("#dae4ed"),
  warning: rgb("#b0362b"),
  totalBox: [234, 244, 255] as const,
  mark: [61, 158, 243] as const,
};
type Colour = readonly [number, number, number];

const PAGE_WIDTH = 210;
const PAGE_HEIGHT = 297;
const LEFT = 15;
const RIGHT = 195;
const TEXT_WIDTH = 179;
const FIRST_LINE = 39;
const LAST_LINE = 273;
const LINE_HEIGHT_PER_PT = 0.47;
const LOGO_PREFIX = "data:image/png;base64,";
const LOGO_MAX_LENGTH = 300_000;
const AGENCY_MAX_CHARS = 38;
const AGENCY_MAX_WIDTH = 106;

/** A document under construction: the page being written and the position y on it. */
class QuotePage {
  y = FIRST_LINE;
  /** The text style in use, set again after a page break (the frame writes in its own). */
  private current: [number, boolean, Colour] = [10, false, COLOURS.main];

  constructor(
    readonly doc: PdfDocument,
    private readonly frame: (doc: PdfDocument) => void,
  ) {
    frame(doc);
  }

  /** Starts a new page when a block of height h would cross the last line. */
  room(h: number): void {
    if (this.y + h <= LAST_LINE) return;
    this.doc.addPage();
    this.frame(this.doc);
    this.y = FIRST_LINE;
    this.style(...this.current);
  }

  style(size: number, bold: boolean, colour: Colour): void {
    this.current = [size, bold, colour];
    this.doc.setFont("helvetica", bold ? "bold" : "normal");
    this.doc.setFontSize(size);
    this.doc.setTextColor(colour[0], colour[1], colour[2]);
  }

  /** A wrapped text block at the left margin; nothing for an empty text. */
  block(text: string, size: number, bold: boolean, colour: Colour, width = TEXT_WIDTH): void {
    if (!text.trim()) return;
    this.style(size, bold, colour);
    const lines: string[] = this.doc.splitTextToSize(pdfText(text), width);
    const step = size * LINE_HEIGHT_PER_PT;
    for (const line of lines) {
      this.room(step);
      this.doc.text(line, LEFT, this.y);
      this.y += step;
    }
    this.y += 1;
  }
}

function drawLogo(doc: PdfDocument, logo: string | null | undefined): void {
  if (typeof logo === "string" && logo.startsWith(LOGO_PREFIX) && logo.length < LOGO_MAX_LENGTH) {
    try {
      doc.addImage(logo, "PNG", 13, 8, 11, 11);
      return;
    } catch {
      // An unreadable image gets the agency's mark instead.
    }
  }
  doc.setFillColor(...COLOURS.mark);
  doc.triangle(15, 13, 23, 10, 20, 18, "F");
}

/** The agency's name cut to its first 38 characters, and shortened further to fit 106 mm. */
function agencyLine(doc: PdfDocument, agency: string): string {
  let name = pdfText(agency).replace(/\s+/g, " ").trim().slice(0, AGENCY_MAX_CHARS);
  while (name.length > 1 && doc.getTextWidth(name) > AGENCY_MAX_WIDTH) name = name.slice(0, -1).trimEnd();
  return name;
}

interface Frame {
  agency: string;
  title: string;
  reference: string;
  footer: string;
  logo?: string | null;
}

function pageFrame({ agency, title, reference, footer, logo }: Frame) {
  return (doc: PdfDocument) => {
    doc.setFillColor(255, 255, 255);
    doc.rect(0, 0, PAGE_WIDTH, PAGE_HEIGHT, "F");
    doc.setFillColor(...COLOURS.band);
    doc.rect(0, 0, PAGE_WIDTH, 27, "F");
    drawLogo(doc, logo);
    doc.setTextColor(255, 255, 255);
    doc.setFont("helvetica", "bold");
    doc.setFontSize(14);
    doc.text(agencyLine(doc, agency), 27, 16);
    doc.setFontSize(10);
    doc.text(title, RIGHT, 12, { align: "right" });
    doc.setFont("helvetica", "normal");
    doc.setFontSize(9);
    doc.text(reference, RIGHT, 18, { align: "right" });
    doc.setDrawColor(...COLOURS.footerRule);
    doc.setLineWidth(0.3);
    doc.line(LEFT, 278, RIGHT, 278);
    doc.setTextColor(...COLOURS.muted);
    doc.setFontSize(8);
    doc.text(footer, LEFT, 285);
    doc.text(`Pág. ${doc.getNumberOfPages()}`, RIGHT, 285, { align: "right" });
  };
}

/**
 * Draws the document with the given writer. `today` dates the itinerary and the proforma
 * ("Preparado el …").
 */
export function drawQuotePdf(
  Writer: PdfWriter,
  agency: string,
  lead: DocumentLead,
  version: QuoteVersion,
  versionNumber: number,
  kind: QuoteDocumentKind,
  bill: BillingDraft | null | undefined,
  logo: string | null | undefined,
  today: string,
): PdfDocument {
  const info = QUOTE_DOCUMENT_KINDS[kind];
  const doc = newA4Document(Writer);
  const proforma = kind === "Proforma" ? (bill ?? null) : null;
  const reference = fileReference(lead) + (versionNumber !== 0 ? ` / v${versionNumber}` : "");
  const page = new QuotePage(doc, pageFrame({ agency, title: pdfText(documentTitle(kind, proforma)), reference, footer: info.footer, logo }));
  const { main, muted, accent } = COLOURS;

  // Heading.
  page.block(version.title, 21, true, main);
  const addressee = (proforma?.customer || "").trim() || lead.name;
  page.block(`Para ${addressee} · ${travellersLabel(version.people)}`, 12, true, main);
  if (kind === "Proforma") {
    const ids = [proforma?.ruc?.trim() ? `RUC ${proforma.ruc.trim()}` : "", proforma?.address?.trim() ?? ""].filter(Boolean);
    page.block(ids.join(" · "), 10, false, muted);
  }
  const dated = kind === "Cotización" ? `Vigencia hasta el ${formatDate(version.valid)}` : `Preparado el ${formatDate(today)}`;
  page.block(`${quoteDateRange(version)}    /    ${dated}`, 10, false, muted);
  if (kind === "Proforma") page.block("Borrador sin validez tributaria. Pendiente de emisión electrónica.", 11, true, COLOURS.warning);
  if (kind === "Itinerario" && !isBooked(lead)) page.block("Itinerario propuesto · sujeto a confirmación", 10, true, accent);
  page.y += 5;

  // The plan, a line at a time.
  for (const item of sortedItems(version)) {
    page.room(24);
    doc.setDrawColor(...COLOURS.separator);
    doc.setLineWidth(0.3);
    doc.line(LEFT, page.y - 4, RIGHT, page.y - 4);
    page.y += 3;
    page.block(`DÍA ${item.day}   /   ${itemDateLabel(version, item)}   /   ${item.kind}`, 10, true, accent, 135);
    if (info.prices) {
      page.style(11, true, main);
      doc.text(itemAmountLabel(item, version.people, version.currency), RIGHT, page.y - 5.7, { align: "right" });
    }
    page.block(item.title, 12, true, main, 140);
    if (info.details) page.block(item.detail, 10, false, muted);
    if (info.prices && item.price > 0) {
      const unit = formatMoneyCents(item.price, version.currency);
      page.block(item.perPerson ? `${version.people} x ${unit}` : `1 grupo x ${unit}`, 9, false, muted);
    }
    page.y += 5;
  }

  if (info.prices) {
    page.room(22);
    doc.setFillColor(...COLOURS.totalBox);
    doc.roundedRect(LEFT, page.y - 4, 180, 17, 2, 2, "F");
    page.style(14, true, main);
    doc.text("Total del grupo", 21, page.y + 6);
    doc.text(formatMoneyCents(quoteTotalCents(version), version.currency), 189, page.y + 6, { align: "right" });
    page.y += 23;
  }

  if (info.conditions) {
    for (const [heading, text] of [
      ["Incluye", version.includes],
      ["No incluye", version.excludes],
      ["Condiciones", version.terms],
    ] as const) {
      if (!text.trim()) continue;
      page.room(15);
      page.block(heading, 11, true, accent);
      page.block(text, 10, false, muted);
      page.y += 3;
    }
  }
  return doc;
}

/** The document, with the PDF writer loaded on first use. */
export async function buildQuotePdf(
  agency: string,
  lead: DocumentLead,
  version: QuoteVersion,
  versionNumber: number,
  kind: QuoteDocumentKind,
  bill?: BillingDraft | null,
  logo?: string | null,
): Promise<PdfDocument> {
  return drawQuotePdf(await loadPdfWriter(), agency, lead, version, versionNumber, kind, bill, logo, todayLima());
}

/** Builds the document and downloads it as "{kind}-{fileReference}-v{n}.pdf". Rejects when either fails. */
export async function saveQuotePdf(
  agency: string,
  lead: DocumentLead,
  version: QuoteVersion,
  versionNumber: number,
  kind: QuoteDocumentKind,
  bill?: BillingDraft | null,
  logo?: string | null,
): Promise<string> {
  const doc = await buildQuotePdf(agency, lead, version, versionNumber, kind, bill, logo);
  const fileName = quotePdfFileName(kind, lead, versionNumber);
  downloadPdf(doc, fileName);
  return fileName;
}

/** The version a proforma is made of: the latest one, else the plan's default draft (number 0). */
export function proformaSource(lead: LeadRecord, programs: readonly TourRecord[], role: string, today: string = todayLima()): { version: QuoteVersion; versionNumber: number } {
  const latest = latestQuote(lead);
  if (latest) return { version: latest, versionNumber: lead.trip?.quotes?.length ?? 0 };
  return { version: defaultQuoteDraft(lead, programs, canQuote(role, lead), today), versionNumber: 0 };
}

/** "Proforma PDF" of the billing tab: the proforma of `proformaSource` with this billing draft. */
export function saveProformaPdf(lead: LeadRecord, programs: readonly TourRecord[], role: string, bill: BillingDraft): Promise<string> {
  const { version, versionNumber } = proformaSource(lead, programs, role);
  return saveQuotePdf(AGENCY_NAME, lead, version, versionNumber, "Proforma", bill);
}
