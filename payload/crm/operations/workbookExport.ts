// Workbooks out of the CRM: the one-sheet export of every "Exportar Excel" button of the reports
// and the five-sheet export of the whole snapshot from the account menu. The spreadsheet library
// is loaded on first use.
import type { AgencySnapshot } from "../core";
import { nowIso, stageExportFill, stageLabel } from "../core";
import { downloadBlob, loadLibrary, notify, type LateLibraries } from "../core/app";
import { movementStatusColumn, paletteOf, styledSheet, type SheetRow, type StatusColumn, type StyledWorksheet } from "./workbookFormat";

export type XlsxLibrary = LateLibraries["xlsx"];

export interface NamedSheet {
  name: string;
  sheet: StyledWorksheet;
}

export const NO_ROWS_TEXT = "No hay datos para exportar";
export const SHEET_EXPORTED_TEXT = "Excel exportado con formato de colores";
export const WORKBOOK_EXPORTED_TEXT = "Excel exportado con colores (5 hojas)";

const XLSX_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

const text = (value: string | undefined | null) => value ?? "";

/** The rows of each sheet of the whole-snapshot workbook, records in stored order, no ids. */
export function workbookRows(snapshot: AgencySnapshot): Record<"leads" | "pax" | "salidas" | "pagos" | "tours", SheetRow[]> {
  return {
    leads: snapshot.leads.map((l) => ({
      Nombre: l.name,
      Email: text(l.email),
      Teléfono: text(l.phone),
      Origen: text(l.origin),
      Etapa: stageLabel(l.stage),
      "Fecha viaje": text(l.travelDate),
      Pasajeros: l.numPassengers,
      Valor: l.value,
      Moneda: l.currency,
      Notas: text(l.notes),
    })),
    pax: snapshot.passengers.map((p) => ({
      Nombre: p.name,
      Nacionalidad: text(p.nationality),
      Pasaporte: text(p.passportNumber),
      Idioma: text(p.language),
      "Notas médicas": text(p.medicalNotes),
    })),
    salidas: snapshot.salidas.map((s) => ({
      Código: s.code,
      "Fecha salida": s.departureDate,
      Estado: s.status,
      Guía: text(s.guide),
      Capacidad: s.capacity,
    })),
    pagos: snapshot.pagos.map((p) => ({
      Fecha: p.date,
      Tipo: p.type,
      Concepto: p.concept,
      Monto: p.amount,
      Moneda: p.currency,
      Estado: p.status,
    })),
    tours: snapshot.tours.map((t) => ({
      Tour: t.name,
      Días: t.durationDays,
      Tipo: t.type,
      "Precio USD": t.priceUSD,
      "Precio PEN": t.pricePEN,
      Activo: t.active ? "Sí" : "No",
    })),
  };
}

const stageColumn: StatusColumn = { column: "Etapa", fill: stageExportFill };

/** The five sheets of the whole-snapshot workbook, in order, each styled even when empty. */
export function workbookSheets(snapshot: AgencySnapshot): NamedSheet[] {
  const rows = workbookRows(snapshot);
  return [
    { name: "Leads (Ventas)", sheet: styledSheet(rows.leads, paletteOf("leads"), stageColumn) },
    { name: "Pasajeros", sheet: styledSheet(rows.pax, paletteOf("pax")) },
    { name: "Salidas", sheet: styledSheet(rows.salidas, paletteOf("salidas")) },
    { name: "Pagos", sheet: styledSheet(rows.pagos, paletteOf("pagos"), movementStatusColumn()) },
    { name: "Tours", sheet: styledSheet(rows.tours, paletteOf("tours")) },
  ];
}

const FROZEN_HEADING_VIEW = '<sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView>';

/**
 * The writer leaves out frozen panes; this writes them into the sheets that ask for one (the
 * heading row stays in view while scrolling).
 */
function freezeHeadingRows(xlsx: XlsxLibrary, bytes: Uint8Array, sheets: readonly NamedSheet[]): Uint8Array {
  const frozen = sheets.map((s, i) => (s.sheet["!frozenRows"] ? i + 1 : 0)).filter((n) => n > 0);
  if (frozen.length === 0) return bytes;
  const zip = xlsx.CFB.read(bytes, { type: "array" });
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  for (const n of frozen) {
    const index = zip.FullPaths.findIndex((p: string) => p.endsWith("/xl/worksheets/sheet" + n + ".xml"));
    const entry = index >= 0 ? zip.FileIndex[index] : undefined;
    if (!entry?.content) continue;
    const xml = decoder.decode(entry.content as Uint8Array).replace('<sheetView workbookViewId="0"/>', FROZEN_HEADING_VIEW);
    entry.content = encoder.encode(xml) as unknown as typeof entry.content;
    entry.size = (entry.content as Uint8Array).length;
  }
  return new Uint8Array(xlsx.CFB.write(zip, { fileType: "zip", type: "array", compression: true }) as ArrayLike<number>);
}

/** The .xlsx bytes of the sheets, in order, with their styles. */
export function workbookBytes(xlsx: XlsxLibrary, sheets: readonly NamedSheet[]): Uint8Array {
  const book = xlsx.utils.book_new();
  for (const { name, sheet } of sheets) {
    const { "!frozenRows": _frozen, ...cells } = sheet;
    xlsx.utils.book_append_sheet(book, cells, name);
  }
  const written = xlsx.write(book, { type: "array", bookType: "xlsx", compression: true }) as ArrayBuffer;
  return freezeHeadingRows(xlsx, new Uint8Array(written), sheets);
}

function saveWorkbook(fileName: string, bytes: Uint8Array): void {
  downloadBlob(fileName, new Blob([bytes as BlobPart], { type: XLSX_TYPE }));
}

/**
 * One sheet "Datos" of the rows in the theme's colours, saved as the file name + ".xlsx". No
 * rows: the alert "No hay datos para exportar" and no file. Resolves to whether a file was saved.
 */
export async function exportSheet(rows: readonly SheetRow[], fileName: string, theme = "default"): Promise<boolean> {
  if (rows.length === 0) {
    window.alert(NO_ROWS_TEXT);
    return false;
  }
  const xlsx = await loadLibrary("xlsx");
  saveWorkbook(fileName + ".xlsx", workbookBytes(xlsx, [{ name: "Datos", sheet: styledSheet(rows, paletteOf(theme)) }]));
  notify.success(SHEET_EXPORTED_TEXT);
  return true;
}

/** "crm-agencias-turismo-" + the current UTC date + ".xlsx". */
export function workbookFileName(instant: string = nowIso()): string {
  return "crm-agencias-turismo-" + instant.slice(0, 10) + ".xlsx";
}

/** The five-sheet workbook of the snapshot, as a download. */
export async function exportWorkbook(snapshot: AgencySnapshot): Promise<void> {
  const xlsx = await loadLibrary("xlsx");
  saveWorkbook(workbookFileName(), workbookBytes(xlsx, workbookSheets(snapshot)));
  notify.success(WORKBOOK_EXPORTED_TEXT);
}
