// What every screen of the signed-in CRM receives: the one snapshot, the role's view of it,
// and the update paths through which every change goes.
import { createContext, useContext } from "react";
import type { AgencySnapshot, LeadRecord } from "../../index";
import type { TeamMember } from "../../../sales/team";
import type { Role, UserRecord } from "../accounts/types";
import type { SectionKey } from "../accounts/roles";
import type { Command } from "./areas";
import type { LeadFilters } from "./filters";
import type { UpdateLeadOptions } from "./updatePaths";
import type { LeadDialogActions, LeadDialogState } from "./useLeadDialogs";

export type { UpdateLeadOptions } from "./updatePaths";
export type { LeadDialogState, LeadDialogActions } from "./useLeadDialogs";

/** Modal dialogs owned by the shell. */
export type ShellDialog = "team" | "workbookImport" | "reset";

/** Which trip file is open: a lead id, or "new" for the office enquiry form. */
export interface TripFileSelection {
  leadId: string;
  /** Name of the tab to show, when one was asked for. */
  tab?: string;
}

export interface GoToSectionOptions {
  /** Keep the lead filters (the contact form shows a new lead with the filters that were set). */
  keepFilters?: boolean;
}

/** A command of the inbox and management boards; `kind` chooses the rule that applies it. */
export type BoardCommand = Command;

export interface CrmApi extends LeadDialogActions {
  // ---- data -------------------------------------------------------------------------------
  /** The current snapshot. Read-only: change it only through the update paths below. */
  snapshot: AgencySnapshot;
  /** The leads of the signed-in role (all, assigned to the person, or booked ones). */
  roleLeads: LeadRecord[];

  // ---- who is working ---------------------------------------------------------------------
  /** The signed-in account. */
  account: UserRecord;
  /** Its display name (what goes into `assignedTo`, `createdBy` and notes). */
  userName: string;
  role: Role | string;
  /** Money amounts may be shown (every role but "operaciones"). */
  canSeeMoney: boolean;
  /** Stage changes on the pipeline and contact cards ("admin", "ventas"). */
  canEditPipeline: boolean;
  /** Administrator: team dialog, data tools, "Gerencia", "Ajustes". */
  isAdmin: boolean;
  /** The agency team used by the inbox, the contact form and the reports. */
  team: TeamMember[];

  // ---- edition ----------------------------------------------------------------------------
  /** Demo edition: sample data in memory, fixed team, simulation commands available. */
  isDemo: boolean;
  /** Local edition: data kept in the browser's local storage. */
  isLocal: boolean;

  // ---- update paths -----------------------------------------------------------------------
  /** Standard path for forms: f runs on the latest snapshot, so quick updates compose. */
  applyUpdate: (f: (snapshot: AgencySnapshot) => AgencySnapshot) => void;
  /** Full save of a complete snapshot (imports, commands, program editor, services…). */
  saveSnapshot: (next: AgencySnapshot) => Promise<void>;
  /** Trip-file path: written to storage synchronously before it is shown. */
  commitTripSnapshot: (next: AgencySnapshot) => void;
  /** Lead-card path; stage changes that need the trip file are routed to `changeStage`. */
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  /** Stage-change entry point of the pipeline board, the lead cards and the activity panel. */
  changeStage: (leadId: string, target: string) => void;
  /** Inbox and goal commands. */
  sendBoardCommand: (command: BoardCommand) => void;
  /** Applies a trip action for the signed-in role and name; an accepted one is committed through
   * `commitTripSnapshot`. Returns null when applied, else the failure's message ("" when it has
   * none: the trip file then shows "Revisa los datos."). */
  sendTripAction: (leadId: string, action: Command) => string | null;
  /** Puts text on the clipboard and toasts `message` (default "Copiado al portapapeles"). */
  copyToClipboard: (text: string, message?: string) => Promise<void>;
  /** "Cargar ejemplos": asks, then saves the sample data. Only when `canLoadSampleData`. */
  loadSampleData: () => void;
  /** Administrator on an agency whose six main collections are all empty. */
  canLoadSampleData: boolean;

  // ---- data tools (administrators) ----------------------------------------------------------
  /** Downloads the backup file; reports through toasts. */
  exportBackup: () => void;
  /** Opens the file chooser for a JSON backup or a workbook. */
  importDataFile: () => void;
  /** Whether an import is running ("Importando…"). */
  importing: boolean;
  /** Resets operational data after checking the administrator's password; resolves to an
   * error text to show, or null when the reset was done. */
  resetOperationalData: (password: string) => Promise<string | null>;
  /** "Reiniciar datos operativos (mantener catálogo)": asks first, then opens the reset dialog. */
  requestReset: () => void;

  // ---- navigation -------------------------------------------------------------------------
  section: SectionKey;
  /** Asks first when a draft is being edited; clears search (and, unless kept, the lead filters
   * when entering "ventas"/"contactos") and brings the content back to the top; ignores
   * sections the role does not have. */
  goToSection: (key: SectionKey, options?: GoToSectionOptions) => void;
  /** Shows "expedientes" with this lead's trip file, optionally on the named tab; clears the
   * search. */
  openTripFile: (leadId: string, tab?: string) => void;
  closeTripFile: () => void;
  tripFile: TripFileSelection | null;
  /** Changes whenever the section content is to go back to the top (the shell scrolls it). */
  contentTopRequest: number;
  /** Lead whose services the "servicios" section shows, or "". */
  servicesScope: string;
  setServicesScope: (leadId: string) => void;

  // ---- search and filters -----------------------------------------------------------------
  /** Global search text of the top bar; cleared on every section change. */
  search: string;
  setSearch: (text: string) => void;
  /** The lead filters shared by "ventas" and "contactos". */
  leadFilters: LeadFilters;
  setLeadFilters: (filters: Partial<LeadFilters>) => void;
  /** Pipeline board (true, the start) or list view. */
  boardView: boolean;
  setBoardView: (board: boolean) => void;
  /** Other screens' filters and periods, by name (e.g. "pasajeros.salida"); "" = no filter. */
  screenFilters: Record<string, string>;
  setScreenFilter: (name: string, value: string) => void;
  /** Empties the search and the listed filters of every section (see `clearAllFilters`). */
  clearAllFilters: () => void;

  // ---- look-ups -----------------------------------------------------------------------------
  /** Program name by id; "—" when not found. */
  programName: (tourId: string | undefined) => string;
  /** Lead name by id; "" when not found. */
  leadName: (leadId: string | undefined) => string;

  // ---- dialogs and drafts -------------------------------------------------------------------
  /** Contact form, contact profile and the lead to bring into view (functions below, from
   * `LeadDialogActions`). */
  leadDialogs: LeadDialogState;
  dialog: ShellDialog | null;
  openDialog: (dialog: ShellDialog) => void;
  closeDialog: () => void;
  /** Marks (or unmarks) a draft as being edited, under a key of the screen's choice; while
   * any is marked, leaving the section asks "¿Salir sin guardar la propuesta?". */
  markDraftEditing: (key: string, editing: boolean) => void;

  // ---- settings -----------------------------------------------------------------------------
  /** Suggestions for the concept of a money movement. */
  conceptSuggestions: string[];
  setConceptSuggestions: (list: string[]) => void;
  theme: "light" | "dark";
  toggleTheme: () => void;
  /** "Guardando…" is shown while true. */
  saving: boolean;
}

export const CrmContext = createContext<CrmApi | null>(null);

/** The CRM's store and update paths, for any screen inside the signed-in shell. */
export function useCrm(): CrmApi {
  const api = useContext(CrmContext);
  if (!api) throw new Error("useCrm fuera del CRM");
  return api;
}
