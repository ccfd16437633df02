// The notices of trip files still waiting to be delivered.
import type { LeadRecord } from "../core";
import { compareText, isBooked } from "../core";
import type { TripNotice } from "./types";

export interface PendingNotice {
  lead: LeadRecord;
  notice: TripNotice;
  /** Position of the notice in the lead's `trip.notices`. */
  index: number;
}

/** The number of quote versions of the lead's trip file (0 without one). */
export function versionCount(lead: Pick<LeadRecord, "trip">): number {
  return Array.isArray(lead.trip?.quotes) ? lead.trip.quotes.length : 0;
}

/**
 * Whether a notice can still be delivered: not delivered, not archived, written for the present
 * number of versions, and not a quote notice of a booked lead.
 */
export function isDeliverable(lead: LeadRecord, notice: TripNotice | undefined): notice is TripNotice {
  return (
    !!notice &&
    !notice.done &&
    !notice.archived &&
    notice.revision === versionCount(lead) &&
    !(notice.kind === "Cotización" && isBooked(lead))
  );
}

/**
 * The notices that can be delivered, of leads not lost. Ordered by due date; equal dates keep
 * lead order, then notice order.
 */
export function pendingNotices(leads: readonly LeadRecord[]): PendingNotice[] {
  const found: PendingNotice[] = [];
  for (const lead of leads) {
    if (lead.stage === "perdido") continue;
    const notices = Array.isArray(lead.trip?.notices) ? lead.trip.notices : [];
    notices.forEach((notice, index) => {
      if (isDeliverable(lead, notice)) found.push({ lead, notice, index });
    });
  }
  // Array sort is stable: equal dates keep the order they were found in.
  return found.sort((a, b) => compareText(a.notice.date, b.notice.date));
}
