// What the inbox screen lists and how it names things: owners, channels, the period line and
// the entries that the search and the state or stage choices leave.
import type { ConversationRecord } from "../core";
import { compareText, fieldText, formatDate, limaDateTime, stageLabel, withoutAccents } from "../core";
import { limaDateOf, type InboxBoard, type InboxClient } from "./inboxBoard";
import { NO_OWNER, WHATSAPP_ORIGIN, isHandled, type InboxFilters, type InboxStats } from "./inboxStats";
import { memberLabel } from "./team";

/** Accents removed, trimmed, lower case: how the inbox search compares texts. */
export function foldText(text: unknown): string {
  return withoutAccents(fieldText(text)).trim().toLowerCase();
}

/** "Sin asignar" for no owner, a member's label for a member id, else the value itself. */
export function ownerLabel(owner: string, board: Pick<InboxBoard, "team">): string {
  if (!owner || owner === NO_OWNER) return "Sin asignar";
  const member = board.team.find((m) => m.id === owner);
  return member ? memberLabel(member, board.team) : owner;
}

/** The stage as the inbox writes it ("Nueva consulta" for "nuevo"). */
export function inboxStageLabel(stage: string): string {
  return stage === "nuevo" ? "Nueva consulta" : stageLabel(stage);
}

/** The owner choice of administrators: everyone, nobody, the team, then other stored owners. */
export function ownerChoices(board: InboxBoard): { value: string; label: string }[] {
  const members = new Set(board.team.map((m) => m.id));
  const others = [...new Set(board.clients.map((c) => c.owner).filter((o) => o && !members.has(o)))];
  return [
    { value: "", label: "Todo el equipo" },
    { value: NO_OWNER, label: "Sin asignar" },
    ...board.team.map((m) => ({ value: m.id, label: memberLabel(m, board.team) })),
    ...others.map((o) => ({ value: o, label: o })),
  ];
}

/** "WhatsApp" and every client origin, once each, sorted. */
export function channelChoices(board: InboxBoard): string[] {
  return [...new Set([WHATSAPP_ORIGIN, ...board.clients.map((c) => c.origin).filter(Boolean)])].sort((a, b) => a.localeCompare(b, "es"));
}

/** The line under the period choice: its dates (or "Todas las fechas") in Lima. */
export function rangeLine(from: string, to: string): string {
  if (!from && !to) return "Todas las fechas · Lima";
  return formatDate(from) + (to && to !== from ? " – " + formatDate(to) : "") + " · Lima";
}

/** Unhandled messages without an owner: unlinked ones and those whose lead has none. */
export function unassignedCount(board: InboxBoard): number {
  const owners = new Map(board.clients.map((c) => [c.id, c.owner]));
  return board.chats.filter((c) => !isHandled(c) && !owners.get(fieldText(c.leadId))).length;
}

export function pendingCount(board: InboxBoard): number {
  return board.chats.filter((c) => !isHandled(c)).length;
}

/** The chats of the period in the chosen state whose lead's name, phone or message holds the search. */
export function listedChats(stats: InboxStats, filters: InboxFilters, search: string, clients: ReadonlyMap<string, InboxClient>): ConversationRecord[] {
  const q = foldText(search);
  return stats.chats.filter((c) => {
    if (filters.state === "Pendientes" && isHandled(c)) return false;
    if (filters.state === "Atendidos" && !isHandled(c)) return false;
    if (!q) return true;
    const lead = clients.get(fieldText(c.leadId));
    return [lead?.name, lead?.phone, c.phone, c.message].some((t) => foldText(t).includes(q));
  });
}

/** The clients of the period in the chosen stage whose name, phone, route or campaign holds the search. */
export function listedClients(stats: InboxStats, filters: InboxFilters, search: string): InboxClient[] {
  const q = foldText(search);
  return stats.clients.filter((c) => {
    if (filters.stage && c.stage !== filters.stage) return false;
    if (!q) return true;
    return [c.name, c.phone, c.route, c.acquisition?.source, c.acquisition?.tag].some((t) => foldText(t).includes(q));
  });
}

/** The day and time of a message in Lima: "dd/mm/yyyy · HH:MM" (an instant is read in Lima). */
export function chatWhen(chat: Pick<ConversationRecord, "at">): string {
  const stored = fieldText(chat.at);
  const at = (stored.includes("T") && limaDateTime(stored)) || stored;
  return formatDate(limaDateOf(stored)) + " · " + at.slice(11, 16);
}

/** The conversation of a message: the same number and the same lead, oldest first. */
export function chatThread(chats: readonly ConversationRecord[], chat: ConversationRecord): ConversationRecord[] {
  return chats
    .filter((c) => c.phone === chat.phone && fieldText(c.leadId) === fieldText(chat.leadId))
    .sort((a, b) => compareText(fieldText(a.at), fieldText(b.at)));
}
