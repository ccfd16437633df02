// The update paths that need the areas' rules: lead cards, stage moves, board commands and
// trip actions. They hold no business of their own: they ask the registered rule and carry
// out its outcome through the snapshot store.
import type { AgencySnapshot, LeadRecord } from "../../index";
import type { ActingContext, AreaOutcome, AreaRegistry, Command } from "./areas";
import type { SnapshotStore } from "./snapshotStore";
import type { SyncResult } from "./sync";

export interface UpdateLeadOptions {
  /** Push at once and report the sync answer (payment received, profile saves). */
  immediateSync?: boolean;
}

export interface UpdatePathDeps {
  store: SnapshotStore;
  areas: AreaRegistry;
  /** The signed-in account acting on this snapshot; null while nobody is signed in. */
  acting: (snapshot: AgencySnapshot) => ActingContext | null;
  openTripFile: (leadId: string, tab?: string) => void;
  push: (snapshot: AgencySnapshot, quiet: boolean) => Promise<SyncResult>;
  /** The toast area. */
  notify: Record<"success" | "info" | "warning" | "error", (text: string) => unknown>;
}

export interface UpdatePaths {
  /** Lead-card path; stage changes that need the trip file are routed to `changeStage`. */
  updateLead: (lead: LeadRecord, options?: UpdateLeadOptions) => Promise<void>;
  /** Stage-change entry point of the pipeline board, the lead cards and the activity panel. */
  changeStage: (leadId: string, target: string) => void;
  /** Inbox and goal commands. */
  sendBoardCommand: (command: Command) => void;
  /** Applies a trip action to the current snapshot and, when accepted, commits it through the
   * trip-file path. Returns null when applied, else the failure's message ("" for none). */
  sendTripAction: (leadId: string, action: Command) => string | null;
}

export function createUpdatePaths(deps: UpdatePathDeps): UpdatePaths {
  const { store, areas, notify } = deps;

  function carryOut(outcome: AreaOutcome): void {
    if (outcome.update) store.applyUpdate(outcome.update);
    if (outcome.save) void store.saveSnapshot(outcome.save);
    if (outcome.openTrip) deps.openTripFile(outcome.openTrip.leadId, outcome.openTrip.tab);
    if (outcome.toast) notify[outcome.toast.tone](outcome.toast.text);
  }

  function changeStage(leadId: string, target: string): void {
    const current = store.snapshot;
    const context = deps.acting(current);
    if (context) carryOut(areas.planStageChange(current, leadId, target, context));
  }

  async function updateLead(lead: LeadRecord, options: UpdateLeadOptions = {}): Promise<void> {
    const stored = store.snapshot.leads.find((l) => l.id === lead.id);
    if (!stored) return;
    if (areas.editNeedsStageChange(stored, lead)) {
      changeStage(stored.id, lead.stage);
      return;
    }
    const next = { ...store.snapshot, leads: store.snapshot.leads.map((l) => (l.id === lead.id ? lead : l)) };
    store.replaceQuietly(next);
    if (!options.immediateSync) {
      void deps.push(next, true).catch(() => undefined);
      return;
    }
    const result = await deps.push(next, false);
    if (lead.stage === "pago_completado" && stored.stage !== "pago_completado") {
      if (result.ok && result.source === "remote") notify.success("Pago registrado — " + lead.name + " visible en todos los dispositivos");
      else if (result.error) notify.warning("Pago guardado localmente. " + result.error);
      else notify.success("Pago completado: " + lead.name);
    } else if (!result.ok && result.error) {
      notify.warning(result.error);
    }
  }

  function sendBoardCommand(command: Command): void {
    const current = store.snapshot;
    const context = deps.acting(current);
    if (context) carryOut(areas.applyBoardCommand(current, command, context));
  }

  function sendTripAction(leadId: string, action: Command): string | null {
    const current = store.snapshot;
    const context = deps.acting(current);
    if (!context) return "";
    const result = areas.applyTripAction(current, leadId, context.role, context.userName, action);
    if ("error" in result) return result.error;
    store.commitTripSnapshot(result.snapshot);
    return null;
  }

  return { updateLead, changeStage, sendBoardCommand, sendTripAction };
}
