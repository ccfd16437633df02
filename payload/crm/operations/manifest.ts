// The printed passenger list of a departure ("pax-" + code + ".pdf"): header, pre-departure
// checklist and one line per passenger, continued on further pages. Drawn with the PDF
// library, which is loaded on first use.
import type { jsPDF } from "jspdf";
import type { AgencySnapshot, PassengerRecord, SalidaRecord } from "../core";
import { fieldText, now } from "../core";
import { isReportedLoadFailure, loadLibrary, notify } from "../core/app";
import { CHECKLIST_ITEMS, departurePassengers, isChecked } from "./departures";
import { dietaryList, seatsOf } from "./passengers";

/** The name under which the manifest of a departure is saved. */
export function manifestFileName(code: string): string {
  return "pax-" + code + ".pdf";
}

type Rgb = readonly [number, number, number];
const ACCENT: Rgb = [197, 59, 47];
const NAVY: Rgb = [16, 36, 54];
const GREY: Rgb = [80, 80, 80];
const HEAD_GREY: Rgb = [100, 100, 100];
const RULE_GREY: Rgb = [200, 200, 200];
const FOOT_GREY: Rgb = [120, 120, 120];

/** Below this baseline a passenger line goes to a new page, which starts at NEW_PAGE_Y. */
const LAST_LINE_Y = 275;
const NEW_PAGE_Y = 20;
const FOOTER_MAX_Y = 285;

// The 27 characters that the standard fonts' encoding (WinAnsi) holds beyond Latin-1.
const WIN_ANSI_EXTRA = new Set("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
const ARROW = "→";
/** The advance of the symbol font's arrow, in ems (the library measures it with other metrics). */
const ARROW_WIDTH_EM = 0.987;

function printable(char: string): boolean {
  const code = char.codePointAt(0)!;
  return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) || WIN_ANSI_EXTRA.has(char);
}

/**
 * The text as the PDF's standard font can print it: a letter outside its encoding loses its
 * accent when that leaves a printable letter ("ł" does not, "ő" gives "o"); anything else
 * becomes a space, so no line prints stray symbols. The arrow is kept (drawn from the symbol font).
 */
export function pdfText(text: string): string {
  let out = "";
  for (const char of text) {
    if (char === ARROW || printable(char)) out += char;
    else {
      const base = char.normalize("NFD").replace(/\p{M}/gu, "");
      out += base !== "" && [...base].every(printable) ? base : " ";
    }
  }
  return out;
}

/** The first n characters (whole characters, never half a pair). */
function cut(text: string, n: number): string {
  return Array.from(text).slice(0, n).join("");
}

/** Writes one line at (x, y); arrows are drawn with the symbol font, the rest with the current one. */
function writeLine(doc: jsPDF, text: string, x: number, y: number): void {
  const parts = pdfText(text).split(ARROW);
  if (parts.length === 1) {
    doc.text(parts[0], x, y);
    return;
  }
  const font = doc.getFont();
  let at = x;
  parts.forEach((part, i) => {
    if (i > 0) {
      doc.setFont("symbol", "normal");
      doc.text("\u00ae", at, y); // the symbol font's arrowright
      at += (doc.getFontSize() * ARROW_WIDTH_EM) / doc.internal.scaleFactor;
      doc.setFont(font.fontName, font.fontStyle);
    }
    if (part) {
      doc.text(part, at, y);
      at += doc.getTextWidth(part);
    }
  });
}

function style(doc: jsPDF, size: number, color?: Rgb): void {
  doc.setFontSize(size);
  if (color) doc.setTextColor(color[0], color[1], color[2]);
}

/** The date and time of the footer, as a Peruvian reader writes it. */
function generatedAt(): string {
  return now().toLocaleString("es-PE", { timeZone: "America/Lima" });
}

/**
 * Draws the manifest on a new A4 portrait document in millimetres (`doc` as the PDF library
 * creates it): y is always the baseline of the next line.
 */
export function drawManifest(
  doc: jsPDF,
  departure: SalidaRecord,
  programName: string,
  passengers: readonly PassengerRecord[],
  agencyName: string,
): void {
  let y = 18;
  style(doc, 16, ACCENT);
  writeLine(doc, agencyName || "Agencia de Viajes", 14, y);
  y += 8;
  style(doc, 13, NAVY);
  writeLine(doc, "Lista de pasajeros — " + departure.code, 14, y);
  y += 7;
  style(doc, 10, GREY);
  writeLine(doc, "Tour: " + programName, 14, y);
  y += 5;
  const back = fieldText(departure.returnDate);
  writeLine(doc, "Salida: " + fieldText(departure.departureDate) + (back ? " → " + back : "") + " · " + departure.status, 14, y);
  y += 5;
  if (fieldText(departure.guide)) {
    writeLine(doc, "Guía: " + departure.guide, 14, y);
    y += 5;
  }
  if (fieldText(departure.pickupHotel)) {
    writeLine(doc, "Recojo: " + departure.pickupHotel, 14, y);
    y += 5;
  }
  writeLine(doc, "Capacidad: " + passengers.length + "/" + seatsOf(departure), 14, y);
  y += 10;

  style(doc, 11, NAVY);
  writeLine(doc, "Checklist pre-salida", 14, y);
  y += 6;
  style(doc, 9);
  for (const row of CHECKLIST_ITEMS) {
    writeLine(doc, (isChecked(departure, row.key) ? "[x]" : "[ ]") + "  " + row.manifest, 16, y);
    y += 5;
  }

  y += 6;
  style(doc, 11);
  writeLine(doc, "Pasajeros", 14, y);
  y += 7;
  style(doc, 8, HEAD_GREY);
  writeLine(doc, "Nombre", 14, y);
  writeLine(doc, "Nacionalidad", 70, y);
  writeLine(doc, "Pasaporte", 110, y);
  writeLine(doc, "Dieta / notas", 145, y);
  y += 4;
  doc.setDrawColor(RULE_GREY[0], RULE_GREY[1], RULE_GREY[2]);
  doc.line(14, y, 196, y);
  y += 5;
  style(doc, 8, NAVY);

  if (passengers.length === 0) {
    writeLine(doc, "Sin pasajeros registrados aún.", 14, y);
  }
  for (const p of passengers) {
    if (y > LAST_LINE_Y) {
      doc.addPage();
      y = NEW_PAGE_Y;
    }
    const diet = dietaryList(p).join(", ") || fieldText(p.medicalNotes) || "—";
    writeLine(doc, cut(pdfText(fieldText(p.name) || "—"), 28), 14, y);
    writeLine(doc, cut(pdfText(fieldText(p.nationality) || "—"), 18), 70, y);
    writeLine(doc, cut(pdfText(fieldText(p.passportNumber) || "—"), 16), 110, y);
    writeLine(doc, cut(pdfText(diet), 28), 145, y);
    y += 6;
  }

  y += 10;
  style(doc, 8, FOOT_GREY);
  writeLine(doc, "Generado " + generatedAt() + " · CRM Valdoranta", 14, Math.min(y, FOOTER_MAX_Y));
}

/** A new A4 portrait document in millimetres, from the PDF library's constructor. */
export function newManifestDocument(PdfDocument: typeof jsPDF): jsPDF {
  return new PdfDocument({ orientation: "portrait", unit: "mm", format: "a4" });
}

/**
 * Builds the manifest and hands it to the user as "pax-" + code + ".pdf"; resolves to the
 * file name. Rejects when the PDF library cannot be loaded (already reported to the user) or
 * the document cannot be built.
 */
export async function buildManifestPdf(
  departure: SalidaRecord,
  programName: string,
  passengers: readonly PassengerRecord[],
  agencyName: string,
): Promise<string> {
  const { jsPDF: PdfDocument } = await loadLibrary("pdf");
  const doc = newManifestDocument(PdfDocument);
  drawManifest(doc, departure, programName, passengers, agencyName);
  const fileName = manifestFileName(departure.code);
  doc.save(fileName);
  return fileName;
}

/** The agency name the CRM prints on its manifests. */
export const MANIFEST_AGENCY = "Valdoranta CRM";

export const MANIFEST_MESSAGES = {
  saved: "PDF de pasajeros descargado",
  failed: "No se pudo generar el PDF de pasajeros",
} as const;

/**
 * "PDF lista pax" of a departure: its passengers in stored order, the name of its program ("—"
 * when none), the agency's name; then the toast "PDF de pasajeros descargado". A failure is
 * reported by an error toast (a library that did not load has already said so) and logged.
 */
export async function downloadManifest(snapshot: Pick<AgencySnapshot, "passengers" | "tours">, departure: SalidaRecord): Promise<void> {
  const program = snapshot.tours.find((t) => t.id === departure.tourId)?.name || "—";
  const passengers = departurePassengers(snapshot.passengers, departure.id);
  try {
    await buildManifestPdf(departure, program, passengers, MANIFEST_AGENCY);
    notify.success(MANIFEST_MESSAGES.saved);
  } catch (error) {
    console.error("[manifest] no se pudo generar el PDF", error);
    if (!isReportedLoadFailure(error)) notify.error(MANIFEST_MESSAGES.failed);
  }
}
