// The sales area's public surface: the rules other areas and tests may call, and what the area
// registers with the application. Screens are not part of it (they are registered as sections),
// except the follow-up panel that the home screen embeds.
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
export * from "./inboxBoard";
export * from "./inboxStats";
export { INBOX_STALE, DEMO_ARRIVALS_USED, DEMO_ARRIVAL_LIMIT, newInboxLead } from "./inboxRules";
export type { InboxRuleContext } from "./inboxRules";
export { ARRIVAL_MESSAGE, ARRIVAL_PREFIX, nextReceiver } from "./inboxArrivals";
export * from "./followUps";
export * from "./boardCommands";
export { agencyTeam, salesArea } from "./actions";
export * from "./campaigns";
export * from "./metrics";
export * from "./metricsReports";

// The follow-up panel that the home screen embeds (its props come from `followUpPanelProps`).
export { FollowUpPanel, followUpPanelProps, panelDate, greeting } from "./FollowUpPanel";
export type { FollowUpPanelProps } from "./FollowUpPanel";
