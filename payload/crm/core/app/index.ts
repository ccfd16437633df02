// The running CRM: start-up, storage, accounts, the shell and the update paths.
export { useCrm, CrmContext } from "./state/CrmContext";
export type { CrmApi, ShellDialog, TripFileSelection, BoardCommand, UpdateLeadOptions } from "./state/CrmContext";
export type { LeadFilters, LeadFilterSection } from "./state/filters";
export { EMPTY_LEAD_FILTERS } from "./state/filters";
export { notify } from "./toast";
export type { ToastOptions, ToastAction } from "./toast";
export type { Role, UserRecord } from "./accounts/types";
export type { SectionKey, SectionInfo, SectionGroup } from "./accounts/roles";
export { ROLES, SECTIONS, roleLabel, sectionsFor, roleLeads, canSeeMoney, canEditPipeline, sectionInfo } from "./accounts/roles";
export { EDITION, IS_DEMO } from "./edition";
export { publicLinkOrigin } from "./storage/keys";
export { DATA_STORAGE_KEY, loadAppData, saveAppDataLocal, storageService } from "./storage/storageService";
export { registerWorkbookExchange } from "./storage/workbookExchange";
export type { WorkbookExchange } from "./storage/workbookExchange";
export type { SyncResult } from "./state/sync";
export { registerInboxRules } from "./state/inboxDispatch";
export type { InboxRules, InboxContext, InboxOutcome } from "./state/inboxDispatch";
export { DataManagementPanel, SettingsDataScreen } from "./storage/DataManagementPanel";
