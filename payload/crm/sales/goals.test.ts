import { describe, expect, it } from "vitest";
import { snapshotWith } from "../core/app/testing/fixtures";
import { applyGoalCommand } from "./goals";

describe("goal command", () => {
  const base = snapshotWith({ targets: { "2026-03-USD": 500000 } });
  it("applies only for an administrator whose screen showed the stored goal", () => {
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 700000, previous: 500000 })!.targets).toEqual({ "2026-03-USD": 700000 });
    expect(applyGoalCommand(base, "admin", { key: "2026-04-USD", cents: 100, previous: 0 })!.targets["2026-04-USD"]).toBe(100);
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 700000, previous: 400000 })).toBeNull();
    expect(applyGoalCommand(base, "ventas", { key: "2026-03-USD", cents: 700000, previous: 500000 })).toBeNull();
    expect(applyGoalCommand(base, "admin", { key: "2026-03-USD", cents: 0, previous: 500000 })).toBeNull();
  });
});
