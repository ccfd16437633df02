import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { ConversationRecord } from "../core";
import { setClock } from "../core";
import { lead, payment, snapshotWith } from "../core/app/testing/fixtures";
import { buildInboxBoard, limaDateOf } from "./inboxBoard";
import { memberLabel, type TeamMember } from "./team";

beforeEach(() => setClock("2026-03-10T15:00:00.000Z"));
afterEach(() => setClock(null));

const team: TeamMember[] = [
  { id: "u1", name: "Gerencia", sales: false, active: true },
  { id: "v1", name: "Vera", sales: true, active: true },
  { id: "v2", name: "Vico", sales: true, active: true },
];

const chat = (id: string, phone: string, leadId: string): ConversationRecord => ({ id, phone, leadId, message: "Hola", at: "2026-03-10 09:00" });

describe("the inbox board", () => {
  const leads = [
    lead("ana", { phone: "987 000 111", assignedTo: "Vera" }), // by name, a nine-digit mobile
    lead("eli", { phone: "+51 987 000 333", assignedTo: "v1" }),
    lead("beto", { phone: "+51 987 000 222", assignedTo: "v2" }),
  ];
  const snapshot = snapshotWith({
    leads,
    conversations: [
      chat("own", "51987000111", "ana"),
      chat("own-other-number", "51987000999", "eli"), // tied to her lead, but sent from another number
      chat("unlinked", "51987000333", ""),
      chat("theirs", "51987000222", "beto"),
      chat("no-phone", "", "ana"),
    ],
  });

  it("shows a seller only the messages tied to the seller's leads whose number matches", () => {
    const mine = leads.filter((l) => l.assignedTo === "Vera" || l.assignedTo === "v1");
    const board = buildInboxBoard(snapshot, mine, "ventas", team, true);
    expect(board.chats.map((c) => c.id)).toEqual(["own"]);
    expect(board.clients.map((c) => [c.id, c.owner])).toEqual([
      ["ana", "v1"],
      ["eli", "v1"],
    ]);
    // The team, the demo practice, the sales rows and the goals are the administrator's.
    expect(board).toMatchObject({ admin: false, team: [], demo: false, sales: [], targets: {} });
    expect(board.rotation).toBeUndefined();
  });

  it("shows an administrator everything, and other roles nothing", () => {
    const admin = buildInboxBoard(snapshot, leads, "admin", team, true);
    expect(admin.chats).toHaveLength(5);
    expect(admin.rotation).toEqual({ version: 0, pool: [] });
    expect(buildInboxBoard(snapshot, leads, "admin", team, false).rotation).toBeUndefined();
    const ops = buildInboxBoard(snapshot, leads, "operaciones", team, true);
    expect([ops.clients.length, ops.chats.length, ops.demo]).toEqual([0, 0, false]);
  });

  it("describes each client: route, owner, created day in Lima and inbox version", () => {
    const s = snapshotWith({
      tours: [{ id: "t1", name: "Valle Sagrado", durationDays: 1, type: "Cultural", pricePEN: 1, priceUSD: 1, costBase: 0, active: true, createdAt: "2026-01-01T00:00:00.000Z" }],
      leads: [
        lead("q", { tourId: "t1", inboxDestination: "Puno", trip: { quotes: [{ title: "Cusco clásico" }], notices: [] } as never, createdAt: "2026-03-10T03:00:00.000Z" }),
        lead("d", { tourId: "t1", inboxDestination: "Puno", assignedTo: "Antiguo Vendedor", inboxVersion: 3 }),
        lead("p", { tourId: "t1", stage: "reserva_confirmada", value: 120.5, currency: "PEN" }),
        lead("x", { tourId: "borrado" }),
      ],
      pagos: [
        payment("p", 50, { currency: "PEN", amount_pen: 50 }),
        payment("p", 30, { id: "cost-p", type: "Pago a Proveedor", status: "Pendiente", currency: "PEN", amount_pen: 30 }),
      ],
    });
    const board = buildInboxBoard(s, s.leads, "admin", team, false);
    expect(board.clients.map((c) => [c.route, c.owner, c.created, c.version, c.booked])).toEqual([
      ["Cusco clásico", "", "2026-03-09", 1, false], // 03:00 UTC is the evening before in Lima
      ["Puno", "Antiguo Vendedor", "2026-01-01", 3, false],
      ["Valle Sagrado", "", "2026-01-01", 1, true],
      ["Viaje a medida", "", "2026-01-01", 1, false],
    ]);
    expect(board.sales[2]).toMatchObject({ route: "Valle Sagrado", value: 12050, paid: 5000, margin: 9050, cc: "PEN", booked: true });
    // Without costs the margin cannot be computed.
    expect("margin" in board.sales[3]).toBe(false);
    expect(board.sales[1].route).toBe("Valle Sagrado"); // the inbox destination is not a sale's route
  });
});

describe("limaDateOf", () => {
  it.each([
    ["2026-03-10T04:59:59.000Z", "2026-03-09"],
    ["2026-03-10T05:00:00.000Z", "2026-03-10"],
    ["2026-03-10 23:50", "2026-03-10"],
    ["2026-03-10", "2026-03-10"],
    ["no es fecha T", "no es fech"],
    [undefined, ""],
  ])("%j → %j", (text, date) => {
    expect(limaDateOf(text)).toBe(date);
  });
});

describe("memberLabel", () => {
  const twins: TeamMember[] = [
    { id: "admin-00001", name: "Ana", sales: false, active: true },
    { id: "seller-0002", name: "Ana", sales: true, active: false },
    { id: "v9", name: "Rita", sales: true, active: true },
  ];
  it.each([
    [0, "Ana · 00001 · Gerencia"],
    [1, "Ana · -0002 · No disponible"],
    [2, "Rita"],
  ])("member %i → %j", (i, label) => {
    expect(memberLabel(twins[i], twins)).toBe(label);
  });
});
