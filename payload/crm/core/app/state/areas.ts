// The areas (sales, quotes, operations) plug their rules into the application here, the way
// the section screens are handed to the shell: each area names the functions it provides, and
// the update paths call only what was registered. Plain TypeScript, no React.
import type { AgencySnapshot, LeadRecord } from "../../index";
import type { TeamMember } from "../../../sales/team";
import type { UserRecord } from "../accounts/types";

/** A command object; its `kind` chooses the rule that applies it. */
export interface Command {
  kind: string;
  [field: string]: unknown;
}

/** A rule's answer: the whole new snapshot, or one failure message ("" when it has none). */
export type CommandResult = { snapshot: AgencySnapshot } | { error: string };

/** A command family's table from `kind` to the small pure rule that applies that kind. */
export type KindRules<C extends Command, X> = Readonly<Record<string, (snapshot: AgencySnapshot, command: C, context: X) => CommandResult>>;

/** Applies a command through the rule of its kind; a kind without a rule fails without a message. */
export function applyByKind<C extends Command, X>(rules: KindRules<C, X>, snapshot: AgencySnapshot, command: C, context: X): CommandResult {
  const kind = typeof command?.kind === "string" ? command.kind : "";
  const rule = Object.prototype.hasOwnProperty.call(rules, kind) ? rules[kind] : undefined;
  return rule ? rule(snapshot, command, context) : { error: "" };
}

/** Who is acting, with the signed-in role's view of the data. */
export interface ActingContext {
  account: UserRecord;
  role: string;
  /** The account's display name (notes, `createdBy`). */
  userName: string;
  /** The role's lead list. */
  roleLeads: LeadRecord[];
  team: TeamMember[];
  /** Demo edition. */
  demo: boolean;
  /** Today's Lima date. */
  today: string;
}

/**
 * What an area's rule asks the application to do. The update paths carry it out in this order:
 * the update, the full save, the trip file, the toast. An empty outcome changes nothing.
 */
export interface AreaOutcome {
  /** Change the latest snapshot through `applyUpdate`. */
  update?: (snapshot: AgencySnapshot) => AgencySnapshot;
  /** Save this complete snapshot through `saveSnapshot`. */
  save?: AgencySnapshot;
  /** Show this lead's trip file, on the named tab when one is given. */
  openTrip?: { leadId: string; tab?: string };
  toast?: { tone: "success" | "info" | "error"; text: string };
}

/** The functions an area may provide; each may be provided by one area only. */
export interface AreaRules {
  /** What a requested stage move does to a lead: the rule behind `changeStage`. */
  planStageChange: (snapshot: AgencySnapshot, leadId: string, target: string, context: ActingContext) => AreaOutcome;
  /** Whether a lead-card edit goes to `changeStage` instead of replacing the lead. */
  editNeedsStageChange: (stored: LeadRecord, edited: LeadRecord) => boolean;
  /** Applies a command of the inbox and management boards: the rule behind `sendBoardCommand`. */
  applyBoardCommand: (snapshot: AgencySnapshot, command: Command, context: ActingContext) => AreaOutcome;
  /** Applies a trip-file action for the acting role and user name. */
  applyTripAction: (snapshot: AgencySnapshot, leadId: string, role: string, userName: string, action: Command) => CommandResult;
  /** The agency team used by the inbox, the contact form and the reports. */
  team: (accounts: readonly UserRecord[], demo: boolean) => TeamMember[];
}

/** One area's registration: its name and the rules it provides. */
export type CrmArea = { name: string } & Partial<AreaRules>;

/** Every rule, from the area that provides it; a rule nobody provides does nothing. */
export type AreaRegistry = Readonly<AreaRules>;

const NOTHING_REGISTERED: AreaRules = {
  planStageChange: () => ({}),
  editNeedsStageChange: () => false,
  applyBoardCommand: () => ({}),
  applyTripAction: () => ({ error: "" }),
  team: () => [],
};

const RULE_NAMES = Object.keys(NOTHING_REGISTERED) as (keyof AreaRules)[];

/** Merges the areas' registrations; a rule provided twice is a wiring mistake and stops start-up. */
export function buildAreaRegistry(areas: readonly CrmArea[]): AreaRegistry {
  const registry: Record<string, unknown> = { ...NOTHING_REGISTERED };
  const owners = new Map<string, string>();
  for (const area of areas) {
    for (const name of RULE_NAMES) {
      const rule = area[name];
      if (rule === undefined) continue;
      const owner = owners.get(name);
      if (owner !== undefined) throw new Error(`"${name}" está registrado por dos áreas: ${owner} y ${area.name}`);
      owners.set(name, area.name);
      registry[name] = rule;
    }
  }
  return Object.freeze(registry) as unknown as AreaRegistry;
}
