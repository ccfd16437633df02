// The spreadsheet exchange as the page registers it: a stand-in that hands each call to the
// exchange carried in the late screens piece, so that the page does not evaluate the workbook
// code at start-up (it is loaded, at the latest, when the account menu or "Ajustes" asks).
import type { AgencySnapshot } from "../core";
import type { WorkbookExchange } from "../core/app/storage/workbookExchange";
import type * as Screens from "./late/screens";
import type { LateCodeLoader } from "./lateCode";

export function lateWorkbookExchange(loader: LateCodeLoader, piece: string): WorkbookExchange {
  const exchange = async () => ((await loader.load(piece)) as typeof Screens).operationsWorkbookExchange;
  return {
    exportWorkbook: async (snapshot: AgencySnapshot) => (await exchange()).exportWorkbook(snapshot),
    importWorkbook: async (bytes: ArrayBuffer) => (await exchange()).importWorkbook(bytes),
  };
}
