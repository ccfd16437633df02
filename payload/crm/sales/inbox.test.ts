import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AgencySnapshot, ConversationRecord, LeadRecord } from "../core";
import { setClock } from "../core";
import type { ActingContext, Command } from "../core/app";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { ARRIVAL_DONE, INBOX_DONE, applyBoardCommand } from "./boardCommands";
import { applyInboxCommand } from "./inbox";
import { buildInboxBoard } from "./inboxBoard";
import { DEMO_ARRIVALS_USED, INBOX_STALE } from "./inboxRules";
import type { TeamMember } from "./team";

// 10:05:07 in Lima.
const NOW = "2026-03-10T15:05:07.000Z";
beforeEach(() => setClock(NOW));
afterEach(() => setClock(null));

const team: TeamMember[] = [
  { id: "u1", name: "Gerencia", sales: false, active: true },
  { id: "v1", name: "Vera", sales: true, active: true },
  { id: "v2", name: "Vico", sales: true, active: true },
  { id: "v3", name: "Valdo", sales: true, active: false },
];
const without = (id: string, change: Partial<TeamMember>) => team.map((m) => (m.id === id ? { ...m, ...change } : m));

const chat = (id: string, fields: Partial<ConversationRecord> = {}): ConversationRecord => ({
  id,
  phone: "51987000111",
  leadId: "",
  message: "Hola",
  at: "2026-03-10 09:00",
  ...fields,
});

function agency({ demoRotation, ...parts }: Partial<AgencySnapshot> = {}): AgencySnapshot {
  // Normalisation drops the rotation (it lives in the demo's memory only): it is set afterwards.
  const s = snapshotWith({
    leads: [
      lead("ana", { name: "Ana", phone: "+51 987 000 111", assignedTo: "v1" }),
      lead("beto", { name: "Beto", phone: "987000222", assignedTo: "Vico", inboxVersion: 4 }),
      lead("caro", { name: "Caro", phone: "" }),
    ],
    conversations: [
      chat("m1", { leadId: "ana" }),
      chat("m2", { phone: "51987000999" }), // unknown number
      chat("m3", { phone: "51987000999", at: "2026-03-09 18:00" }),
      chat("m4", { phone: "51987000999", done: "2026-03-09", authorId: "v1", author: "Vera" }),
      chat("m5", { phone: "51987000222", leadId: "beto" }),
      chat("m6", { phone: "", leadId: "ana" }),
      chat("m7", { phone: "51987000111" }), // Ana's number, not linked yet
      chat("m8", { phone: "0123", leadId: "" }),
    ],
    ...parts,
  });
  return demoRotation ? { ...s, demoRotation } : s;
}

interface Who {
  role?: string;
  id?: string;
  name?: string;
  demo?: boolean;
  members?: TeamMember[];
}

function run(snapshot: AgencySnapshot, command: Command, who: Who = {}) {
  const { role = "admin", id = "u1", name = "Gerencia", demo = false, members = team } = who;
  const mine = role === "admin" ? snapshot.leads : snapshot.leads.filter((l) => l.assignedTo === id || l.assignedTo === name);
  const board = buildInboxBoard(snapshot, mine, role, members, demo);
  return applyInboxCommand(snapshot, board, command, { id, name });
}

function ok(result: ReturnType<typeof run>): AgencySnapshot {
  if ("error" in result) throw new Error("rechazado: " + result.error);
  return result.snapshot;
}

const leadOf = (s: AgencySnapshot, id: string) => s.leads.find((l) => l.id === id)!;
const chatOf = (s: AgencySnapshot, id: string) => s.conversations.find((c) => c.id === id)!;
const seller = (id: string, name: string): Who => ({ role: "ventas", id, name });

describe("inbox commands: every refusal leaves the snapshot as it was", () => {
  const s = agency();
  it.each<[string, Command, Who?, string?]>([
    // assign
    ["assign by a seller", { kind: "assign", id: "ana", owner: "v2", version: 1 }, seller("v1", "Vera")],
    ["assign to an inactive seller", { kind: "assign", id: "ana", owner: "v3", version: 1 }],
    ["assign to somebody outside the team", { kind: "assign", id: "ana", owner: "zz", version: 1 }],
    ["assign of a lead that is not there", { kind: "assign", id: "nadie", owner: "v2", version: 1 }],
    ["assign with a stale version", { kind: "assign", id: "beto", owner: "v1", version: 3 }],
    ["assign with the version as text", { kind: "assign", id: "ana", owner: "v2", version: "1" }],
    ["assign to the current owner (stored by name)", { kind: "assign", id: "beto", owner: "v2", version: 4 }],
    // intake
    ["intake by a seller", { kind: "intake", id: "m2", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }, seller("v1", "Vera")],
    ["intake for an inactive owner", { kind: "intake", id: "m2", version: 1, name: "Eva", destination: "Cusco", owner: "v3" }],
    ["intake of a missing message", { kind: "intake", id: "zz", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }],
    ["intake of a handled message", { kind: "intake", id: "m4", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }],
    ["intake of a linked message", { kind: "intake", id: "m5", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }],
    ["intake of a number that does not normalise", { kind: "intake", id: "m8", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }],
    ["intake of a number a client already has", { kind: "intake", id: "m7", version: 1, name: "Eva", destination: "Cusco", owner: "v1" }],
    ["intake with a blank name", { kind: "intake", id: "m2", version: 1, name: "   ", destination: "Cusco", owner: "v1" }],
    ["intake with a blank destination", { kind: "intake", id: "m2", version: 1, name: "Eva", destination: " ", owner: "v1" }],
    // link
    ["link by a seller", { kind: "link", id: "m7", ref: "ana" }, seller("v1", "Vera")],
    ["link of a linked message", { kind: "link", id: "m1", ref: "ana" }],
    ["link of a handled message", { kind: "link", id: "m4", ref: "ana" }],
    ["link of a message without phone", { kind: "link", id: "m6", ref: "ana" }],
    ["link to a client with another number", { kind: "link", id: "m7", ref: "beto" }],
    ["link to a client without phone", { kind: "link", id: "m2", ref: "caro" }],
    ["link to a lead that is not there", { kind: "link", id: "m7", ref: "nadie" }],
    // resolve
    ["resolve of an unlinked message", { kind: "resolve", id: "m2", answer: "" }],
    ["resolve of a handled message", { kind: "resolve", id: "m4", answer: "" }],
    ["resolve of a message without phone", { kind: "resolve", id: "m6", answer: "" }],
    ["resolve of another seller's message", { kind: "resolve", id: "m5", answer: "" }, seller("v1", "Vera")],
    ["resolve by operations", { kind: "resolve", id: "m1", answer: "" }, { role: "operaciones", id: "o1", name: "Olga" }],
    // demo practice off the demo board
    ["simulate in the local edition", { kind: "simulate" }],
    ["simulate by a seller in the demo", { kind: "simulate" }, { ...seller("v1", "Vera"), demo: true }],
    ["rotation in the local edition", { kind: "rotation", version: 0, pool: ["v1"] }],
    // kinds nobody applies
    ["an unknown kind", { kind: "close", id: "m1" }],
    ["the goal kind", { kind: "goal", key: "2026-03-PEN", cents: 1, previous: 0 }],
    ["an inherited name", { kind: "hasOwnProperty" }],
    ["a kind that is not text", { kind: 3 as unknown as string }],
  ])("%s", (_, command, who, message = INBOX_STALE) => {
    expect(run(s, command, who)).toEqual({ error: message });
  });
});

describe("assign", () => {
  it("gives the lead its owner and raises its version, so the form prepared before fails", () => {
    const first = ok(run(agency(), { kind: "assign", id: "beto", owner: "v1", version: 4 }));
    expect(leadOf(first, "beto")).toMatchObject({ assignedTo: "v1", inboxVersion: 5 });
    expect(run(first, { kind: "assign", id: "beto", owner: "u1", version: 4 })).toEqual({ error: INBOX_STALE });
    // An administrator (not a seller) may own a lead; a lead without version counts as 1.
    expect(leadOf(ok(run(first, { kind: "assign", id: "caro", owner: "u1", version: 1 })), "caro")).toMatchObject({ assignedTo: "u1", inboxVersion: 2 });
  });
});

describe("intake", () => {
  it("creates the lead of a new number and links that number's open, unlinked messages", () => {
    const next = ok(run(agency(), { kind: "intake", id: "m2", version: 1, name: "  Eva Ruiz ", destination: " Cusco ", owner: "v2" }));
    const created = next.leads[0];
    expect(created).toMatchObject({
      name: "Eva Ruiz",
      phone: "+51987000999",
      assignedTo: "v2",
      createdAt: NOW,
      origin: "WhatsApp",
      stage: "nuevo",
      inboxDestination: "Cusco",
      notes: "Cusco",
      nextFollowUp: "2026-03-10",
      numPassengers: 1,
      value: 0,
      currency: "PEN",
      interactions: [],
      tags: [],
    });
    expect(next.leads).toHaveLength(4);
    expect(["m2", "m3", "m4"].map((id) => chatOf(next, id).leadId)).toEqual([created.id, created.id, ""]);
  });
});

describe("link and resolve", () => {
  it("ties a message to the client with the same number written another way", () => {
    expect(chatOf(ok(run(agency(), { kind: "link", id: "m7", ref: "ana" })), "m7").leadId).toBe("ana");
  });

  it("records who handled a message, with the answer, and then the message stays handled", () => {
    const next = ok(run(agency(), { kind: "resolve", id: "m1", answer: "Sí, hay cupos." }, seller("v1", "Vera")));
    expect(chatOf(next, "m1")).toMatchObject({ done: "2026-03-10", authorId: "v1", author: "Vera", answer: "Sí, hay cupos." });
    expect(run(next, { kind: "resolve", id: "m1", answer: "otra" }, seller("v1", "Vera"))).toEqual({ error: INBOX_STALE });
    expect(chatOf(ok(run(agency(), { kind: "resolve", id: "m5" })), "m5").answer).toBe("");
  });
});

describe("demo rotation", () => {
  const demo = (members: TeamMember[] = team): Who => ({ demo: true, members });
  const rotating = (pool: string[], last?: string) => agency({ demoRotation: { version: 2, pool, ...(last ? { last } : {}) } });

  function receivers(start: AgencySnapshot, times: number, who: Who = demo()): string[] {
    const got: string[] = [];
    let s = start;
    for (let i = 0; i < times; i++) {
      s = ok(run(s, { kind: "simulate" }, who));
      const arrival = s.conversations[0];
      got.push(arrival.leadId ? leadOf(s, arrival.leadId).assignedTo! : "");
    }
    return got;
  }

  it.each<[string, string[], string | undefined, TeamMember[], string[]]>([
    ["after v1 comes v2, then v1", ["v1", "v2"], "v1", team, ["v2", "v1", "v2"]],
    ["an inactive v2 is skipped", ["v1", "v2"], "v1", without("v2", { active: false }), ["v1", "v1"]],
    ["a last receiver outside the pool starts from its start", ["v2", "v1"], "v9", team, ["v2", "v1"]],
    ["no last receiver starts from its start", ["v2", "v1"], undefined, team, ["v2", "v1"]],
    ["an administrator in the pool is never a receiver", ["u1", "v2"], undefined, team, ["v2", "v2"]],
    ["an empty pool leaves the arrivals unlinked", [], undefined, team, ["", ""]],
  ])("%s", (_, pool, last, members, expected) => {
    expect(receivers(rotating(pool, last), expected.length, demo(members))).toEqual(expected);
  });

  it("writes the arrival, its provisional lead and the last receiver", () => {
    const next = ok(run(rotating(["v1", "v2"], "v1"), { kind: "simulate" }, demo()));
    const arrival = next.conversations[0];
    expect(arrival).toMatchObject({ id: "arrival-0", phone: "12025550100", message: "¿Hay salidas a Cusco el próximo mes?", at: "2026-03-10 10:05:07" });
    expect(next.leads[0]).toMatchObject({ id: arrival.leadId, name: "Consulta WhatsApp · 0100", phone: "+12025550100", assignedTo: "v2", inboxDestination: "Por definir", stage: "nuevo" });
    expect(next.demoRotation).toEqual({ version: 2, pool: ["v1", "v2"], last: "v2" });
    // Without a receiver nothing but the message changes.
    const unlinked = ok(run(agency(), { kind: "simulate" }, demo()));
    expect(unlinked.leads).toHaveLength(3);
    expect(unlinked.demoRotation).toBeUndefined();
  });

  it("refuses the 21st arrival of a demo load", () => {
    let s = rotating(["v1"]);
    for (let i = 0; i < 20; i++) s = ok(run(s, { kind: "simulate" }, demo()));
    expect(s.conversations.slice(0, 2).map((c) => [c.id, c.phone])).toEqual([
      ["arrival-19", "12025550119"],
      ["arrival-18", "12025550118"],
    ]);
    expect(run(s, { kind: "simulate" }, demo())).toEqual({ error: DEMO_ARRIVALS_USED });
  });

  it.each<[string, Command]>([
    ["another version", { kind: "rotation", version: 1, pool: ["v1"] }],
    ["a repeated seller", { kind: "rotation", version: 2, pool: ["v1", "v1"] }],
    ["an inactive seller", { kind: "rotation", version: 2, pool: ["v1", "v3"] }],
    ["an administrator", { kind: "rotation", version: 2, pool: ["u1"] }],
    ["a pool that is not a list", { kind: "rotation", version: 2, pool: "v1" }],
  ])("refuses a pool with %s", (_, command) => {
    expect(run(rotating(["v2"], "v2"), command, demo())).toEqual({ error: INBOX_STALE });
  });

  it("saves a new pool with the next version, an empty one pausing the rotation", () => {
    const saved = ok(run(rotating(["v2"], "v2"), { kind: "rotation", version: 2, pool: ["v2", "v1"] }, demo()));
    expect(saved.demoRotation).toEqual({ version: 3, pool: ["v2", "v1"], last: "v2" });
    const paused = ok(run(saved, { kind: "rotation", version: 3, pool: [] }, demo()));
    expect(paused.demoRotation).toEqual({ version: 4, pool: [], last: "v2" });
    // A board without a stored rotation starts at version 0.
    expect(ok(run(agency(), { kind: "rotation", version: 0, pool: ["v1"] }, demo())).demoRotation).toEqual({ version: 1, pool: ["v1"] });
  });
});

describe("sendBoardCommand's outcome for inbox kinds", () => {
  const context = (role: string, roleLeads: LeadRecord[]): ActingContext => ({
    account: { id: "u1", name: "Gerencia", username: "admin", password: "", role, active: true },
    role,
    userName: "Gerencia",
    roleLeads,
    team,
    demo: true,
    today: "2026-03-10",
  });

  it("saves with the kind's toast, or shows the refusal and saves nothing", () => {
    const s = agency({ demoRotation: { version: 0, pool: ["v1"] } });
    const arrival = applyBoardCommand(s, { kind: "simulate" }, context("admin", s.leads));
    expect(arrival.toast).toEqual({ tone: "success", text: ARRIVAL_DONE });
    expect(arrival.save?.conversations[0].id).toBe("arrival-0");
    const assigned = applyBoardCommand(s, { kind: "assign", id: "ana", owner: "v2", version: 1 }, context("admin", s.leads));
    expect(assigned.toast).toEqual({ tone: "success", text: INBOX_DONE });
    expect(leadOf(assigned.save!, "ana").assignedTo).toBe("v2");
    // A seller's board holds only the seller's leads: an administrator's command is refused.
    expect(applyBoardCommand(s, { kind: "assign", id: "ana", owner: "v2", version: 1 }, context("ventas", []))).toEqual({ toast: { tone: "error", text: INBOX_STALE } });
  });
});
