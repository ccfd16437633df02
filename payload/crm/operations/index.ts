// The operations area's public surface: the rules other areas and tests may call, and what
// the area registers with the application (nothing yet: departures, passengers and money
// movements change through the standard update path).
import type { CrmArea } from "../core/app";

export { passengerLink } from "./passengerLink";
export * from "./departures";
export * from "./departureCode";
export * from "./departureWeek";
export * from "./departureFilters";
export * from "./departureChanges";
export { DeparturesWidget } from "./DeparturesWidget";
export type { DeparturesWidgetProps } from "./DeparturesWidget";

export const operationsArea: CrmArea = { name: "operaciones" };
export {
  PASSENGER_LANGUAGES,
  PASSPORT_MARGIN_DAYS,
  WARNING_TEXT,
  PASSENGER_MESSAGES,
  EMPTY_PASSENGER_FILTERS,
  PASSENGER_FILTER_KEYS,
  passengerFiltersFrom,
  dietaryList,
  dietaryText,
  seatsOf,
  passportWarning,
  documentWarnings,
  warningsById,
  passengerListDate,
  nationalityOptions,
  filterPassengers,
  passportLine,
  passengerDraft,
  savePassenger,
  removePassenger,
  departureChoices,
} from "./passengers";
export type { DocumentWarning, PassengerFilters, PassengerDraft } from "./passengers";
export { MANIFEST_AGENCY, MANIFEST_MESSAGES, manifestFileName, pdfText, drawManifest, newManifestDocument, buildManifestPdf, downloadManifest } from "./manifest";
