// The operations area's public surface: the rules other areas and tests may call, and what
// the area registers with the application (departures, passengers and money movements change
// through the standard update path; the spreadsheet exchange plugs into the data tools).
export { passengerLink } from "./passengerLink";
export * from "./departures";
export * from "./departureCode";
export * from "./departureWeek";
export * from "./departureFilters";
export * from "./departureChanges";
export { DeparturesWidget } from "./DeparturesWidget";
export type { DeparturesWidgetProps } from "./DeparturesWidget";
export { SheetPalettes, StatusFills, paletteOf, styledSheet, movementStatusColumn, columnName, columnWidth } from "./workbookFormat";
export type { SheetPalette, SheetRow, SheetTheme, SheetValue, StatusColumn, StyledWorksheet } from "./workbookFormat";
export { exportSheet, exportWorkbook, workbookSheets, workbookRows, workbookBytes, workbookFileName } from "./workbookExport";
export type { NamedSheet, XlsxLibrary } from "./workbookExport";
export {
  sheetsToSnapshot,
  sheetRows,
  findSheet,
  cellText,
  cellNumber,
  firstFilled,
  firstPresent,
  stageFromText,
  originFromText,
  departureStatusFromText,
  movementStatusFromText,
  methodFromText,
  dietaryFromText,
  resolveLeadRef,
  tourIdByName,
} from "./workbookImport";
export type { CellValue, SheetTable } from "./workbookImport";
export { workbookToSnapshot, operationsWorkbookExchange } from "./workbookExchange";
export { readWorkbookSheets, parseWorkerAnswer, WorkbookReadError, READ_TIMEOUT_TEXT, WORKBOOK_READ_LIMIT_MS } from "./workbookReader";

// Money movements: the finance section's list, form and deletion.
export { movementAmounts, isCustomerMovement, MOVEMENT_TYPES, PAGO_METHODS, PAGO_STATUSES } from "../quotes";
export * from "./movements";
export * from "./movementForm";

export { operationsArea } from "./area";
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
