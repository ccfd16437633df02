// The spreadsheet exchange plugs in here: the account menu's "Exportar Excel" and the
// workbook branch of the data import call whatever the spreadsheet module registered.
import type { AgencySnapshot } from "../../index";

export interface WorkbookExchange {
  /** Writes the five-sheet workbook of the snapshot as a download. */
  exportWorkbook: (snapshot: AgencySnapshot) => void | Promise<void>;
  /** Converts workbook bytes into a snapshot (not yet normalised). A rejection may carry a
   * `userMessage`: the text to show instead of the general read failure. */
  importWorkbook: (bytes: ArrayBuffer) => AgencySnapshot | Promise<AgencySnapshot>;
}

let exchange: WorkbookExchange | null = null;

export function registerWorkbookExchange(next: WorkbookExchange | null): void {
  exchange = next;
}

export function workbookExchange(): WorkbookExchange | null {
  return exchange;
}

export const WORKBOOK_UNAVAILABLE = "El intercambio con Excel no está disponible en esta copia.";

export const WORKBOOK_READ_FAILED = "Error al leer el Excel. Verifica que sea un .xlsx válido exportado del CRM o la plantilla masiva.";

/** What to tell the person after a failed workbook import. */
export function workbookFailureText(error: unknown): string {
  const own = typeof error === "object" && error !== null ? (error as { userMessage?: unknown }).userMessage : undefined;
  return typeof own === "string" && own !== "" ? own : WORKBOOK_READ_FAILED;
}
