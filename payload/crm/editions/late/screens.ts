// Screens that the first view does not draw: carried compressed inside the page and loaded
// right after the first frame (see sectionScreens.tsx). Everything they import that the page
// already runs (React, the CRM's context and registries, the toasts) is the page's own.
export { SalesScreen } from "../../sales/SalesScreen";
export { QuoteRequestPage } from "../../core/app/public/QuoteRequestPage";
export { PassengerRegistrationPage } from "../../core/app/public/PassengerRegistrationPage";
export { ClientsScreen } from "../../sales/ClientsScreen";
export { InboxScreen } from "../../sales/InboxScreen";
export { LeadDialogs } from "../../sales/leadDialogs";
export { CatalogSection } from "../../quotes/CatalogSection";
export { TripFilesSection } from "../../quotes/TripFileScreen";
export { ServicesScreen } from "../../quotes/ServicesScreen";
export { DeparturesScreen } from "../../operations/DeparturesScreen";
export { DepartureForm } from "../../operations/DepartureForm";
export { SettingsDataScreen } from "../../core/app/storage/DataManagementPanel";
export { TeamDialog } from "../../core/app/accounts/TeamDialog";
export { ResetDialog, WorkbookImportDialog } from "../../core/app/storage/DataDialogs";
export { PassengersScreen } from "../../operations/PassengersScreen";
export { DeparturesWithPassengers } from "../../operations/PassengerDepartures";
export { FinanceScreen } from "../../operations/FinanceScreen";
export { HomeActivity } from "../../core/homeActivity";
export { ReportsSection } from "../../sales/ReportsScreen";
export { ManagementSection } from "../../sales/ManagementSummary";
export { operationsWorkbookExchange } from "../../operations/workbookExchange";
import { buildAreaRegistry } from "../../core/app/state/areas";
import { areaRules } from "../areaRules";
/** The areas' rules, which the page's registrations hand their calls to. */
export const areaRegistry = buildAreaRegistry(areaRules);
export { HomeSection } from "./homeSection";
