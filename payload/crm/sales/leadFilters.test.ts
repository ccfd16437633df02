import { afterEach, describe, expect, it } from "vitest";
import type { LeadRecord } from "../core";
import { setClock, todayLima } from "../core";
import { dateShortcutRange, filterLeads, leadDisplayName, leadProgramTitle, openPipelineUsd } from "./leadFilters";
import { lead as fixtureLead } from "../core/app/testing/fixtures";

const lead = (over: Partial<LeadRecord>): LeadRecord => fixtureLead(over.id ?? "x", { createdAt: "2030-01-10T15:00:00.000Z", ...over });

const leads = [
  lead({ id: "a", name: "Ana Quispe", email: "ANA@Correo.pe", phone: "+51 987 654 321", tags: ["VIP"] }),
  lead({ id: "b", name: "Bruno Díaz", notes: "Quiere Machu Picchu en JULIO", stage: "seguimiento", origin: "Web" }),
  lead({ id: "c", name: "Carla", phone: "987-000", tags: ["Luna de miel"], travelDate: "2030-02-14" }),
  lead({ id: "d", name: "Sin fechas", createdAt: "" }),
  // Imported records may carry numbers where text is expected.
  lead({ id: "e", createdAt: "", name: 1234 as never, phone: 51999888777 as never, email: null as never, notes: undefined, tags: [7 as never] }),
];
const ids = (list: LeadRecord[]) => list.map((l) => l.id);

describe("filterLeads", () => {
  it.each([
    ["ana", ["a"]], // name, lower-cased
    ["correo.pe", ["a"]], // e-mail, lower-cased
    ["+51 987", ["a"]], // phone as typed, spaces included
    ["987654", []], // phone is not reduced to digits
    ["julio", ["b"]], // notes
    ["miel", ["c"]], // tags
    ["vip", ["a"]],
    ["999888", ["e"]], // a phone stored as a number
    ["123", ["e"]],
  ])("search %j keeps %j", (q, expected) => {
    expect(ids(filterLeads(leads, q, {}))).toEqual(expected);
  });

  it("keeps list order and combines search with every filter that is set", () => {
    expect(ids(filterLeads(leads, "", {}))).toEqual(["a", "b", "c", "d", "e"]);
    expect(ids(filterLeads(leads, "", { stage: "seguimiento" }))).toEqual(["b"]);
    expect(ids(filterLeads(leads, "", { origin: "WhatsApp" }))).toEqual(["a", "c", "d", "e"]);
    expect(ids(filterLeads(leads, "a", { tag: "VIP" }))).toEqual(["a"]);
    expect(ids(filterLeads(leads, "", { tag: "vip" }))).toEqual([]); // the tag filter is exact
  });

  it("compares the travel date, else the creation day, and drops leads with neither once a bound is set", () => {
    expect(ids(filterLeads(leads, "", { from: "2030-01-10" }))).toEqual(["a", "b", "c"]);
    expect(ids(filterLeads(leads, "", { to: "2030-01-10" }))).toEqual(["a", "b"]);
    expect(ids(filterLeads(leads, "", { from: "2030-02-14", to: "2030-02-14" }))).toEqual(["c"]);
    expect(ids(filterLeads(leads, "", { from: "2030-01-11", to: "2030-02-13" }))).toEqual([]);
  });
});

describe("date shortcuts", () => {
  afterEach(() => setClock(null));

  it.each([
    ["hoy", "2030-01-09", "2030-01-09", "2030-01-09"],
    ["semana", "2030-01-09", "2030-01-07", "2030-01-09"], // Wednesday → Monday
    ["semana", "2030-01-07", "2030-01-07", "2030-01-07"], // Monday itself
    ["semana", "2030-01-13", "2030-01-07", "2030-01-13"], // Sunday → Monday six days before
    ["mes", "2030-03-31", "2030-03-01", "2030-03-31"],
    ["mes_anterior", "2030-03-15", "2030-02-01", "2030-02-28"],
    ["mes_anterior", "2030-01-05", "2029-12-01", "2029-12-31"],
    ["limpiar", "2030-01-05", "", ""],
  ] as const)("%s on %s selects %s – %s", (shortcut, today, from, to) => {
    expect(dateShortcutRange(shortcut, today)).toEqual({ from, to });
  });

  it("uses the Lima date late in the Lima evening, when UTC is already the next day", () => {
    setClock("2030-01-06T04:30:00.000Z"); // Saturday 5 Jan, 23:30 in Lima
    expect(dateShortcutRange("hoy", todayLima())).toEqual({ from: "2030-01-05", to: "2030-01-05" });
    setClock("2030-01-07T04:59:00.000Z"); // still Sunday 6 Jan in Lima
    expect(dateShortcutRange("semana", todayLima())).toEqual({ from: "2029-12-31", to: "2030-01-06" });
  });
});

describe("pipeline value and program title", () => {
  it("sums open leads in dollars, soles at 3.75", () => {
    const list = [
      lead({ stage: "nuevo", value: 100, currency: "USD" }),
      lead({ stage: "reserva_confirmada", value: 375, currency: "PEN" }),
      lead({ stage: "pago_completado", value: 999, currency: "USD" }),
      lead({ stage: "perdido", value: 999, currency: "USD" }),
    ];
    expect(openPipelineUsd(list)).toBeCloseTo(200, 10);
  });

  it("prefers the latest quote title, then the program name, then a dash", () => {
    const tours = [{ id: "t1", name: "Valle Sagrado" }] as never;
    const quote = (title: string) => ({ title }) as never;
    expect(leadProgramTitle(lead({ tourId: "t1", trip: { quotes: [quote("Viejo"), quote("Cusco 4D")], notices: [] } }), tours)).toBe("Cusco 4D");
    expect(leadProgramTitle(lead({ tourId: "t1" }), tours)).toBe("Valle Sagrado");
    expect(leadProgramTitle(lead({ tourId: "gone" }), tours)).toBe("—");
  });
});

describe("leadDisplayName", () => {
  it.each([
    ["Ana Quispe", "Ana Quispe"],
    ["", "Sin nombre"],
    ["   ", "Sin nombre"],
    [12345, "12345"],
    [{ id: "x" }, "Sin nombre"],
  ])("%j shows as %j", (name, shown) => {
    expect(leadDisplayName({ name: name as string })).toBe(shown);
  });
});
