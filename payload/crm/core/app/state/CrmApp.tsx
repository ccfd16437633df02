// CrmApp: the running CRM. It puts together the snapshot store, the accounts, the navigation,
// the data tools and the update paths, hands them to the screens as one `CrmApi`, and shows
// the page that fits: loading, create access, sign in, password change or the shell.
import { useCallback, useMemo, useRef, type ComponentType } from "react";
import { todayLima } from "../../index";
import { CreateAccessPage, PasswordChangePage, SignInPage } from "../accounts/AccessPages";
import { canOfferRemoval, credentialsText } from "../accounts/accountRules";
import { canEditPipeline, canSeeMoney, roleLeads, type SectionKey } from "../accounts/roles";
import { TeamDialog } from "../shell/shellDialogs";
import type { UserRecord } from "../accounts/types";
import { IS_DEMO } from "../edition";
import { AppShell } from "../shell/AppShell";
import { CrmErrorBoundary } from "../startup/CrmErrorBoundary";
import { notify } from "../toast";
import type { ActingContext, AreaRegistry } from "./areas";
import { CrmContext, type CrmApi } from "./CrmContext";
import { pushToServer } from "./sync";
import { createUpdatePaths } from "./updatePaths";
import { useAccounts } from "./useAccounts";
import { useDataTools } from "./useDataTools";
import { useLeadDialogs } from "./useLeadDialogs";
import { useNavigation } from "./useNavigation";
import { useSnapshotStore } from "./useSnapshotStore";
import { useStoredSettings } from "./useStoredSettings";

export { SAVE_FAILED_TEXT } from "./useSnapshotStore";

export interface CrmAppProps {
  /** The screen of each navigation section. */
  screens: Partial<Record<SectionKey, ComponentType>>;
  /** The areas' rules that the update paths call. */
  areas: AreaRegistry;
}

async function copyToClipboard(text: string, message = "Copiado al portapapeles"): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
    notify.success(message);
  } catch {
    notify.error("No se pudo copiar");
  }
}

export function CrmApp({ screens, areas }: CrmAppProps) {
  const settings = useStoredSettings();
  const { theme, toggleTheme } = settings;
  const { store, snapshot, loaded, saving } = useSnapshotStore();
  const accounts = useAccounts();
  const { signedIn } = accounts;
  const nav = useNavigation(signedIn);
  const dialogs = useLeadDialogs();
  const tools = useDataTools({ store, snapshot, account: signedIn, dialog: nav.dialog, openDialog: nav.openDialog, closeDialog: nav.closeDialog, showSection: nav.showSection });

  const role = signedIn?.role ?? "ventas";
  const team = useMemo(() => areas.team(accounts.accounts, IS_DEMO), [areas, accounts.accounts]);
  const visibleLeads = useMemo(() => roleLeads(snapshot, role, signedIn), [snapshot, role, signedIn]);

  // The update paths read who acts at the moment of the call, not at the last render.
  const acting = useRef<{ account: UserRecord | null; team: ActingContext["team"] }>({ account: signedIn, team });
  acting.current = { account: signedIn, team };
  const { showSection, ...navigation } = nav;
  const { openTripFile } = navigation;
  const paths = useMemo(
    () =>
      createUpdatePaths({
        store,
        areas,
        openTripFile,
        push: pushToServer,
        notify,
        acting: (current): ActingContext | null => {
          const { account, team: members } = acting.current;
          if (!account) return null;
          return { account, role: account.role, userName: account.name, roleLeads: roleLeads(current, account.role, account), team: members, demo: IS_DEMO, today: todayLima() };
        },
      }),
    [store, areas, openTripFile],
  );

  const signIn = useCallback(
    async (username: string, password: string) => {
      const ok = await accounts.signIn(username, password);
      if (ok) showSection("dashboard");
      return ok;
    },
    [accounts.signIn, showSection],
  );
  const createAccess = useCallback(
    async (password: string) => {
      await accounts.createAccess(password);
      showSection("dashboard");
    },
    [accounts.createAccess, showSection],
  );

  const api: CrmApi | null = useMemo(() => {
    if (!signedIn) return null;
    return {
      snapshot,
      roleLeads: visibleLeads,
      account: signedIn,
      userName: signedIn.name,
      role,
      canSeeMoney: canSeeMoney(role),
      canEditPipeline: canEditPipeline(role),
      isAdmin: role === "admin",
      team,
      isDemo: IS_DEMO,
      isLocal: !IS_DEMO,
      applyUpdate: (f) => store.applyUpdate(f),
      saveSnapshot: (next) => store.saveSnapshot(next),
      commitTripSnapshot: (next) => store.commitTripSnapshot(next),
      ...paths,
      copyToClipboard,
      ...tools.api,
      ...navigation,
      programName: (tourId) => (tourId && snapshot.tours.find((t) => t.id === tourId)?.name) || "—",
      leadName: (leadId) => (leadId && snapshot.leads.find((l) => l.id === leadId)?.name) || "",
      ...dialogs,
      ...settings,
      saving,
    };
  }, [signedIn, snapshot, visibleLeads, role, team, store, paths, tools.api, nav, dialogs, settings, saving]);

  if (!loaded) {
    return (
      <div className="flex min-h-screen items-center justify-center bg-slate-50 text-slate-500 dark:bg-slate-950 dark:text-slate-400">
        <p className="text-sm font-medium" data-testid="crm-loading">Cargando CRM...</p>
      </div>
    );
  }
  if (!IS_DEMO && accounts.accounts.length === 0) return <CreateAccessPage onCreate={createAccess} />;
  if (!signedIn || !api) return <SignInPage onSignIn={signIn} theme={theme} onToggleTheme={toggleTheme} />;
  if (signedIn.mustChangePassword) return <PasswordChangePage name={signedIn.name} onChange={accounts.changeOwnPassword} />;

  const shellDialogs = (
    <>
      {tools.dialogs}
      {nav.dialog === "team" && (
        <TeamDialog
          accounts={accounts.accounts}
          signedIn={signedIn}
          theme={theme}
          onToggleTheme={toggleTheme}
          onClose={nav.closeDialog}
          canRemove={(a) => canOfferRemoval(a, signedIn.id)}
          credentialsText={credentialsText}
          onCopy={(text, message) => void copyToClipboard(text, message)}
          {...accounts.team}
        />
      )}
    </>
  );

  return (
    <CrmContext.Provider value={api}>
      <CrmErrorBoundary>
        <AppShell screens={screens} onSignOut={accounts.signOut} onExportWorkbook={tools.exportWorkbook} dialogs={shellDialogs} />
      </CrmErrorBoundary>
    </CrmContext.Provider>
  );
}
