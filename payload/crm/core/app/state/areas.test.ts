import { describe, expect, it } from "vitest";
import { snapshotWith } from "../testing/fixtures";
import { applyByKind, buildAreaRegistry, type CrmArea } from "./areas";

const snapshot = snapshotWith({});

describe("area registry", () => {
  it("takes each rule from the area that provides it, and does nothing where none does", () => {
    const team = () => [{ id: "s", name: "Sofía", sales: true, active: true }];
    const registry = buildAreaRegistry([{ name: "ventas", team }, { name: "cotizaciones" }]);
    expect(registry.team).toBe(team);
    expect(registry.planStageChange(snapshot, "a", "seguimiento", {} as never)).toEqual({});
    expect(registry.applyBoardCommand(snapshot, { kind: "goal" }, {} as never)).toEqual({});
    expect(registry.applyTripAction(snapshot, "a", "admin", "Gerencia", { kind: "book" })).toEqual({ error: "" });
    expect(registry.editNeedsStageChange(snapshot.leads[0], snapshot.leads[0])).toBe(false);
  });

  it("refuses a rule provided by two areas, naming both", () => {
    const areas: CrmArea[] = [
      { name: "ventas", applyTripAction: () => ({ error: "" }) },
      { name: "cotizaciones", applyTripAction: () => ({ error: "" }) },
    ];
    expect(() => buildAreaRegistry(areas)).toThrow(/applyTripAction.*ventas y cotizaciones/);
  });
});

describe("dispatch by kind", () => {
  const rules = { rename: (s: typeof snapshot) => ({ snapshot: { ...s, commissionPct: 7 } }) };

  it("applies the rule of the command's kind", () => {
    const result = applyByKind(rules, snapshot, { kind: "rename" }, null);
    expect("snapshot" in result && result.snapshot.commissionPct).toBe(7);
  });

  it.each(["", "Rename", "toString", "__proto__", "constructor"])("fails without a message for the kind %j", (kind) => {
    expect(applyByKind(rules, snapshot, { kind }, null)).toEqual({ error: "" });
  });

  it("fails without a message for a command whose kind is not a text", () => {
    expect(applyByKind(rules, snapshot, { kind: 3 } as never, null)).toEqual({ error: "" });
    expect(applyByKind(rules, snapshot, null as never, null)).toEqual({ error: "" });
  });
});
