// The CRM's shared records and operations: every module imports from here.
export * from "./types";
export * from "./demoAccount";
export * from "../sales/stages";
export type * from "../quotes/types";
