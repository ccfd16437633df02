// The CRM's shared records and operations: every module imports from here.
export * from "./types";
export { SERVICE_LANGUAGES } from "./valueTypes";
export * from "./clock";
export * from "./text";
export * from "./ids";
export * from "./dates";
export * from "./money";
export * from "./references";
export * from "./snapshot";
export * from "./sampleData";
export * from "./demoAccount";
export * from "../sales/stages";
export type * from "../quotes/types";
export * from "./home";
export * from "./homeSummary";
export * from "./contactSettings";
export * from "./customFieldRules";
export * from "./filterReset";
