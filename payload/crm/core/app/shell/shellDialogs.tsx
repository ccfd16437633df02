// The shell's dialogs (team, operational reset, workbook import) are opened by a person, never
// drawn by the first screen: the edition carries them as late code and provides them here.
// Each stand-in draws the real dialog once it is there (normally it has loaded long before
// anyone opens one); if loading fails the user has been told (a toast) and the dialog closes,
// so that opening it again tries again.
import { useEffect, useSyncExternalStore, type ComponentProps, type ComponentType } from "react";
import type { TeamDialog as Team } from "../accounts/TeamDialog";
import type { ResetDialog as Reset, WorkbookImportDialog as WorkbookImport } from "../storage/DataDialogs";

export interface ShellDialogs {
  TeamDialog: typeof Team;
  ResetDialog: typeof Reset;
  WorkbookImportDialog: typeof WorkbookImport;
}

export interface ShellDialogSource {
  /** The dialogs when they have been loaded. */
  current: () => ShellDialogs | undefined;
  /** Loads them; rejects (after telling the user) when that fails. */
  load: () => Promise<ShellDialogs>;
  subscribe: (listener: () => void) => () => void;
}

let source: ShellDialogSource | null = null;

export function registerShellDialogs(next: ShellDialogSource | null): void {
  source = next;
}

const nothing = () => undefined;
const never = () => () => {};

function lateDialog<K extends keyof ShellDialogs>(name: K, close: (props: ComponentProps<ShellDialogs[K]>) => void) {
  function LateDialog(props: ComponentProps<ShellDialogs[K]>) {
    const dialogs = useSyncExternalStore(source?.subscribe ?? never, source?.current ?? nothing);
    useEffect(() => {
      if (dialogs) return;
      if (!source) {
        console.error(`[shell] no hay diálogos registrados para ${name}`);
        close(props);
        return;
      }
      source.load().catch(() => close(props));
      // Asked for once per opening.
    }, [dialogs]);
    if (!dialogs) return null;
    const Dialog = dialogs[name] as unknown as ComponentType<ComponentProps<ShellDialogs[K]>>;
    return <Dialog {...(props as ComponentProps<ShellDialogs[K]> & JSX.IntrinsicAttributes)} />;
  }
  LateDialog.displayName = `Late(${name})`;
  return LateDialog;
}

export const TeamDialog = lateDialog("TeamDialog", (p) => p.onClose());
export const ResetDialog = lateDialog("ResetDialog", (p) => p.onClose());
export const WorkbookImportDialog = lateDialog("WorkbookImportDialog", (p) => p.onCancel());
