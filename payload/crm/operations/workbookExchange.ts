// The spreadsheet exchange as the application uses it: the account menu's five-sheet export and
// the conversion of an imported workbook (read in its own worker) into a snapshot.
import type { AgencySnapshot } from "../core";
import { libraryScript, type WorkbookExchange } from "../core/app";
import { exportWorkbook } from "./workbookExport";
import { sheetsToSnapshotInSlices } from "./workbookImport";
import { createWorkbookWorker, readWorkbookSheets } from "./workbookReader";

/**
 * The snapshot of a workbook's bytes (.xlsx or .xls); rejects when the workbook cannot be read.
 * The answer is checked and converted in slices, so the page keeps answering meanwhile.
 */
export async function workbookToSnapshot(bytes: ArrayBuffer): Promise<AgencySnapshot> {
  const sheets = await readWorkbookSheets(bytes, { library: () => libraryScript("xlsx"), createWorker: createWorkbookWorker });
  return sheetsToSnapshotInSlices(sheets);
}

export const operationsWorkbookExchange: WorkbookExchange = {
  exportWorkbook,
  importWorkbook: workbookToSnapshot,
};
