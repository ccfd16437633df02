import { describe, expect, it } from "vitest";
import type { AgencySnapshot } from "../core";
import { setClock } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { item, version } from "./testing/fixtures";
import { LEAD_NOT_FOUND, applyTripAction, tripActionDispatcher, tripActionRefusal, type TripActor } from "./tripActions";
import { TRIP_ACTION_UNAVAILABLE, TRIP_TOOL_UNAVAILABLE } from "./tripMessages";

const snapshot = snapshotWith({ leads: [lead("a"), lead("b")] });

describe("trip actions", () => {
  it("fail for a lead that is not there, and for a kind without a rule, without a message", () => {
    expect(applyTripAction(snapshot, "missing", "admin", "Gerencia", { kind: "book" })).toEqual({ error: LEAD_NOT_FOUND });
    for (const kind of ["reprogramar", "constructor", "valueOf"]) {
      expect(applyTripAction(snapshot, "a", "admin", "Gerencia", { kind })).toEqual({ error: "" });
    }
  });

  it("hand the rule of the action's kind the lead, the role and the acting name", () => {
    const seen: TripActor[] = [];
    const apply = tripActionDispatcher({
      note: (s: AgencySnapshot, action, actor) => {
        seen.push(actor);
        if (actor.role !== "ventas") return { error: "Acción no disponible para este perfil o viaje." };
        return { snapshot: { ...s, leads: s.leads.map((l) => (l.id === actor.lead.id ? { ...l, notes: String(action.text) } : l)) } };
      },
    });
    const done = apply(snapshot, "b", "ventas", "Sofía", { kind: "note", text: "Llamar el lunes" });
    expect("snapshot" in done && done.snapshot.leads.map((l) => l.notes)).toEqual([undefined, "Llamar el lunes"]);
    expect(apply(snapshot, "b", "operaciones", "Olga", { kind: "note", text: "x" })).toEqual({ error: "Acción no disponible para este perfil o viaje." });
    expect(seen.map((a) => [a.lead.id, a.role, a.userName])).toEqual([["b", "ventas", "Sofía"], ["b", "operaciones", "Olga"]]);
  });

  it("apply the quote kind: the saved version is the lead's first, with its note", () => {
    setClock("2030-01-10T15:00:00.000Z");
    try {
      const quote = version({ title: "Cusco", start: "2030-02-01", valid: "2030-01-20", people: 2, currency: "USD", items: [item({ price: 10_000, perPerson: true })] });
      const done = applyTripAction(snapshot, "a", "ventas", "Sofía", { kind: "quote", quote, previous: 0 });
      if ("error" in done) throw new Error(done.error);
      const quoted = done.snapshot.leads.find((l) => l.id === "a")!;
      expect(quoted.trip?.quotes.map((q) => q.title)).toEqual(["Cusco"]);
      expect(quoted.interactions[0]).toMatchObject({ notes: "Cotización v1 · Cusco", createdBy: "Sofía" });
      expect(applyTripAction(snapshot, "a", "operaciones", "Olga", { kind: "quote", quote })).toEqual({ error: expect.stringContaining("no está disponible") });
    } finally {
      setClock(null);
    }
  });
});

describe("who may send which trip action", () => {
  const booked = lead("b", { stage: "reserva_confirmada" });
  const open = lead("o", { stage: "nuevo" });
  const lostLead = lead("l", { stage: "perdido" });
  it.each([
    ["pay", "ventas", booked, TRIP_ACTION_UNAVAILABLE],
    ["pay", "finanzas", open, TRIP_ACTION_UNAVAILABLE],
    ["pay", "finanzas", booked, null],
    // Finance passes the gate; the rule itself answers that only administrators void.
    ["voidCost", "finanzas", booked, null],
    ["voidCost", "ventas", booked, TRIP_ACTION_UNAVAILABLE],
    ["voidCost", "admin", booked, null],
    ["book", "ventas", open, TRIP_ACTION_UNAVAILABLE],
    ["notice", "finanzas", open, TRIP_ACTION_UNAVAILABLE],
    ["notice", "finanzas", booked, null],
    ["commission", "operaciones", booked, TRIP_TOOL_UNAVAILABLE],
    ["commission", "finanzas", booked, null],
    ["allocate", "operaciones", open, TRIP_TOOL_UNAVAILABLE],
    ["stock", "operaciones", open, null],
    ["stock", "ventas", open, TRIP_TOOL_UNAVAILABLE],
    ["waConsent", "ventas", lostLead, TRIP_TOOL_UNAVAILABLE],
    ["waSimulate", "ventas", open, TRIP_TOOL_UNAVAILABLE],
    ["portalOpen", "admin", booked, TRIP_TOOL_UNAVAILABLE],
    ["portalClose", "admin", booked, TRIP_TOOL_UNAVAILABLE],
  ] as const)("%s by %s", (kind, role, l, expected) => {
    expect(tripActionRefusal(kind, role, l)).toBe(expected);
  });

  it("refuses before the kind's rule runs and leaves the snapshot untouched", () => {
    const snapshot = snapshotWith({ leads: [booked] });
    expect(applyTripAction(snapshot, "b", "ventas", "Ana", { kind: "pay", cents: 100 })).toEqual({ error: TRIP_ACTION_UNAVAILABLE });
    expect(applyTripAction(snapshot, "b", "operaciones", "Ana", { kind: "portalOpen", days: 7 })).toEqual({ error: TRIP_TOOL_UNAVAILABLE });
  });
});

describe("booking and allotment actions by role and trip state", () => {
  const quotes = { quotes: [version({ start: "2030-02-01", valid: "2030-01-20" })], notices: [] };
  const states = {
    enquiry: lead("e", { stage: "nuevo" }),
    quoted: lead("q", { stage: "cotizacion_enviada", trip: quotes }),
    booked: lead("k", { stage: "reserva_confirmada", travelDate: "2030-02-01", trip: quotes }),
    paid: lead("p", { stage: "pago_completado", travelDate: "2030-02-01", trip: quotes }),
    lost: lead("x", { stage: "perdido", trip: quotes }),
  };
  const allotment = { id: "t", provider: "Inca Rail", service: "Tren", contact: "", date: "2030-02-01", capacity: 10, unit: "Asientos" as const, holds: [], rev: 1 };
  const snapshot = snapshotWith({ leads: Object.values(states), allotments: [allotment] });
  const actions = {
    book: { kind: "book" },
    stock: { kind: "stock", stock: { provider: "Hotel Sol", service: "Doble", contact: "", date: "2030-02-01", capacity: 4, unit: "Habitaciones" } },
    allocate: { kind: "allocate", id: "t", units: 2, rev: 1 },
  };
  const OK = "aplicada";
  const A = TRIP_ACTION_UNAVAILABLE;
  const T = TRIP_TOOL_UNAVAILABLE;
  // kind, role, then the answer for: enquiry, quoted, booked, paid, lost
  const table: [keyof typeof actions, string, string[]][] = [
    ["book", "admin", [A, OK, A, A, A]],
    ["book", "ventas", [A, OK, A, A, A]],
    ["book", "operaciones", [A, A, A, A, A]],
    ["book", "finanzas", [A, A, A, A, A]],
    ["stock", "admin", [OK, OK, OK, OK, OK]],
    ["stock", "operaciones", [OK, OK, OK, OK, OK]],
    ["stock", "ventas", [T, T, T, T, T]],
    ["stock", "finanzas", [T, T, T, T, T]],
    ["allocate", "admin", [T, T, OK, OK, T]],
    ["allocate", "operaciones", [T, T, OK, OK, T]],
    ["allocate", "ventas", [T, T, T, T, T]],
    ["allocate", "finanzas", [T, T, T, T, T]],
  ];
  it.each(table)("%s by %s", (kind, role, expected) => {
    setClock("2030-01-10T15:00:00.000Z");
    try {
      const answers = Object.values(states).map((l) => {
        const result = applyTripAction(snapshot, l.id, role, "Quien", actions[kind]);
        return "error" in result ? result.error : OK;
      });
      expect(answers).toEqual(expected);
    } finally {
      setClock(null);
    }
  });
});
