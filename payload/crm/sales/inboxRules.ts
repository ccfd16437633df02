// What the inbox's command rules share: the refusal texts, the command table's context and the
// lead that the inbox creates for a new number.
import type { AgencySnapshot, ConversationRecord, LeadRecord } from "../core";
import { fieldText, newId, nowIso, todayLima } from "../core";
import type { CommandResult, UserRecord } from "../core/app";
import type { InboxBoard } from "./inboxBoard";
import { activeSellers } from "./team";

/** The refusal of every inbox command that has no text of its own. */
export const INBOX_STALE = "La consulta cambió o ya no está disponible. Revisa la bandeja.";
/** The refusal of a simulated arrival after the last one a demo load allows. */
export const DEMO_ARRIVALS_USED = "Recarga la demo para volver a practicar con los ejemplos.";
/** Simulated arrivals per demo load. */
export const DEMO_ARRIVAL_LIMIT = 20;

/** What a rule is applied with besides the snapshot and the command. */
export interface InboxRuleContext {
  /** The board built for the current snapshot and the acting role. */
  board: InboxBoard;
  account: Pick<UserRecord, "id" | "name">;
}

export const refuse = (error: string = INBOX_STALE): CommandResult => ({ error });

/** An id of an active member of the board's team (seller or not). */
export function isActiveMember(board: InboxBoard, id: unknown): id is string {
  return typeof id === "string" && board.team.some((m) => m.id === id && m.active);
}

/** An id of an active seller of the board's team. */
export function isActiveSeller(board: InboxBoard, id: unknown): id is string {
  return typeof id === "string" && activeSellers(board.team).some((m) => m.id === id);
}

/** A message of the board that is not handled yet and has a phone; undefined otherwise. */
export function openChat(board: InboxBoard, id: unknown): ConversationRecord | undefined {
  const chat = typeof id === "string" ? board.chats.find((c) => c.id === id) : undefined;
  return chat && !fieldText(chat.done) && fieldText(chat.phone) ? chat : undefined;
}

/** The lead the inbox creates for a new number, owned by `owner`. */
export function newInboxLead(digits: string, owner: string, name: string, destination: string): LeadRecord {
  return {
    id: newId(),
    name,
    phone: "+" + digits,
    assignedTo: owner,
    createdAt: nowIso(),
    origin: "WhatsApp",
    stage: "nuevo",
    inboxDestination: destination,
    nextFollowUp: todayLima(),
    numPassengers: 1,
    value: 0,
    currency: "PEN",
    notes: destination,
    preferredLanguage: "Español",
    dietaryRestrictions: [],
    interactions: [],
    tags: [],
  };
}

/** The snapshot with the messages that `change` picks replaced by its result. */
export function withChats(snapshot: AgencySnapshot, change: (chat: ConversationRecord) => ConversationRecord): AgencySnapshot {
  return { ...snapshot, conversations: snapshot.conversations.map(change) };
}
