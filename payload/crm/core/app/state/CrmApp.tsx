// CrmApp: owns the one snapshot, the accounts and the navigation state of the running CRM.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type ComponentType } from "react";
import type { AgencySnapshot, LeadRecord, PagoRecord } from "../../index";
import { buildSampleData, emptySnapshot, normaliseSnapshot, nowIso, todayLima, DEMO_ACCOUNT_ID, DEMO_ACCOUNT_NAME, DEMO_ACCOUNT_USERNAME } from "../../index";
import { confirmFromLeadBoard, confirmedFromBoard, reviewBeforeConfirming } from "../../../quotes/reservation";
import { paidCents } from "../../../quotes/payments";
import { DEMO_TEAM, teamFromAccounts } from "../../../sales/team";
import { CreateAccessPage, PasswordChangePage, SignInPage } from "../accounts/AccessPages";
import {
  ACCOUNT_TEXT,
  canOfferRemoval,
  changePassword as changeAccountPassword,
  checkChangedPassword,
  createAccount,
  credentialsText,
  findSignIn,
  firstAdministrator,
  issueNewPassword,
  removeAccount,
} from "../accounts/accountRules";
import { verifyPassword } from "../accounts/passwords";
import { canEditPipeline, canSeeMoney, roleLeads, sectionsFor, visibleSection, type SectionKey } from "../accounts/roles";
import type { Role, UserRecord } from "../accounts/types";
import { IS_DEMO } from "../edition";
import { AppShell } from "../shell/AppShell";
import { CrmErrorBoundary } from "../startup/CrmErrorBoundary";
import { backupFileName, backupText, importQuestion, IMPORT_TEXT, isWorkbookName, parseImportedJson, resetOperational, workbookSummary } from "../storage/backup";
import { ResetDialog, TeamDialog, WorkbookImportDialog } from "../shell/shellDialogs";
import { downloadText } from "../storage/download";
import {
  applyTheme,
  DEFAULT_CLOUD,
  readAccounts,
  readConcepts,
  readCurrentUserId,
  readTheme,
  writeAccounts,
  writeCloud,
  writeConcepts,
  writeCurrentUserId,
  writeTheme,
  type Theme,
} from "../storage/keys";
import { storageArea } from "../storage/storageArea";
import { DATA_STORAGE_KEY, loadAppData, saveAppDataLocal, writeSnapshotCompact } from "../storage/storageService";
import { WORKBOOK_UNAVAILABLE, workbookExchange } from "../storage/workbookExchange";
import { notify } from "../toast";
import { CrmContext, type BoardCommand, type CrmApi, type ShellDialog, type TripFileSelection, type UpdateLeadOptions } from "./CrmContext";
import { EMPTY_LEAD_FILTERS, type LeadFilterSection, type LeadFilters } from "./filters";
import { SnapshotStore } from "./snapshotStore";
import { applyGoalCommand, editNeedsStageChange, isEmptyAgency, patchLead, planStageChange } from "./stageChange";
import { pushToServer, suppressPull } from "./sync";
import { dispatchInboxCommand } from "./inboxDispatch";

export const SAVE_FAILED_TEXT = "No se pudo guardar la copia local. Revisa el espacio disponible.";
const LEAVE_DRAFT_QUESTION = "¿Salir sin guardar la propuesta?";
const RESET_QUESTION = "¿Estás seguro de que quieres reiniciar los datos operativos? Esta acción requiere tu contraseña de administrador.";
const SAMPLE_QUESTION = "¿Añadir datos ficticios a esta copia local vacía?";

/** The demo edition's fixed administrator. */
const DEMO_ACCOUNT: UserRecord = { id: DEMO_ACCOUNT_ID, name: DEMO_ACCOUNT_NAME, username: DEMO_ACCOUNT_USERNAME, password: "", role: "admin", active: true };

/** Offers the backup file as a download; reports through toasts. */
function exportBackupFile(snapshot: AgencySnapshot): boolean {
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

/** Accounts at start-up: the demo's fixed administrator, or the stored list. Written back. */
function startAccounts(): UserRecord[] {
  const accounts = IS_DEMO ? [DEMO_ACCOUNT] : readAccounts();
  writeAccounts(accounts);
  writeCurrentUserId(IS_DEMO ? DEMO_ACCOUNT_ID : readCurrentUserId());
  writeCloud(DEFAULT_CLOUD);
  return accounts;
}

export function CrmApp({ screens }: { screens: Partial<Record<SectionKey, ComponentType>> }) {
  // ---- theme -----------------------------------------------------------------------------
  const [theme, setTheme] = useState<Theme>(readTheme);
  useLayoutEffect(() => applyTheme(theme), [theme]);
  const themeRef = useRef(theme);
  themeRef.current = theme;
  const toggleTheme = useCallback(() => {
    const next: Theme = themeRef.current === "dark" ? "light" : "dark";
    applyTheme(next);
    writeTheme(next);
    setTheme(next);
  }, []);

  // ---- snapshot store -----------------------------------------------------------------------
  const storeRef = useRef<SnapshotStore | null>(null);
  if (!storeRef.current) {
    storeRef.current = new SnapshotStore(normaliseSnapshot(emptySnapshot()), {
      writeCompact: writeSnapshotCompact,
      saveIndented: saveAppDataLocal,
      push: pushToServer,
      onWriteFailed: (error) => {
        console.error("[storageService] write failed", error);
        notify.error(SAVE_FAILED_TEXT, {
          id: "save-failed",
          duration: 15_000,
          action: { label: "Descargar respaldo", onClick: () => exportBackupFile(storeRef.current!.snapshot) },
        });
      },
    });
    // The demo's snapshot is built, not read: loading ends before the first render.
    if (IS_DEMO) storeRef.current.finishLoading(normaliseSnapshot(buildSampleData()));
  }
  const store = storeRef.current;
  const snapshot = useSyncExternalStore(store.subscribe, () => store.snapshot);
  const loaded = useSyncExternalStore(store.subscribe, () => store.loaded);
  const saving = useSyncExternalStore(store.subscribe, () => store.saving);

  // ---- accounts and sign-in ---------------------------------------------------------------------
  const [accounts, setAccountsState] = useState<UserRecord[]>(startAccounts);
  const [signedIn, setSignedIn] = useState<UserRecord | null>(IS_DEMO ? DEMO_ACCOUNT : null);
  const [conceptSuggestions, setConceptsState] = useState<string[]>(() => {
    const list = readConcepts();
    writeConcepts(list);
    return list;
  });

  const setAccounts = useCallback((list: UserRecord[]): boolean => {
    setAccountsState(list);
    const ok = writeAccounts(list);
    if (!ok) notify.error("No se pudo guardar la lista de accesos.");
    return ok;
  }, []);

  // ---- loading and the writes tied to the page's life ----------------------------------------------
  useEffect(() => {
    if (store.loaded) return;
    let cancelled = false;
    void (async () => {
      let document: unknown = null;
      {
        try {
          document = await loadAppData();
        } catch (error) {
          console.error("[CrmApp] load failed", error);
          try {
            document = JSON.parse(storageArea().getItem(DATA_STORAGE_KEY) ?? "null");
          } catch {
            document = null;
          }
        }
      }
      if (!cancelled) store.finishLoading(normaliseSnapshot(document ?? emptySnapshot()));
    })();
    return () => {
      cancelled = true;
    };
  }, [store]);

  useEffect(() => {
    const onLeave = () => {
      if (!store.loaded) return;
      try {
        writeSnapshotCompact(store.snapshot);
      } catch {
        // Leaving the page: nobody is left to tell.
      }
    };
    const onVisibility = () => {
      if (document.visibilityState === "hidden" && store.loaded) void saveAppDataLocal(store.snapshot);
    };
    window.addEventListener("beforeunload", onLeave);
    window.addEventListener("pagehide", onLeave);
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      window.removeEventListener("beforeunload", onLeave);
      window.removeEventListener("pagehide", onLeave);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, [store]);

  // ---- navigation state ---------------------------------------------------------------------------
  const [sectionWanted, setSection] = useState<SectionKey>("dashboard");
  const [search, setSearch] = useState("");
  const [tripFile, setTripFile] = useState<TripFileSelection | null>(null);
  const [servicesScope, setServicesScope] = useState("");
  const [leadFilters, setLeadFiltersState] = useState<Record<LeadFilterSection, LeadFilters>>({
    ventas: { ...EMPTY_LEAD_FILTERS },
    contactos: { ...EMPTY_LEAD_FILTERS },
  });
  const [boardView, setBoardView] = useState(true);
  const [screenFilters, setScreenFilters] = useState<Record<string, string>>({});
  const [dialog, setDialog] = useState<ShellDialog | null>(null);
  const drafts = useRef(new Set<string>());
  const [importing, setImporting] = useState(false);
  const [pendingWorkbook, setPendingWorkbook] = useState<{ name: string; bytes: ArrayBuffer } | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);

  const role = signedIn?.role ?? "ventas";
  const section = visibleSection(role, sectionWanted);
  const userName = signedIn?.name ?? "";

  // ---- the api handed to screens ------------------------------------------------------------------
  const signedInRef = useRef(signedIn);
  signedInRef.current = signedIn;
  const sectionRef = useRef(section);
  sectionRef.current = section;

  const showSection = useCallback((key: SectionKey) => {
    if (key !== sectionRef.current) setSearch("");
    setSection(key);
  }, []);

  const openTripFile = useCallback(
    (leadId: string, tab?: string) => {
      setTripFile(tab ? { leadId, tab } : { leadId });
      showSection("expedientes");
    },
    [showSection],
  );

  const saveSnapshot = useCallback((next: AgencySnapshot) => store.saveSnapshot(next), [store]);

  const changeStage = useCallback(
    (leadId: string, target: string) => {
      const account = signedInRef.current;
      if (!account) return;
      const current = store.snapshot;
      const decision = planStageChange(current, leadId, target, {
        role: account.role,
        today: todayLima(),
        paidCents,
      });
      switch (decision.kind) {
        case "none":
          return;
        case "info":
          notify.info(decision.text);
          return;
        case "openTrip":
          openTripFile(leadId, decision.tab);
          if (decision.info) notify.info(decision.info);
          return;
        case "update":
          store.applyUpdate((s) => patchLead(s, leadId, decision.patch));
          return;
        case "confirm": {
          const result = confirmFromLeadBoard(current, leadId, account.name);
          if (result.kind === "review") {
            openTripFile(leadId);
            notify.info(reviewBeforeConfirming);
          } else if (result.kind === "confirmed") {
            void store.saveSnapshot(result.snapshot);
            openTripFile(leadId);
            notify.success(confirmedFromBoard);
          }
          return;
        }
      }
    },
    [store, openTripFile],
  );

  const updateLead = useCallback(
    async (lead: LeadRecord, options: UpdateLeadOptions = {}) => {
      const stored = store.snapshot.leads.find((l) => l.id === lead.id);
      if (!stored) return;
      if (editNeedsStageChange(stored, lead)) {
        changeStage(stored.id, lead.stage);
        return;
      }
      const next = { ...store.snapshot, leads: store.snapshot.leads.map((l) => (l.id === lead.id ? lead : l)) };
      store.replaceQuietly(next);
      if (!options.immediateSync) {
        void pushToServer(next, true);
        return;
      }
      const result = await pushToServer(next, false);
      if (lead.stage === "pago_completado" && stored.stage !== "pago_completado") {
        if (result.ok && result.source === "remote") notify.success("Pago registrado — " + lead.name + " visible en todos los dispositivos");
        else if (result.error) notify.warning("Pago guardado localmente. " + result.error);
        else notify.success("Pago completado: " + lead.name);
      } else if (!result.ok && result.error) {
        notify.warning(result.error);
      }
    },
    [store, changeStage],
  );

  const team = useMemo(() => (IS_DEMO ? [...DEMO_TEAM] : teamFromAccounts(accounts)), [accounts]);
  const visibleLeads = useMemo(() => roleLeads(snapshot, role, signedIn), [snapshot, role, signedIn]);

  const sendBoardCommand = useCallback(
    (command: BoardCommand) => {
      const account = signedInRef.current;
      if (!account) return;
      const current = store.snapshot;
      if (command.kind === "goal") {
        const next = applyGoalCommand(current, account.role, command);
        if (next) {
          void store.saveSnapshot(next);
          notify.success("Meta guardada.");
        }
        return;
      }
      const result = dispatchInboxCommand(current, command, {
        account,
        role: account.role,
        roleLeads: roleLeads(current, account.role, account),
        team,
        demo: IS_DEMO,
      });
      if ("error" in result) {
        notify.error(result.error || "Revisa la consulta.");
        return;
      }
      void store.saveSnapshot(result.snapshot);
      notify.success(command.kind === "simulate" ? "Llegó una consulta de prueba." : "Bandeja actualizada.");
    },
    [store, team],
  );

  const copyToClipboard = useCallback(async (text: string, message = "Copiado al portapapeles") => {
    try {
      await navigator.clipboard.writeText(text);
      notify.success(message);
    } catch {
      notify.error("No se pudo copiar");
    }
  }, []);

  const canLoadSampleData = signedIn?.role === "admin" && isEmptyAgency(snapshot);
  const loadSampleData = useCallback(() => {
    if (signedInRef.current?.role !== "admin" || !isEmptyAgency(store.snapshot)) return;
    if (!window.confirm(SAMPLE_QUESTION)) return;
    void store.saveSnapshot(normaliseSnapshot(buildSampleData()));
  }, [store]);

  const goToSection = useCallback(
    (key: SectionKey) => {
      if (drafts.current.size > 0) {
        if (!window.confirm(LEAVE_DRAFT_QUESTION)) return;
        drafts.current.clear();
      }
      setTripFile(null);
      const account = signedInRef.current;
      if (!account || !sectionsFor(account.role).includes(key)) return;
      setSearch("");
      setSection(key);
      if (key === "ventas" || key === "contactos") {
        setLeadFiltersState({ ventas: { ...EMPTY_LEAD_FILTERS }, contactos: { ...EMPTY_LEAD_FILTERS } });
      }
      window.scrollTo?.(0, 0);
    },
    [],
  );

  // ---- data tools -------------------------------------------------------------------------------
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
          let bytes: ArrayBuffer;
          try {
            bytes = await file.arrayBuffer();
          } catch {
            notify.error(IMPORT_TEXT.fileUnreadable);
            return;
          }
          if (!bytes || bytes.byteLength === 0) {
            notify.error(IMPORT_TEXT.fileEmpty);
            return;
          }
          setPendingWorkbook({ name: file.name, bytes });
          setDialog("workbookImport");
          return;
        }
        let text: string;
        try {
          text = await file.text();
        } catch {
          notify.error(IMPORT_TEXT.jsonUnreadable);
          return;
        }
        await importJsonText(text);
      } finally {
        setImporting(false);
      }
    },
    [importJsonText],
  );

  const importDataFile = useCallback(() => {
    if (signedInRef.current?.role !== "admin") return;
    const input = fileInput.current;
    if (!input) return;
    input.value = "";
    input.click();
  }, []);

  const confirmWorkbook = useCallback(async () => {
    const pending = pendingWorkbook;
    if (!pending) return;
    const exchange = workbookExchange();
    if (!exchange) {
      notify.error(WORKBOOK_UNAVAILABLE);
      return;
    }
    try {
      const converted = normaliseSnapshot(await exchange.importWorkbook(pending.bytes));
      if (converted.leads.length === 0 && converted.tours.length === 0) {
        notify.error("El Excel no tiene datos reconocibles. Verifica hojas: Leads, Pasajeros, Salidas, Pagos o Tours.");
        return;
      }
      suppressPull(5 * 60 * 1000);
      await store.saveSnapshot(converted);
      showSection(converted.leads.length > 0 ? "ventas" : "catalogo");
      setDialog(null);
      setPendingWorkbook(null);
      notify.success("Excel importado: " + workbookSummary(converted));
    } catch (error) {
      console.error("Excel import error:", error);
      notify.error("Error al leer el Excel. Verifica que sea un .xlsx válido exportado del CRM o la plantilla masiva.");
    }
  }, [pendingWorkbook, store, showSection]);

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
      const account = signedInRef.current;
      if (!password) return "Debes ingresar tu contraseña";
      if (!account || account.role !== "admin" || !(await verifyPassword(password, account.password))) return "Contraseña incorrecta";
      store.applyUpdate(resetOperational);
      notify.success("Datos operativos reiniciados correctamente (catálogo y campos dinámicos conservados).");
      return null;
    },
    [store],
  );

  const requestReset = useCallback(() => {
    if (signedInRef.current?.role !== "admin") return;
    if (window.confirm(RESET_QUESTION)) setDialog("reset");
  }, []);

  // ---- sign-in pages and the team ------------------------------------------------------------------
  const signOut = useCallback(() => {
    setSignedIn(null);
    location.reload();
  }, []);

  const signIn = useCallback(
    async (username: string, password: string): Promise<boolean> => {
      const account = await findSignIn(accounts, username, password);
      if (!account) {
        notify.error(ACCOUNT_TEXT.badSignIn);
        return false;
      }
      writeCurrentUserId(account.id);
      setSection("dashboard");
      setSignedIn(account);
      notify.success("Bienvenido, " + account.name);
      return true;
    },
    [accounts],
  );

  const createAccess = useCallback(
    async (password: string) => {
      const list = await firstAdministrator(password);
      if (!writeAccounts(list)) throw new Error("accounts not stored");
      setAccountsState(list);
      writeCurrentUserId(list[0].id);
      setSection("dashboard");
      setSignedIn(list[0]);
    },
    [],
  );

  const changeOwnPassword = useCallback(
    async (password: string) => {
      const account = signedInRef.current;
      if (!account) return;
      const checked = checkChangedPassword(password);
      if ("error" in checked) return;
      const list = await changeAccountPassword(accounts, account.id, checked.password);
      setAccounts(list);
      setSignedIn(list.find((a) => a.id === account.id) ?? null);
      notify.success(ACCOUNT_TEXT.passwordChanged);
    },
    [accounts, setAccounts],
  );

  const api: CrmApi | null = useMemo(() => {
    if (!signedIn) return null;
    return {
      snapshot,
      roleLeads: visibleLeads,
      account: signedIn,
      userName,
      role,
      canSeeMoney: canSeeMoney(role),
      canEditPipeline: canEditPipeline(role),
      isAdmin: role === "admin",
      team,
      isDemo: IS_DEMO,
      isLocal: !IS_DEMO,
      applyUpdate: (f) => store.applyUpdate(f),
      saveSnapshot,
      commitTripSnapshot: (next) => store.commitTripSnapshot(next),
      updateLead,
      changeStage,
      sendBoardCommand,
      copyToClipboard,
      loadSampleData,
      canLoadSampleData,
      exportBackup,
      importDataFile,
      importing,
      resetOperationalData,
      requestReset,
      section,
      goToSection,
      openTripFile,
      closeTripFile: () => setTripFile(null),
      tripFile,
      servicesScope,
      setServicesScope,
      search,
      setSearch,
      leadFilters,
      setLeadFilters: (which, filters) => setLeadFiltersState((all) => ({ ...all, [which]: { ...all[which], ...filters } })),
      boardView,
      setBoardView,
      screenFilters,
      setScreenFilter: (name, value) => setScreenFilters((all) => ({ ...all, [name]: value })),
      programName: (tourId) => (tourId && snapshot.tours.find((t) => t.id === tourId)?.name) || "—",
      leadName: (leadId) => (leadId && snapshot.leads.find((l) => l.id === leadId)?.name) || "",
      dialog,
      openDialog: setDialog,
      closeDialog: () => setDialog(null),
      markDraftEditing: (key, editing) => {
        if (editing) drafts.current.add(key);
        else drafts.current.delete(key);
      },
      conceptSuggestions,
      setConceptSuggestions: (list) => {
        setConceptsState(list);
        writeConcepts(list);
      },
      theme,
      toggleTheme,
      saving,
    };
  }, [
    signedIn, snapshot, visibleLeads, userName, role, team, store, saveSnapshot, updateLead, changeStage, sendBoardCommand,
    copyToClipboard, loadSampleData, canLoadSampleData, exportBackup, importDataFile, importing, resetOperationalData, requestReset,
    section, goToSection, openTripFile, tripFile, servicesScope, search, leadFilters, boardView, screenFilters, dialog,
    conceptSuggestions, theme, toggleTheme, saving,
  ]);

  // ---- what is shown --------------------------------------------------------------------------------
  if (!loaded) {
    return (
      <div className="flex min-h-screen items-center justify-center bg-slate-50 text-slate-500 dark:bg-slate-950 dark:text-slate-400">
        <p className="text-sm font-medium" data-testid="crm-loading">Cargando CRM...</p>
      </div>
    );
  }
  if (!IS_DEMO && accounts.length === 0) return <CreateAccessPage onCreate={createAccess} />;
  if (!signedIn || !api) return <SignInPage onSignIn={signIn} theme={theme} onToggleTheme={toggleTheme} />;
  if (signedIn.mustChangePassword) return <PasswordChangePage name={signedIn.name} onChange={changeOwnPassword} />;

  const dialogs = (
    <>
      <input
        ref={fileInput}
        type="file"
        accept=".json,.xlsx,.xls"
        className="hidden"
        data-testid="import-file"
        onChange={(e) => void onFileChosen(e.target.files?.[0])}
      />
      {dialog === "team" && (
        <TeamDialog
          accounts={accounts}
          signedIn={signedIn}
          theme={theme}
          onToggleTheme={toggleTheme}
          onClose={() => setDialog(null)}
          canRemove={(a) => canOfferRemoval(a, signedIn.id)}
          credentialsText={credentialsText}
          onCopy={(text, message) => void copyToClipboard(text, message)}
          onCreate={async (name, newRole: Role) => {
            const result = await createAccount(accounts, name, newRole, nowIso());
            if ("error" in result) {
              notify.error(result.error);
              return null;
            }
            setAccounts(result.accounts);
            notify.success("Acceso creado para " + result.issued.account.name);
            return result.issued;
          }}
          onNewPassword={async (account) => {
            const result = await issueNewPassword(accounts, account.id);
            if (!result) return null;
            setAccounts(result.accounts);
            notify.success("Nueva contraseña para " + account.name);
            return result.issued;
          }}
          onRemove={(account) => {
            const result = removeAccount(accounts, account.id);
            if ("error" in result) {
              notify.error(result.error);
              return;
            }
            if (!window.confirm("¿Quitar acceso de " + account.name + "?")) return;
            setAccounts(result);
            notify.info(account.name + " ya no puede entrar");
          }}
        />
      )}
      {dialog === "workbookImport" && pendingWorkbook && (
        <WorkbookImportDialog
          fileName={pendingWorkbook.name}
          onCancel={() => {
            setDialog(null);
            setPendingWorkbook(null);
          }}
          onConfirm={confirmWorkbook}
        />
      )}
      {dialog === "reset" && (
        <ResetDialog
          onClose={() => setDialog(null)}
          onSubmit={async (password) => {
            const error = await resetOperationalData(password);
            if (error) {
              notify.error(error);
              return false;
            }
            setDialog(null);
            return true;
          }}
        />
      )}
    </>
  );

  return (
    <CrmContext.Provider value={api}>
      <CrmErrorBoundary>
        <AppShell screens={screens} onSignOut={signOut} onExportWorkbook={exportWorkbook} dialogs={dialogs} />
      </CrmErrorBoundary>
    </CrmContext.Provider>
  );
}
