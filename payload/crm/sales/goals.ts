// The management board's `goal` command: a month's sales goal in integer cents.
import type { AgencySnapshot } from "../core";

/** The new snapshot, or null when the command is to be ignored (not an administrator, a stale
 * screen whose `previous` is not the stored goal, or an amount that is not positive cents). */
export function applyGoalCommand(
  snapshot: AgencySnapshot,
  role: string,
  command: { readonly [field: string]: unknown },
): AgencySnapshot | null {
  if (role !== "admin" || typeof command.key !== "string") return null;
  const stored = snapshot.targets[command.key] ?? 0;
  if (stored !== command.previous) return null;
  const cents = command.cents;
  if (typeof cents !== "number" || !Number.isSafeInteger(cents) || cents <= 0) return null;
  return { ...snapshot, targets: { ...snapshot.targets, [command.key]: cents } };
}
