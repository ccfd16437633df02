import { describe, expect, it } from "vitest";
import type { ConversationRecord } from "../core";
import type { InboxBoard, InboxClient } from "./inboxBoard";
import { defaultInboxFilters, inboxStats, periodRange, sortBreakdown, type InboxFilters } from "./inboxStats";
import type { TeamMember } from "./team";

describe("periodRange", () => {
  it.each([
    ["Hoy", "2026-03-11", ["2026-03-11", "2026-03-11"]],
    ["Ayer", "2026-03-01", ["2026-02-28", "2026-02-28"]],
    ["Esta semana", "2026-03-11", ["2026-03-09", "2026-03-11"]], // a Wednesday
    ["Esta semana", "2026-03-09", ["2026-03-09", "2026-03-09"]], // a Monday
    ["Esta semana", "2026-03-15", ["2026-03-09", "2026-03-15"]], // a Sunday closes its week
    ["Este mes", "2026-03-11", ["2026-03-01", "2026-03-11"]],
    ["Elegir fechas", "2026-03-11", ["2026-02-02", "2026-02-20"]],
    ["Todo", "2026-03-11", ["", ""]],
  ])("%s on %s", (period, day, [from, to]) => {
    expect(periodRange(period, day, "2026-02-02", "2026-02-20")).toEqual({ from, to });
  });
});

const team: TeamMember[] = [
  { id: "u1", name: "Gerencia", sales: false, active: true },
  { id: "v1", name: "Vera", sales: true, active: true },
  { id: "v2", name: "Vico", sales: true, active: true },
  { id: "v3", name: "Valdo", sales: true, active: false },
];
const client = (id: string, owner: string, created: string, fields: Partial<InboxClient> = {}): InboxClient => ({
  id,
  name: id,
  phone: "",
  whatsapp: "",
  route: "",
  owner,
  origin: "Web",
  stage: "nuevo",
  created,
  booked: false,
  version: 1,
  ...fields,
});
const chat = (id: string, phone: string, leadId: string, at: string, fields: Partial<ConversationRecord> = {}): ConversationRecord => ({ id, phone, leadId, message: "", at, ...fields });

const board: InboxBoard = {
  admin: true,
  day: "2026-03-11",
  team,
  demo: false,
  clients: [client("ana", "v1", "2026-03-10", { booked: true }), client("beto", "", "2026-03-11"), client("caro", "v2", "2026-02-01", { origin: "Referido" })],
  chats: [
    chat("a1", "111", "ana", "2026-03-11 08:00"),
    chat("a2", "111", "ana", "2026-03-11 09:30", { done: "2026-03-11", authorId: "v3", author: "Valdo" }), // handled by an inactive seller
    chat("a3", "111", "ana", "2026-03-10 18:00", { done: "2026-03-10", author: "Gerencia" }), // by name only
    chat("x1", "999", "", "2026-03-11 07:00"),
    chat("x2", "888", "", "2026-03-11 07:30", { done: "2026-03-11" }), // nobody recorded
  ],
  sales: [],
  targets: {},
};
const filters = (over: Partial<InboxFilters>): InboxFilters => ({ ...defaultInboxFilters(board.day), ...over });
const counts = (row: { leads: number; booked: number; total: number; phones: Set<string>; pending: number; handled: number } | undefined) =>
  row && [row.leads, row.booked, row.total, row.phones.size, row.pending, row.handled];

describe("inboxStats", () => {
  it("counts the period by day and by person; the handled go to who handled them", () => {
    const stats = inboxStats(board, filters({ period: "Esta semana" }));
    expect(counts(stats.total)).toEqual([2, 1, 5, 3, 2, 3]);
    expect(stats.chats.map((c) => c.id)).toEqual(["a2", "a1", "x2", "x1", "a3"]); // newest first
    expect(stats.clients.map((c) => c.id)).toEqual(["beto", "ana"]);
    const day = (key: string) => counts(stats.days.find((r) => r.key === key));
    expect(day("2026-03-11")).toEqual([1, 0, 4, 3, 2, 2]);
    expect(day("2026-03-10")).toEqual([1, 1, 1, 1, 0, 1]);
    const owner = (key: string) => counts(stats.owners.find((r) => r.key === key));
    expect(owner("v1")).toEqual([1, 1, 3, 1, 1, 0]);
    expect(owner("v3")).toEqual([0, 0, 0, 0, 0, 1]); // not an active seller, still counted
    expect(owner("u1")).toEqual([0, 0, 0, 0, 0, 1]);
    expect(owner("Sin identificar")).toEqual([0, 0, 0, 0, 0, 1]);
    expect(owner("none")).toEqual([1, 0, 2, 2, 1, 0]);
    expect(owner("v2")).toEqual([0, 0, 0, 0, 0, 0]); // every active seller has a row
  });

  it("counts a message without a number as a message, not as a phone", () => {
    const withoutNumber = { ...board, chats: [...board.chats, chat("n1", "", "ana", "2026-03-11 10:00")] };
    expect(counts(inboxStats(withoutNumber, filters({ period: "Hoy" })).total)).toEqual([1, 0, 5, 3, 3, 2]);
  });

  it.each<[string, Partial<InboxFilters>, number[], string[]]>([
    ["owner v1", { period: "Todo", owner: "v1" }, [1, 1, 3, 1, 1, 2], ["v1", "v3", "u1"]],
    ["no owner (messages without a lead included)", { period: "Todo", owner: "none" }, [1, 0, 2, 2, 1, 1], ["none", "Sin identificar"]],
    ["the WhatsApp channel takes the messages without a lead", { period: "Todo", origin: "WhatsApp" }, [0, 0, 2, 2, 1, 1], ["none", "Sin identificar", "v1", "v2"]],
    ["the channel of the lead", { period: "Todo", origin: "Referido" }, [1, 0, 0, 0, 0, 0], ["v2", "v1"]],
    ["yesterday", { period: "Ayer" }, [1, 1, 1, 1, 0, 1], ["v1", "u1", "v2"]],
  ])("filtered by %s", (_, over, total, owners) => {
    const stats = inboxStats(board, filters(over));
    expect(counts(stats.total)).toEqual(total);
    expect(stats.owners.map((r) => r.key).sort()).toEqual([...owners].sort());
  });

  it.each([
    ["an empty start", "", "2026-03-05"],
    ["a start after the end", "2026-03-06", "2026-03-05"],
    ["an end after today", "2026-03-05", "2026-03-12"],
  ])("matches nothing with chosen dates that have %s", (_, from, to) => {
    const stats = inboxStats(board, filters({ period: "Elegir fechas", from, to }));
    expect(stats.invalid).toBe(true);
    expect([stats.clients, stats.chats, stats.days, stats.owners]).toEqual([[], [], [], []]);
    expect(inboxStats(board, filters({ period: "Elegir fechas", from: "2026-03-10", to: "2026-03-11" })).invalid).toBe(false);
  });

  it("orders the breakdown: days newest first; people by pending, messages, then name", () => {
    const stats = inboxStats(board, filters({ period: "Todo" }));
    expect(sortBreakdown(stats.days, "day", (k) => k).map((r) => r.key)).toEqual(["2026-03-11", "2026-03-10", "2026-02-01"]);
    const names: Record<string, string> = { v1: "Vera", v2: "Vico", v3: "Valdo", u1: "Gerencia", none: "Sin asignar" };
    expect(sortBreakdown(stats.owners, "owner", (k) => names[k] ?? k).map((r) => r.key)).toEqual(["v1", "none", "u1", "Sin identificar", "v3", "v2"]);
  });
});
