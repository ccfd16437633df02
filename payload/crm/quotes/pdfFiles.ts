// The PDF writer as the CRM's documents use it: loaded on first use (it is never evaluated at
// start-up), and its documents handed to the user as a download or as a file to share.
import type { jsPDF } from "jspdf";
import { downloadBlob, loadLibrary } from "../core/app";

/** The PDF writer's document class. */
export type PdfWriter = typeof jsPDF;
export type PdfDocument = jsPDF;

/** The writer, loading it the first time. */
export async function loadPdfWriter(): Promise<PdfWriter> {
  return (await loadLibrary("pdf")).jsPDF;
}

/** A new A4 portrait page in millimetres, compressed, as every CRM document starts. */
export function newA4Document(Writer: PdfWriter): PdfDocument {
  return new Writer({ orientation: "portrait", unit: "mm", format: "a4", compress: true });
}

/** The document as a PDF file with that name, ready to share or download. */
export function pdfFile(doc: PdfDocument, fileName: string): File {
  return new File([doc.output("arraybuffer")], fileName, { type: "application/pdf" });
}

/** Downloads the document under that name. */
export function downloadPdf(doc: PdfDocument, fileName: string): void {
  downloadBlob(fileName, new Blob([doc.output("arraybuffer")], { type: "application/pdf" }));
}

/** "#0a5bbe" as the writer's [r, g, b]. */
export function rgb(hex: string): [number, number, number] {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}
