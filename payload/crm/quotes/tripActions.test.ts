import { describe, expect, it } from "vitest";
import type { AgencySnapshot } from "../core";
import { lead, snapshotWith } from "../core/app/testing/fixtures";
import { LEAD_NOT_FOUND, applyTripAction, tripActionDispatcher, type TripActor } from "./tripActions";

const snapshot = snapshotWith({ leads: [lead("a"), lead("b")] });

describe("trip actions", () => {
  it("fail for a lead that is not there, and for a kind without a rule, without a message", () => {
    expect(applyTripAction(snapshot, "missing", "admin", "Gerencia", { kind: "book" })).toEqual({ error: LEAD_NOT_FOUND });
    for (const kind of ["book", "constructor", "valueOf"]) {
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
});
