// The administrator's data tools: backup export, JSON and workbook import, workbook export,
// the reset of operational data and the sample data, with the dialogs they open.
import { useCallback, useMemo, useRef, useState, type ReactElement, type RefObject } from "react";
import type { AgencySnapshot } from "../../index";
import { buildSampleData, normaliseSnapshot, nowIso, todayLima } from "../../index";
import { verifyPassword } from "../accounts/passwords";
import type { UserRecord } from "../accounts/types";
import type { SectionKey } from "../accounts/roles";
import { backupFileName, backupText, importQuestion, IMPORT_TEXT, isWorkbookName, parseImportedJson, resetOperational, workbookSummary } from "../storage/backup";
import { ResetDialog, WorkbookImportDialog } from "../shell/shellDialogs";
import { downloadText } from "../storage/download";
import { WORKBOOK_UNAVAILABLE, workbookExchange, workbookFailureText } from "../storage/workbookExchange";
import { notify } from "../toast";
import type { SnapshotStore } from "./snapshotStore";
import { suppressPull } from "./sync";
import type { CrmApi, ShellDialog } from "./CrmContext";

const RESET_QUESTION = "¿Estás seguro de que quieres reiniciar los datos operativos? Esta acción requiere tu contraseña de administrador.";
const SAMPLE_QUESTION = "¿Añadir datos ficticios a esta copia local vacía?";

/** Offers the backup file as a download; reports through toasts. */
export function exportBackupFile(snapshot: AgencySnapshot): boolean {
  try {
    downloadText(backupFileName(todayLima()), backupText(snapshot, nowIso()), "application/json");
    notify.success("Respaldo de expedientes exportado sin cuentas de usuario.");
    return true;
  } catch (error) {
    console.error("[CrmApp] backup export failed", error);
    notify.error("No se pudo exportar. Revisa la carpeta de destino.");
    return false;
  }
}

/** "Cargar ejemplos" is offered only while all six main collections are empty. */
export function isEmptyAgency(snapshot: AgencySnapshot): boolean {
  return (
    snapshot.tours.length === 0 &&
    snapshot.leads.length === 0 &&
    snapshot.salidas.length === 0 &&
    snapshot.pagos.length === 0 &&
    snapshot.passengers.length === 0 &&
    snapshot.servicios.length === 0
  );
}

/** The chosen file's content, or undefined after telling that it could not be read. */
async function readChosenFile<T>(read: () => Promise<T>, unreadable: string): Promise<T | undefined> {
  try {
    return await read();
  } catch {
    notify.error(unreadable);
    return undefined;
  }
}

export interface DataToolsDeps {
  store: SnapshotStore;
  snapshot: AgencySnapshot;
  account: UserRecord | null;
  dialog: ShellDialog | null;
  openDialog: (dialog: ShellDialog) => void;
  closeDialog: () => void;
  showSection: (key: SectionKey) => void;
}

export interface DataTools {
  /** What the screens receive of the data tools. */
  api: Pick<CrmApi, "exportBackup" | "importDataFile" | "importing" | "resetOperationalData" | "requestReset" | "canLoadSampleData" | "loadSampleData">;
  /** The account menu's "Exportar Excel". */
  exportWorkbook: () => void;
  /** The hidden file chooser and the open data dialog. */
  dialogs: ReactElement;
}

export function useDataTools(deps: DataToolsDeps): DataTools {
  const { store, account, dialog, openDialog, closeDialog, showSection } = deps;
  const [importing, setImporting] = useState(false);
  const [pendingWorkbook, setPendingWorkbook] = useState<{ name: string; bytes: ArrayBuffer } | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const accountRef = useRef(account);
  accountRef.current = account;
  const isAdmin = () => accountRef.current?.role === "admin";

  const exportBackup = useCallback(() => {
    exportBackupFile(store.snapshot);
  }, [store]);

  const importJsonText = useCallback(
    async (text: string) => {
      const parsed = parseImportedJson(text);
      if (!parsed.ok) {
        notify.error(parsed.error);
        return;
      }
      if (!window.confirm(importQuestion(parsed.leadCount))) return;
      await store.saveSnapshot(parsed.snapshot);
      notify.success(IMPORT_TEXT.done);
    },
    [store],
  );

  const onFileChosen = useCallback(
    async (file: File | undefined) => {
      if (!file) return;
      setImporting(true);
      try {
        if (isWorkbookName(file.name)) {
          const bytes = await readChosenFile(() => file.arrayBuffer(), IMPORT_TEXT.fileUnreadable);
          if (bytes === undefined) return;
          if (!bytes || bytes.byteLength === 0) {
            notify.error(IMPORT_TEXT.fileEmpty);
            return;
          }
          setPendingWorkbook({ name: file.name, bytes });
          openDialog("workbookImport");
          return;
        }
        const text = await readChosenFile(() => file.text(), IMPORT_TEXT.jsonUnreadable);
        if (text !== undefined) await importJsonText(text);
      } finally {
        setImporting(false);
      }
    },
    [importJsonText, openDialog],
  );

  const importDataFile = useCallback(() => {
    if (!isAdmin()) return;
    const input = fileInput.current;
    if (!input) return;
    input.value = "";
    input.click();
  }, []);

  const closeWorkbook = () => {
    closeDialog();
    setPendingWorkbook(null);
  };

  const confirmWorkbook = async (pending: { bytes: ArrayBuffer }) => {
    const exchange = workbookExchange();
    if (!exchange) {
      notify.error(WORKBOOK_UNAVAILABLE);
      return;
    }
    setImporting(true);
    try {
      const converted = normaliseSnapshot(await exchange.importWorkbook(pending.bytes));
      if (converted.leads.length === 0 && converted.tours.length === 0) {
        notify.error("El Excel no tiene datos reconocibles. Verifica hojas: Leads, Pasajeros, Salidas, Pagos o Tours.");
        return;
      }
      suppressPull(5 * 60 * 1000);
      await store.saveSnapshot(converted);
      showSection(converted.leads.length > 0 ? "ventas" : "catalogo");
      closeWorkbook();
      notify.success("Excel importado: " + workbookSummary(converted));
    } catch (error) {
      console.error("Excel import error:", error);
      notify.error(workbookFailureText(error));
    } finally {
      setImporting(false);
    }
  };

  const exportWorkbook = useCallback(() => {
    const exchange = workbookExchange();
    if (!exchange) {
      notify.error(WORKBOOK_UNAVAILABLE);
      return;
    }
    void Promise.resolve(exchange.exportWorkbook(store.snapshot)).catch((error) => {
      console.error("Excel export error:", error);
      notify.error("No se pudo exportar. Revisa la carpeta de destino.");
    });
  }, [store]);

  const resetOperationalData = useCallback(
    async (password: string): Promise<string | null> => {
      const signedIn = accountRef.current;
      if (!password) return "Debes ingresar tu contraseña";
      if (!signedIn || signedIn.role !== "admin" || !(await verifyPassword(password, signedIn.password))) return "Contraseña incorrecta";
      store.applyUpdate(resetOperational);
      notify.success("Datos operativos reiniciados correctamente (catálogo y campos dinámicos conservados).");
      return null;
    },
    [store],
  );

  const requestReset = useCallback(() => {
    if (!isAdmin()) return;
    if (window.confirm(RESET_QUESTION)) openDialog("reset");
  }, [openDialog]);

  const loadSampleData = useCallback(() => {
    if (!isAdmin() || !isEmptyAgency(store.snapshot)) return;
    if (!window.confirm(SAMPLE_QUESTION)) return;
    void store.saveSnapshot(normaliseSnapshot(buildSampleData()));
  }, [store]);

  const dialogs = (
    <DataToolDialogs
      fileInput={fileInput}
      onFileChosen={(file) => void onFileChosen(file)}
      dialog={dialog}
      pendingWorkbook={pendingWorkbook}
      onCancelWorkbook={closeWorkbook}
      onConfirmWorkbook={confirmWorkbook}
      onCloseReset={closeDialog}
      onReset={async (password) => {
        const error = await resetOperationalData(password);
        if (error) {
          notify.error(error);
          return false;
        }
        closeDialog();
        return true;
      }}
    />
  );

  const canLoadSampleData = account?.role === "admin" && isEmptyAgency(deps.snapshot);
  const api = useMemo(
    () => ({ exportBackup, importDataFile, importing, resetOperationalData, requestReset, canLoadSampleData, loadSampleData }),
    [exportBackup, importDataFile, importing, resetOperationalData, requestReset, canLoadSampleData, loadSampleData],
  );
  return { api, exportWorkbook, dialogs };
}

interface DataToolDialogsProps {
  fileInput: RefObject<HTMLInputElement>;
  onFileChosen: (file: File | undefined) => void;
  dialog: ShellDialog | null;
  pendingWorkbook: { name: string; bytes: ArrayBuffer } | null;
  onCancelWorkbook: () => void;
  onConfirmWorkbook: (pending: { bytes: ArrayBuffer }) => Promise<void>;
  onCloseReset: () => void;
  onReset: (password: string) => Promise<boolean>;
}

function DataToolDialogs(p: DataToolDialogsProps) {
  const pending = p.pendingWorkbook;
  return (
    <>
      <input
        ref={p.fileInput}
        type="file"
        accept=".json,.xlsx,.xls"
        className="hidden"
        data-testid="import-file"
        onChange={(e) => p.onFileChosen(e.target.files?.[0])}
      />
      {p.dialog === "workbookImport" && pending && (
        <WorkbookImportDialog fileName={pending.name} onCancel={p.onCancelWorkbook} onConfirm={() => p.onConfirmWorkbook(pending)} />
      )}
      {p.dialog === "reset" && <ResetDialog onClose={p.onCloseReset} onSubmit={p.onReset} />}
    </>
  );
}
