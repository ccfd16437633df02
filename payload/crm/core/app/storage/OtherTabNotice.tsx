// The notice shown when another tab of the local edition has stored newer data: this tab holds
// its writes until the person chooses, and can first download what it holds as a backup.
import { withToasts } from "../toast";
import type { SnapshotStore } from "../state/snapshotStore";
import type { AgencySnapshot } from "../../index";

export const OTHER_TAB_TEXT = "Otra pestaña guardó cambios más recientes. Esta pestaña no guardará nada hasta que elijas.";
export const OTHER_TAB_DESCRIPTION = "Si quieres conservar lo que ves aquí, descarga primero un respaldo; luego carga los datos nuevos.";

export function showOtherTabNotice(store: SnapshotStore, read: (text: string) => AgencySnapshot, backup: (snapshot: AgencySnapshot) => void): void {
  withToasts(
    ({ toast }) =>
      toast.custom(
        (id) => (
          <div role="alert" className="w-[360px] rounded-xl border border-amber-300 bg-amber-50 p-4 text-sm text-amber-950 shadow-lg dark:border-amber-500/40 dark:bg-amber-950 dark:text-amber-100" data-testid="other-tab-notice">
            <p className="font-semibold">{OTHER_TAB_TEXT}</p>
            <p className="mt-1 text-amber-900/90 dark:text-amber-200/90">{OTHER_TAB_DESCRIPTION}</p>
            <div className="mt-3 flex flex-wrap justify-end gap-2">
              <button type="button" className="rounded-lg border border-amber-400 bg-white px-3 py-1.5 font-semibold text-amber-900 hover:bg-amber-100 dark:bg-transparent dark:text-amber-100" onClick={() => backup(store.snapshot)}>
                Descargar respaldo
              </button>
              <button
                type="button"
                className="rounded-lg bg-amber-700 px-3 py-1.5 font-semibold text-white hover:bg-amber-800"
                onClick={() => {
                  store.loadOtherTab(read);
                  toast.dismiss(id);
                }}
              >
                Cargar datos nuevos
              </button>
            </div>
          </div>
        ),
        { id: "otra-pestana", duration: Number.POSITIVE_INFINITY },
      ),
    { text: OTHER_TAB_TEXT, description: OTHER_TAB_DESCRIPTION },
  );
}
