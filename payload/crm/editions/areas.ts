// The areas as the page registers them with the store. Only the team is the page's own: the
// shell shows it from the first frame. Every other rule (stage moves, board commands, trip
// actions) is asked for by a screen, and every screen is late code, so those rules travel in
// the late screens piece and the page hands each call to the piece's registry. The page does
// not evaluate the areas' rule modules at start-up.
import type { AgencySnapshot, LeadRecord } from "../core";
import type { ActingContext, AreaRules, Command, CrmArea } from "../core/app";
import { agencyTeam } from "../sales/team";
import type * as Screens from "./late/screens";
import type { LateCodeLoader } from "./lateCode";

/** The rules of the late piece `piece`; a call before the piece is loaded is a wiring fault. */
export function lateAreaRules(loader: LateCodeLoader, piece: string): CrmArea {
  const rules = (): AreaRules => {
    const loaded = loader.loaded(piece) as typeof Screens | undefined;
    if (!loaded) throw new Error(`Las reglas del CRM viajan en "${piece}", que aún no está cargado`);
    return loaded.areaRegistry;
  };
  return {
    name: "reglas",
    planStageChange: (snapshot: AgencySnapshot, leadId: string, target: string, context: ActingContext) => rules().planStageChange(snapshot, leadId, target, context),
    editNeedsStageChange: (stored: LeadRecord, edited: LeadRecord) => rules().editNeedsStageChange(stored, edited),
    applyBoardCommand: (snapshot: AgencySnapshot, command: Command, context: ActingContext) => rules().applyBoardCommand(snapshot, command, context),
    applyTripAction: (snapshot: AgencySnapshot, leadId: string, role: string, userName: string, action: Command) =>
      rules().applyTripAction(snapshot, leadId, role, userName, action),
  };
}

export function pageAreas(loader: LateCodeLoader, piece: string): readonly CrmArea[] {
  return [{ name: "equipo", team: agencyTeam }, lateAreaRules(loader, piece)];
}
