import { describe, expect, it } from "vitest";
import type { ConversationRecord } from "../core";
import type { InboxBoard, InboxClient } from "./inboxBoard";
import { channelChoices, chatWhen, listedChats, listedClients, ownerChoices, ownerLabel, rangeLine, unassignedCount } from "./inboxList";
import { defaultInboxFilters, inboxStats, type InboxFilters } from "./inboxStats";
import type { TeamMember } from "./team";

const team: TeamMember[] = [
  { id: "u1", name: "Gerencia", sales: false, active: true },
  { id: "v1", name: "Vera", sales: true, active: true },
  { id: "v2", name: "Vera", sales: true, active: false },
];
const client = (id: string, fields: Partial<InboxClient> = {}): InboxClient => ({
  id, name: id, phone: "", whatsapp: "", route: "Viaje a medida", owner: "", origin: "WhatsApp", stage: "nuevo", created: "2026-03-10", booked: false, version: 1, ...fields,
});
const chat = (id: string, fields: Partial<ConversationRecord> = {}): ConversationRecord => ({ id, phone: "51987000111", leadId: "", message: "Hola", at: "2026-03-10 09:00", ...fields });

const board = (clients: InboxClient[], chats: ConversationRecord[]): InboxBoard => ({
  admin: true, day: "2026-03-10", team, demo: false, clients, chats, sales: [], targets: {},
});

describe("how the inbox writes a message's time, the period and the owners", () => {
  it.each([
    ["Lima wall time", "2026-03-10 09:05", "10/03/2026 · 09:05"],
    ["Lima wall time with seconds", "2026-03-10 23:59:30", "10/03/2026 · 23:59"],
    ["an instant, read in Lima (the evening before in UTC terms)", "2026-03-10T02:30:00.000Z", "09/03/2026 · 21:30"],
  ])("%s", (_, at, expected) => {
    expect(chatWhen({ at })).toBe(expected);
  });

  it.each([
    ["", "", "Todas las fechas · Lima"],
    ["2026-03-10", "2026-03-10", "10/03/2026 · Lima"],
    ["2026-03-09", "2026-03-15", "09/03/2026 – 15/03/2026 · Lima"],
  ])("the period %s – %s reads %s", (from, to, expected) => {
    expect(rangeLine(from, to)).toBe(expected);
  });

  it("offers everyone, nobody, the team by label, then other stored owners; channels once each, sorted", () => {
    const b = board([client("a", { owner: "v1", origin: "Referido" }), client("b", { owner: "Pedro", origin: "Facebook" }), client("c", { owner: "Pedro", origin: "WhatsApp" })], []);
    expect(ownerChoices(b).map((o) => o.label)).toEqual(["Todo el equipo", "Sin asignar", "Gerencia · Gerencia", "Vera · v1", "Vera · v2 · No disponible", "Pedro"]);
    expect(channelChoices(b)).toEqual(["Facebook", "Referido", "WhatsApp"]);
    expect(["", "none", "v1", "Pedro"].map((o) => ownerLabel(o, b))).toEqual(["Sin asignar", "Sin asignar", "Vera · v1", "Pedro"]);
  });
});

describe("the lists of the inbox", () => {
  const clients = [client("Ana Núñez", { owner: "v1", phone: "+51 987 000 111", acquisition: { source: "Meta", tag: "Promo Cusco", offer: "", channel: "" } }), client("Beto", { stage: "seguimiento", route: "Cañón del Colca" })];
  const chats = [
    chat("m1", { leadId: "Ana Núñez", message: "¿Hay salidas?" }),
    chat("m2", { phone: "51987000999", message: "Información, por favor" }), // no lead
    chat("m3", { leadId: "Beto", phone: "51987000222", done: "2026-03-10" }),
    chat("m4", { leadId: "ghost", phone: "51987000333" }), // a lead the board does not hold
  ];
  const b = board(clients, chats);
  const stats = inboxStats(b, { ...defaultInboxFilters(b.day), period: "Todo" });
  const byId = new Map(b.clients.map((c) => [c.id, c]));
  const filters = (over: Partial<InboxFilters>): InboxFilters => ({ ...defaultInboxFilters(b.day), period: "Todo", ...over });

  it("counts as unassigned the open messages without lead or whose lead has no owner", () => {
    expect(unassignedCount(b)).toBe(2); // m2 and m4; m1 has an owner, m3 is handled
  });

  it.each<[string, Partial<InboxFilters>, string, string[]]>([
    ["pending, no search", {}, "", ["m1", "m2", "m4"]],
    ["handled", { state: "Atendidos" }, "", ["m3"]],
    ["the lead's name without accents", { state: "Todos" }, "  NUNEZ ", ["m1"]],
    ["the message", { state: "Todos" }, "informacion", ["m2"]],
    ["the message's number", { state: "Todos" }, "987000222", ["m3"]],
  ])("messages: %s", (_, over, search, ids) => {
    expect(listedChats(stats, filters(over), search, byId).map((c) => c.id)).toEqual(ids);
  });

  it.each<[string, Partial<InboxFilters>, string, string[]]>([
    ["all stages", {}, "", ["Ana Núñez", "Beto"]],
    ["one stage", { stage: "seguimiento" }, "", ["Beto"]],
    ["the route", {}, "canon", ["Beto"]],
    ["the campaign source", {}, "meta", ["Ana Núñez"]],
    ["the campaign tag", {}, "promo cusco", ["Ana Núñez"]],
    ["the phone", {}, "987 000 111", ["Ana Núñez"]],
  ])("clients: %s", (_, over, search, ids) => {
    expect(listedClients(stats, filters({ mode: "Consultas CRM", ...over }), search).map((c) => c.id)).toEqual(ids);
  });
});
