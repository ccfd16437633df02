// What the sales area registers with the application: its stage rules, the board commands
// and the agency team.
import type { CrmArea } from "../core/app";
import { applyBoardCommand } from "./boardCommands";
import { editNeedsStageChange, planStageChange } from "./stageChange";
import { agencyTeam } from "./team";

export { agencyTeam };

export const salesArea: CrmArea = {
  name: "ventas",
  planStageChange,
  editNeedsStageChange,
  applyBoardCommand,
  team: agencyTeam,
};
