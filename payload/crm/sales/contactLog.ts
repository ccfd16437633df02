// Writing a contact (call, WhatsApp, e-mail) into a lead's history and keeping its follow-up alive.
import type { InteractionType, LeadRecord } from "../core";
import { addDays, limaDate, newId, now as clockNow } from "../core";

/**
 * The moment a stored follow-up falls: a plain date (ten characters or fewer) at 12:00 local
 * time, a longer value as an instant; undefined when missing or unreadable.
 */
export function followUpMoment(value: string | undefined): number | undefined {
  if (!value) return undefined;
  const time = value.length <= 10 ? new Date(value + "T12:00:00").getTime() : new Date(value).getTime();
  return Number.isFinite(time) ? time : undefined;
}

/**
 * The lead after a contact: `lastContact` now, the interaction first in the history, and for a
 * call or a WhatsApp message a follow-up that is missing or already due moved to today + 2.
 * An e-mail never moves the follow-up.
 */
export function logContact(lead: LeadRecord, type: InteractionType, note: string, author: string, now: Date = clockNow()): LeadRecord {
  const at = now.toISOString();
  let nextFollowUp = lead.nextFollowUp;
  if (type === "whatsapp" || type === "llamada") {
    const due = followUpMoment(lead.nextFollowUp);
    if (due === undefined || due <= now.getTime()) nextFollowUp = addDays(limaDate(now), 2);
  }
  const changed: LeadRecord = {
    ...lead,
    lastContact: at,
    interactions: [{ id: newId(), type, date: at, notes: note, createdBy: author }, ...(lead.interactions ?? [])],
  };
  if (nextFollowUp !== undefined) changed.nextFollowUp = nextFollowUp;
  return changed;
}

/** A new lead nobody has called or written yet: no readable last contact, or one within a minute of creation. */
export function isUncontacted(lead: Pick<LeadRecord, "stage" | "lastContact" | "createdAt">): boolean {
  if (lead.stage !== "nuevo") return false;
  const last = lead.lastContact ? new Date(lead.lastContact).getTime() : NaN;
  if (!Number.isFinite(last)) return true;
  const created = lead.createdAt ? new Date(lead.createdAt).getTime() : 0;
  return Math.abs(last - (Number.isFinite(created) ? created : 0)) < 60_000;
}
