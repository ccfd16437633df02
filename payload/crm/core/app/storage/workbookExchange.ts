// The spreadsheet exchange plugs in here: the account menu's "Exportar Excel" and the
// workbook branch of the data import call whatever the spreadsheet module registered.
import type { AgencySnapshot } from "../../index";

export interface WorkbookExchange {
  /** Writes the five-sheet workbook of the snapshot as a download. */
  exportWorkbook: (snapshot: AgencySnapshot) => void | Promise<void>;
  /** Converts workbook bytes into a snapshot (not yet normalised). */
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
