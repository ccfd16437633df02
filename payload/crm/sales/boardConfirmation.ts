// The confirmation from the lead board as the screens run it: decide, save, open the trip file.
import type { AgencySnapshot } from "../core";
import { notify } from "../core/app";
import { confirmFromLeadBoard, confirmedFromBoard, reviewBeforeConfirming } from "../quotes/reservation";

export interface BoardConfirmationDeps {
  snapshot: AgencySnapshot;
  userName: string;
  saveSnapshot: (next: AgencySnapshot) => Promise<void>;
  openTripFile: (leadId: string, tab?: string) => void;
}

export async function runBoardConfirmation(deps: BoardConfirmationDeps, leadId: string): Promise<void> {
  const result = confirmFromLeadBoard(deps.snapshot, leadId, deps.userName);
  if (result.kind === "none") return;
  if (result.kind === "review") {
    deps.openTripFile(leadId);
    notify.info(reviewBeforeConfirming);
    return;
  }
  await deps.saveSnapshot(result.snapshot);
  deps.openTripFile(leadId);
  notify.success(confirmedFromBoard);
}
