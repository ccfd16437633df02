import { describe, expect, it, vi } from "vitest";
import type { AgencySnapshot } from "../../index";
import { lead, snapshotWith } from "../testing/fixtures";
import { buildAreaRegistry, type ActingContext, type CrmArea } from "./areas";
import { SnapshotStore } from "./snapshotStore";
import type { SyncResult } from "./sync";
import { createUpdatePaths } from "./updatePaths";

const ADMIN = { id: "u1", name: "Gerencia", username: "admin", password: "", role: "admin" as const, active: true };

function harness(area: Omit<CrmArea, "name">, options: { signedIn?: boolean; sync?: SyncResult } = {}) {
  const written: AgencySnapshot[] = [];
  const events: string[] = [];
  const store = new SnapshotStore(snapshotWith({}), {
    writeCompact: (s) => void written.push(s),
    saveIndented: async (s) => {
      events.push("save");
      written.push(s);
    },
    push: async () => ({ ok: false, source: "local" }),
    onWriteFailed: () => undefined,
    setTimer: () => 0,
    clearTimer: () => undefined,
  });
  store.finishLoading(snapshotWith({ leads: [lead("a"), lead("b", { stage: "reserva_confirmada" })] }));
  const push = vi.fn(async () => options.sync ?? ({ ok: false, source: "local", error: "Sync no configurado" } as SyncResult));
  const toast = (tone: string) => (text: string) => void events.push(tone + ": " + text);
  const acting = (current: AgencySnapshot): ActingContext | null =>
    options.signedIn === false ? null : { account: ADMIN, role: "admin", userName: "Gerencia", roleLeads: current.leads, team: [], demo: false, today: "2026-03-10" };
  const paths = createUpdatePaths({
    store,
    areas: buildAreaRegistry([{ name: "prueba", ...area }]),
    acting,
    openTripFile: (leadId, tab) => void events.push("trip " + leadId + (tab ? " " + tab : "")),
    push,
    notify: { success: toast("success"), info: toast("info"), warning: toast("warning"), error: toast("error") },
  });
  return { store, paths, events, written, push };
}

const stage = (store: SnapshotStore, id: string) => store.snapshot.leads.find((l) => l.id === id)?.stage;

describe("carrying out an area's outcome", () => {
  it("updates, saves, opens the trip file and toasts, in that order", async () => {
    const { store, paths, events } = harness({
      planStageChange: (s, leadId, target) => ({
        update: (latest) => ({ ...latest, commissionPct: 9 }),
        save: { ...s, leads: s.leads.map((l) => (l.id === leadId ? { ...l, stage: target as "seguimiento" } : l)) },
        openTrip: { leadId, tab: "Plan" },
        toast: { tone: "info", text: "Listo" },
      }),
    });
    paths.changeStage("a", "seguimiento");
    await Promise.resolve();
    expect(events).toEqual(["save", "trip a Plan", "info: Listo"]);
    expect(stage(store, "a")).toBe("seguimiento");
  });

  it("runs nothing while nobody is signed in", () => {
    const plan = vi.fn(() => ({ toast: { tone: "info" as const, text: "x" } }));
    const board = vi.fn(() => ({}));
    const { paths, events } = harness({ planStageChange: plan, applyBoardCommand: board }, { signedIn: false });
    paths.changeStage("a", "seguimiento");
    paths.sendBoardCommand({ kind: "goal" });
    expect(paths.sendTripAction("a", { kind: "pay" })).toBe("");
    expect([plan.mock.calls.length, board.mock.calls.length, events]).toEqual([0, 0, []]);
  });
});

describe("trip actions", () => {
  it("commit an accepted action through the trip-file path and leave everything alone on a refusal", () => {
    const { store, paths, written, push } = harness({
      applyTripAction: (s, leadId, role, userName, action) =>
        action.kind === "note" ? { snapshot: { ...s, leads: s.leads.map((l) => (l.id === leadId ? { ...l, notes: role + "/" + userName } : l)) } } : { error: "No se puede." },
    });
    const before = store.snapshot;
    expect(paths.sendTripAction("a", { kind: "pay" })).toBe("No se puede.");
    expect(store.snapshot).toBe(before);
    expect(paths.sendTripAction("a", { kind: "note" })).toBeNull();
    // Written before it is shown, and not pushed.
    expect(written.at(-1)).toBe(store.snapshot);
    expect(store.snapshot.leads[0].notes).toBe("admin/Gerencia");
    expect(push).not.toHaveBeenCalled();
  });
});

describe("updateLead", () => {
  it("hands a stage change the area routes to changeStage, and replaces other edits", async () => {
    const plan = vi.fn(() => ({}));
    const { store, paths } = harness({ planStageChange: plan, editNeedsStageChange: (stored, edited) => stored.stage !== edited.stage && edited.stage === "pago_completado" });
    await paths.updateLead({ ...store.snapshot.leads[0], stage: "pago_completado" });
    expect(plan).toHaveBeenCalledWith(expect.anything(), "a", "pago_completado", expect.objectContaining({ role: "admin" }));
    expect(stage(store, "a")).toBe("nuevo");
    await paths.updateLead({ ...store.snapshot.leads[0], name: "Ana", stage: "seguimiento" });
    expect(store.snapshot.leads[0]).toMatchObject({ name: "Ana", stage: "seguimiento" });
    await paths.updateLead(lead("missing", { name: "Nadie" }));
    expect(store.snapshot.leads.map((l) => l.id)).toEqual(["a", "b"]);
  });

  it.each([
    ["a payment, not synced", "pago_completado", { ok: false, source: "local", error: "Sync no configurado" }, "warning: Pago guardado localmente. Sync no configurado"],
    ["a payment, synced", "pago_completado", { ok: true, source: "remote" }, "success: Pago registrado — Cliente a visible en todos los dispositivos"],
    ["a payment, no answer", "pago_completado", { ok: true, source: "local" }, "success: Pago completado: Cliente a"],
    ["another change, not synced", "seguimiento", { ok: false, source: "local", error: "Sync no configurado" }, "warning: Sync no configurado"],
  ] as const)("reports the sync answer of an immediate change: %s", async (_, target, sync, toast) => {
    const { store, paths, events } = harness({}, { sync });
    await paths.updateLead({ ...store.snapshot.leads[0], stage: target }, { immediateSync: true });
    expect(events).toEqual([toast]);
    expect(stage(store, "a")).toBe(target);
  });
});
