// What every trip-file tab receives from the trip-file screen.
import type { LeadRecord } from "../core";
import type { TripAction } from "./tripActionTypes";
import type { TripTab } from "./tripFileView";

export interface TripTabProps {
  lead: LeadRecord;
  role: string;
  /** Today on the Lima calendar (YYYY-MM-DD). */
  today: string;
  /** Applies a trip action and reports its result in the status line (the kind's success text,
   * or the refusal); returns null when applied, else the refusal's message ("" for none). After
   * `quote` and `book` the trip file moves to "Plan". */
  send: (action: TripAction) => string | null;
  /** Reports something else in the status line. */
  report: (text: string, ok: boolean) => void;
  /** Moves the trip file to another of its tabs. */
  switchTab: (tab: TripTab) => void;
}
