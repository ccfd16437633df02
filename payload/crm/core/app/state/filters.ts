// Filters of the lead lists, kept by the application for as long as the page lives.

/** Filters shared by the sections "ventas" and "contactos". Empty text means no filter. */
export interface LeadFilters {
  /** A stage key or "". */
  stage: string;
  /** A lead origin or "". */
  origin: string;
  /** Calendar dates "YYYY-MM-DD" or "". */
  from: string;
  to: string;
  /** One tag or "" (set from the clients section). */
  tag: string;
}

export const EMPTY_LEAD_FILTERS: LeadFilters = { stage: "", origin: "", from: "", to: "", tag: "" };

/** The two sections whose lead filters the application keeps. */
export type LeadFilterSection = "ventas" | "contactos";
