// The sync layer as these editions have it: settings always disabled, no connection ever opened.
import type { AgencySnapshot } from "../../index";

export interface SyncResult {
  ok: boolean;
  source: "local" | "remote";
  error?: string;
  updatedAt?: string;
}

const NOT_CONFIGURED: SyncResult = { ok: false, source: "local", error: "Sync no configurado" };

export async function pushToServer(_snapshot: AgencySnapshot, _quiet: boolean): Promise<SyncResult> {
  return { ...NOT_CONFIGURED };
}

export async function pullFromServer(_showToast: boolean): Promise<boolean> {
  return false;
}

export function suppressPull(_ms: number): void {
  // Nothing is ever pulled, so there is nothing to hold back.
}
