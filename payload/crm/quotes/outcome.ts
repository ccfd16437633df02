// The answer of a rule that changes the snapshot: the whole new snapshot, or
// exactly one Spanish message and nothing changed.
import type { AgencySnapshot } from "../core";

export type SnapshotOutcome = { snapshot: AgencySnapshot } | { error: string };
