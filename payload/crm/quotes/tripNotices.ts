// The notices of trip files still waiting to be delivered.
import type { LeadRecord } from "../core";
import { isBooked } from "../core";
import type { TripNotice } from "./types";

export interface PendingNotice {
  lead: LeadRecord;
  notice: TripNotice;
  /** Position of the notice in the lead's `trip.notices`. */
  index: number;
}

/**
 * A notice is pending when it is not delivered, not archived and written for the present
 * number of versions, is not a quote notice of a booked lead, and its lead is not lost.
 * Ordered by due date; equal dates keep lead order, then notice order.
 */
export function pendingNotices(leads: readonly LeadRecord[]): PendingNotice[] {
  const found: PendingNotice[] = [];
  for (const lead of leads) {
    if (lead.stage === "perdido") continue;
    const notices = Array.isArray(lead.trip?.notices) ? lead.trip.notices : [];
    const versions = Array.isArray(lead.trip?.quotes) ? lead.trip.quotes.length : 0;
    notices.forEach((notice, index) => {
      if (!notice || notice.done || notice.archived || notice.revision !== versions) return;
      if (notice.kind === "Cotización" && isBooked(lead)) return;
      found.push({ lead, notice, index });
    });
  }
  // Array sort is stable: equal dates keep the order they were found in.
  return found.sort((a, b) => (a.notice.date < b.notice.date ? -1 : a.notice.date > b.notice.date ? 1 : 0));
}
