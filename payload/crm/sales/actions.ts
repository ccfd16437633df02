// What the sales area registers with the application: its stage rules, the board commands
// and the agency team.
import type { CrmArea, UserRecord } from "../core/app";
import { applyBoardCommand } from "./boardCommands";
import { editNeedsStageChange, planStageChange } from "./stageChange";
import { DEMO_TEAM, teamFromAccounts, type TeamMember } from "./team";

/** The demo edition's fixed team, else every administrator and seller account. */
export function agencyTeam(accounts: readonly UserRecord[], demo: boolean): TeamMember[] {
  return demo ? [...DEMO_TEAM] : teamFromAccounts(accounts);
}

export const salesArea: CrmArea = {
  name: "ventas",
  planStageChange,
  editNeedsStageChange,
  applyBoardCommand,
  team: agencyTeam,
};
