// The inbox's counters: leads registered and messages received in a period, in total, by day
// and by person, under the screen's filters.
import type { ConversationRecord } from "../core";
import { addDays, fieldText } from "../core";
import { limaDateOf, type InboxBoard, type InboxClient } from "./inboxBoard";
import { dateShortcutRange } from "./leadFilters";
import { activeSellers } from "./team";

export const INBOX_PERIODS = ["Hoy", "Ayer", "Esta semana", "Este mes", "Elegir fechas", "Todo"] as const;
export type InboxPeriod = (typeof INBOX_PERIODS)[number];
export type InboxMode = "WhatsApp" | "Consultas CRM";
export type InboxState = "Pendientes" | "Atendidos" | "Todos";

export interface InboxFilters {
  period: InboxPeriod;
  from: string;
  to: string;
  /** A member id, another owner value, "none" (no owner) or "" (everyone). */
  owner: string;
  origin: string;
  mode: InboxMode;
  state: InboxState;
  stage: string;
}

/** The filters the inbox opens with on a given day. */
export function defaultInboxFilters(day: string): InboxFilters {
  return { period: "Hoy", from: day, to: day, owner: "", origin: "", mode: "WhatsApp", state: "Pendientes", stage: "" };
}

/** The owner value of "no owner". */
export const NO_OWNER = "none";
/** Who handled a message when nothing says who. */
export const UNKNOWN_HANDLER = "Sin identificar";
/** The channel of a message without a lead. */
export const WHATSAPP_ORIGIN = "WhatsApp";

/** The dates a period covers; "" for an open bound. */
export function periodRange(period: string, day: string, from: string, to: string): { from: string; to: string } {
  switch (period) {
    case "Hoy":
      return dateShortcutRange("hoy", day);
    case "Ayer":
      return dateShortcutRange("hoy", addDays(day, -1));
    case "Esta semana":
      return dateShortcutRange("semana", day);
    case "Este mes":
      return dateShortcutRange("mes", day);
    case "Elegir fechas":
      return { from, to };
    default:
      return { from: "", to: "" };
  }
}

export interface ActivityCounts {
  leads: number;
  booked: number;
  total: number;
  phones: Set<string>;
  pending: number;
  handled: number;
}

export interface ActivityRow extends ActivityCounts {
  /** The day ("YYYY-MM-DD") or the owner value of the row. */
  key: string;
}

export interface InboxStats {
  clients: InboxClient[];
  chats: ConversationRecord[];
  days: ActivityRow[];
  owners: ActivityRow[];
  total: ActivityCounts;
  from: string;
  to: string;
  invalid: boolean;
}

function emptyCounts(): ActivityCounts {
  return { leads: 0, booked: 0, total: 0, phones: new Set(), pending: 0, handled: 0 };
}

/** Who handled a message: its author's id, else the id of the member of that name, else the name. */
export function handlerOf(chat: ConversationRecord, board: Pick<InboxBoard, "team">): string {
  const id = fieldText(chat.authorId);
  if (id) return id;
  const author = fieldText(chat.author);
  if (!author) return UNKNOWN_HANDLER;
  return board.team.find((m) => m.name === author)?.id ?? author;
}

export function isHandled(chat: Pick<ConversationRecord, "done">): boolean {
  return fieldText(chat.done) !== "";
}

/** The counters of the board under the filters. Invalid filters match nothing. */
export function inboxStats(board: InboxBoard, filters: InboxFilters): InboxStats {
  const { from, to } = periodRange(filters.period, board.day, filters.from, filters.to);
  const invalid = filters.period === "Elegir fechas" && (!from || !to || from > to || to > board.day);
  const total = emptyCounts();
  const days = new Map<string, ActivityRow>();
  const owners = new Map<string, ActivityRow>();
  const row = (rows: Map<string, ActivityRow>, key: string): ActivityRow => {
    let found = rows.get(key);
    if (!found) rows.set(key, (found = { key, ...emptyCounts() }));
    return found;
  };
  const matches = (date: string, client: InboxClient | undefined): boolean =>
    !invalid &&
    (!from || date >= from) &&
    (!to || date <= to) &&
    (!filters.owner || filters.owner === (client?.owner || NO_OWNER)) &&
    (!filters.origin || filters.origin === (client ? client.origin : WHATSAPP_ORIGIN));

  const clients = invalid ? [] : board.clients.filter((c) => matches(c.created, c));
  sortDescending(clients, (c) => c.created);
  for (const c of clients) {
    for (const counts of [total, row(days, c.created), row(owners, c.owner || NO_OWNER)]) {
      counts.leads += 1;
      if (c.booked) counts.booked += 1;
    }
  }

  const byId = new Map(board.clients.map((c) => [c.id, c]));
  const chats = invalid ? [] : board.chats.filter((m) => matches(limaDateOf(m.at), byId.get(fieldText(m.leadId))));
  sortDescending(chats, (m) => fieldText(m.at));
  for (const m of chats) {
    const client = byId.get(fieldText(m.leadId));
    const day = row(days, limaDateOf(m.at));
    const phone = fieldText(m.phone);
    const handled = isHandled(m);
    for (const counts of [total, day, row(owners, client?.owner || NO_OWNER)]) {
      counts.total += 1;
      if (phone) counts.phones.add(phone); // a message without a number counts no phone
      if (!handled) counts.pending += 1;
    }
    if (handled) for (const counts of [total, day, row(owners, handlerOf(m, board))]) counts.handled += 1;
  }

  if (!filters.owner && !invalid) for (const m of activeSellers(board.team)) row(owners, m.id);
  return { clients, chats, days: [...days.values()], owners: [...owners.values()], total, from, to, invalid };
}

/** Stable sort, greatest key first. */
function sortDescending<T>(list: T[], key: (item: T) => string): void {
  list.sort((a, b) => {
    const x = key(a);
    const y = key(b);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}

/**
 * Breakdown rows in the order shown: days newest first; people by pending messages, then
 * messages, then name (as `name` writes it).
 */
export function sortBreakdown(rows: readonly ActivityRow[], by: "day" | "owner", name: (key: string) => string): ActivityRow[] {
  const list = [...rows];
  if (by === "day") {
    sortDescending(list, (r) => r.key);
    return list;
  }
  return list.sort((a, b) => b.pending - a.pending || b.total - a.total || name(a.key).localeCompare(name(b.key), "es"));
}
