// Reads a PDF back with tools nobody here wrote (poppler's pdfinfo and pdftotext, qpdf), the
// way a customer's viewer would: page count and size, the text of each page in reading order,
// and the structure check.
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export interface ReadPdf {
  path: string;
  pages: number;
  /** Page size in points, e.g. [595.28, 841.89] for A4. */
  size: [number, number];
  /** Text of each page as `pdftotext -layout` lays it out. */
  pageTexts: string[];
  /** What `qpdf --check` printed (it exits with an error when the structure is broken). */
  check: string;
}

let folder: string | null = null;

/** Writes the bytes to a file of that name in a temporary folder and returns its path. */
export function writePdf(bytes: ArrayBuffer | Uint8Array, name: string): string {
  // VALDORANTA_PDF_OUT keeps the files in a folder of one's choice, to look at them.
  folder ??= process.env.VALDORANTA_PDF_OUT || mkdtempSync(join(tmpdir(), "valdoranta-pdf-"));
  const path = join(folder, name);
  writeFileSync(path, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
  return path;
}

export function readPdf(path: string): ReadPdf {
  const info = execFileSync("pdfinfo", [path], { encoding: "utf8" });
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]);
  const sizeMatch = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info);
  const size: [number, number] = sizeMatch ? [Number(sizeMatch[1]), Number(sizeMatch[2])] : [NaN, NaN];
  const text = execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", path, "-"], { encoding: "utf8" });
  const pageTexts = text.split("\f").slice(0, pages);
  const check = execFileSync("qpdf", ["--check", path], { encoding: "utf8" });
  return { path, pages, size, pageTexts, check };
}

/** The non-blank lines of a page with their runs of spaces collapsed, for order checks. */
export function textLines(pageText: string): string[] {
  return pageText
    .split("\n")
    .map((line) => line.replace(/\s+/g, " ").trim())
    .filter(Boolean);
}

/** Fails unless every text appears in the page text, each after the one before it. */
export function expectInOrder(pageText: string, texts: readonly string[]): void {
  const flat = textLines(pageText).join("\n");
  let from = 0;
  for (const text of texts) {
    const at = flat.indexOf(text, from);
    if (at < 0) {
      throw new Error(`"${text}" no aparece después de la posición ${from} en:\n${flat}`);
    }
    from = at + text.length;
  }
}

export interface PdfWord {
  page: number;
  text: string;
  /** Box in millimetres from the page's top left corner. */
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

const PT_TO_MM = 25.4 / 72;

/** Every word with its box, as `pdftotext -bbox` finds it. */
export function pdfWords(path: string): PdfWord[] {
  const html = execFileSync("pdftotext", ["-bbox", "-enc", "UTF-8", path, "-"], { encoding: "utf8" });
  const words: PdfWord[] = [];
  let page = 0;
  for (const match of html.matchAll(/<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)) {
    if (match[0] === "<page") {
      page += 1;
      continue;
    }
    const [x0, y0, x1, y1] = match.slice(1, 5).map((n) => Number(n) * PT_TO_MM);
    words.push({ page, text: decodeEntities(match[5]), x0, y0, x1, y1 });
  }
  return words;
}

function decodeEntities(text: string): string {
  return text.replace(/&amp;/g, "&").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&#39;/g, "'");
}

/** Number of images drawn in the document (their transparency masks not counted), from poppler's pdfimages. */
export function pdfImageCount(path: string): number {
  const list = execFileSync("pdfimages", ["-list", path], { encoding: "utf8" });
  return list
    .split("\n")
    .slice(2)
    .filter((line) => line.trim().split(/\s+/)[2] === "image").length;
}
