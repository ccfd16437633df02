// "Gestión de datos" of the settings screen: workbook or JSON import and the operational reset.
import { FileSpreadsheet, RotateCcw } from "lucide-react";
import { useCrm } from "../state/CrmContext";
import { Button } from "../shell/ui";

export function DataManagementPanel() {
  const crm = useCrm();
  if (!crm.isAdmin) return null;
  return (
    <section className="rounded-2xl border border-slate-200 bg-white p-6 shadow-sm dark:border-slate-800 dark:bg-slate-900" aria-label="Gestión de datos">
      <h2 className="text-base font-semibold text-slate-900 dark:text-white">Gestión de datos</h2>
      <div className="mt-4 flex flex-wrap gap-3">
        {/* aria-disabled, not disabled: the button keeps the focus while the file is read, so
            the dialog that follows gives it back there. */}
        <Button
          variant="secondary"
          aria-disabled={crm.importing}
          className="aria-disabled:cursor-not-allowed aria-disabled:opacity-60"
          onClick={() => {
            if (!crm.importing) crm.importDataFile();
          }}
        >
          <FileSpreadsheet className="h-4 w-4" />
          {crm.importing ? "Importando…" : "Seleccionar Excel e importar"}
        </Button>
        <Button variant="secondary" className="text-red-700 dark:text-red-400" onClick={crm.requestReset}>
          <RotateCcw className="h-4 w-4" />
          Reiniciar datos operativos (mantener catálogo)
        </Button>
      </div>
    </section>
  );
}

/** The settings section while it holds only the data tools. */
export function SettingsDataScreen() {
  return (
    <div className="mx-auto max-w-7xl space-y-6 px-4 py-6 sm:px-8 sm:py-8">
      <h1 className="text-2xl font-semibold tracking-tight text-slate-900 dark:text-white">Ajustes</h1>
      <DataManagementPanel />
    </div>
  );
}
