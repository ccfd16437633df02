// The content of each trip-file tab other than "Plan" (which the screen draws itself, with the
// draft guard around it). A tab without an entry shows its title only.
import type { ComponentType } from "react";
import type { LeadRecord } from "../core";
import type { TripAction } from "./tripActions";
import type { TripTab } from "./tripFileView";
import { CollectionsTab } from "./CollectionsTab";
import { ProfitabilityTab } from "./ProfitabilityTab";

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

export const tripTabPanels: Partial<Record<TripTab, ComponentType<TripTabProps>>> = {
  "Cobros y facturas": CollectionsTab,
  Rentabilidad: ProfitabilityTab,
};
