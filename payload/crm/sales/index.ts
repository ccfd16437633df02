// The sales area's public surface: the rules other areas and tests may call, and what the area
// registers with the application. Screens are not part of it (they are registered as sections).
export * from "./stages";
export * from "./stageMoves";
export * from "./stageChange";
export * from "./leadFilters";
export * from "./leadForm";
export * from "./contactLog";
export * from "./contactProfile";
export * from "./links";
export * from "./templates";
export * from "./paging";
export * from "./team";
export * from "./goals";
export * from "./inbox";
export * from "./boardCommands";
export { agencyTeam, salesArea } from "./actions";
export * from "./campaigns";
export * from "./metrics";
export * from "./metricsReports";
