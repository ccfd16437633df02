// Filters of the lead lists, kept by the application for as long as the page lives.

/** The one set of filters shared by the sections "ventas" and "contactos". Empty text means no
 * filter. (The board/list switch of "ventas" is kept beside it, as `boardView`.) */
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

export const EMPTY_LEAD_FILTERS: Readonly<LeadFilters> = Object.freeze({ stage: "", origin: "", from: "", to: "", tag: "" });

/** The sections that show the lead lists; entering either through the navigation empties the filters. */
export const LEAD_LIST_SECTIONS: readonly string[] = ["ventas", "contactos"];
