import { describe, expect, it } from "vitest";
import type { ActingContext } from "../core/app";
import { snapshotWith } from "../core/app/testing/fixtures";
import { GOAL_SAVED, applyBoardCommand } from "./boardCommands";
import { INBOX_STALE } from "./inboxRules";

const snapshot = snapshotWith({ targets: { "2026-03-USD": 500000 } });
const as = (role: string): ActingContext => ({
  account: { id: "u1", name: "Gerencia", username: "admin", password: "", role: role as ActingContext["account"]["role"], active: true },
  role,
  userName: "Gerencia",
  roleLeads: [],
  team: [],
  demo: true,
  today: "2026-03-10",
});

describe("board commands", () => {
  it("save a goal with its toast, and ignore a stale or non-administrator one without a word", () => {
    const saved = applyBoardCommand(snapshot, { kind: "goal", key: "2026-03-USD", cents: 650000, previous: 500000 }, as("admin"));
    expect(saved.toast).toEqual({ tone: "success", text: GOAL_SAVED });
    expect(saved.save?.targets["2026-03-USD"]).toBe(650000);
    expect(applyBoardCommand(snapshot, { kind: "goal", key: "2026-03-USD", cents: 650000, previous: 1 }, as("admin"))).toEqual({});
    expect(applyBoardCommand(snapshot, { kind: "goal", key: "2026-03-USD", cents: 650000, previous: 500000 }, as("ventas"))).toEqual({});
  });

  it.each(["assign", "goals", "", "__proto__", "hasOwnProperty"])("refuse an inbox command %j that cannot apply, saving nothing", (kind) => {
    expect(applyBoardCommand(snapshot, { kind }, as("admin"))).toEqual({ toast: { tone: "error", text: INBOX_STALE } });
  });
});
