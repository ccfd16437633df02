import { describe, expect, it, vi } from "vitest";
import type { AgencySnapshot } from "../../index";
import { lead, snapshotWith } from "../testing/fixtures";
import { SnapshotStore, type SnapshotStoreDeps } from "./snapshotStore";
import { pushToServer } from "./sync";

function harness(over: Partial<SnapshotStoreDeps> = {}) {
  const written: string[] = [];
  const timers: { fn: () => void; ms: number }[] = [];
  const deps: SnapshotStoreDeps = {
    writeCompact: (s) => written.push(JSON.stringify(s)),
    saveIndented: async (s) => {
      written.push(JSON.stringify(s, null, 2));
    },
    push: vi.fn(pushToServer),
    onWriteFailed: vi.fn(),
    setTimer: (fn, ms) => timers.push({ fn, ms }),
    clearTimer: () => undefined,
    ...over,
  };
  const store = new SnapshotStore(snapshotWith({}), deps);
  return { store, written, timers, deps };
}

const addLead = (id: string) => (s: AgencySnapshot) => ({ ...s, leads: [...s.leads, lead(id)] });
const flush = () => new Promise<void>((r) => queueMicrotask(r));

describe("update paths", () => {
  it("change nothing and write nothing before loading ends", async () => {
    const { store, written } = harness();
    store.applyUpdate(addLead("a"));
    store.commitTripSnapshot(snapshotWith({ leads: [lead("x")] }));
    await store.saveSnapshot(snapshotWith({ leads: [lead("y")] }));
    await flush();
    expect(store.snapshot.leads).toEqual([]);
    expect(written).toEqual([]);
  });

  it("compose quick successive updates and write the latest once", async () => {
    const { store, written, deps } = harness();
    store.finishLoading(snapshotWith({}));
    await flush();
    written.length = 0;
    store.applyUpdate(addLead("a"));
    store.applyUpdate(addLead("b"));
    store.applyUpdate(addLead("c"));
    expect(store.snapshot.leads.map((l) => l.id)).toEqual(["a", "b", "c"]);
    await flush();
    expect(written).toHaveLength(1);
    expect(JSON.parse(written[0]).leads.map((l: { id: string }) => l.id)).toEqual(["a", "b", "c"]);
    expect(written[0]).not.toContain("\n");
    expect(deps.push).toHaveBeenCalledTimes(3);
    expect(vi.mocked(deps.push).mock.calls[0][1]).toBe(true);
  });

  it("show the saving flag for 300 ms after an update and 400 ms after a full save", async () => {
    const { store, timers } = harness();
    store.finishLoading(snapshotWith({}));
    store.applyUpdate(addLead("a"));
    expect(store.saving).toBe(true);
    expect(timers.at(-1)!.ms).toBe(300);
    timers.at(-1)!.fn();
    expect(store.saving).toBe(false);
    await store.saveSnapshot(snapshotWith({ leads: [lead("z")] }));
    expect(store.saving).toBe(true);
    expect(timers.at(-1)!.ms).toBe(400);
  });

  it("write a full save indented too", async () => {
    const { store, written } = harness();
    store.finishLoading(snapshotWith({}));
    await flush();
    written.length = 0;
    await store.saveSnapshot(snapshotWith({ leads: [lead("z")] }));
    await flush();
    expect(written[0]).toContain('\n  "leads"');
    expect(JSON.parse(written.at(-1)!).leads[0].id).toBe("z");
  });

  it("store a trip-file change before it becomes current, without a push", () => {
    const order: string[] = [];
    const { store, deps } = harness({ writeCompact: () => order.push("write") });
    store.finishLoading(snapshotWith({}));
    store.subscribe(() => order.push("shown"));
    vi.mocked(deps.push).mockClear();
    store.commitTripSnapshot(snapshotWith({ leads: [lead("t")] }));
    expect(order).toEqual(["write", "shown"]);
    expect(deps.push).not.toHaveBeenCalled();
  });

  it("keep the new snapshot and report when storage refuses the write", async () => {
    const { store, deps } = harness({
      writeCompact: () => {
        throw new DOMException("full", "QuotaExceededError");
      },
    });
    store.finishLoading(snapshotWith({}));
    await flush();
    store.applyUpdate(addLead("a"));
    await flush();
    expect(store.snapshot.leads.map((l) => l.id)).toEqual(["a"]);
    expect(deps.onWriteFailed).toHaveBeenCalledTimes(2);
  });

  it("fall back to a compact write when the full save throws", async () => {
    const { store, written } = harness({
      saveIndented: async () => {
        throw new Error("disco");
      },
    });
    store.finishLoading(snapshotWith({}));
    await store.saveSnapshot(snapshotWith({ leads: [lead("k")] }));
    expect(JSON.parse(written.at(-1)!).leads[0].id).toBe("k");
    expect(store.saving).toBe(false);
  });
});

describe("sync layer of these editions", () => {
  it("answers every push with not configured", async () => {
    await expect(pushToServer(snapshotWith({}), true)).resolves.toEqual({ ok: false, source: "local", error: "Sync no configurado" });
  });
});

describe("another tab's newer snapshot", () => {
  it("holds every write of this tab until the user loads it or keeps this tab's data", async () => {
    const told = vi.fn();
    const { store, written } = harness({ onOtherTabWrote: told });
    store.finishLoading(snapshotWith({ leads: [lead("mine")] }));
    await flush();
    written.length = 0;
    const theirs = JSON.stringify(snapshotWith({ leads: [lead("theirs")] }));
    store.noticeOtherTab(theirs);
    expect(store.heldByOtherTab).toBe(true);
    expect(told).toHaveBeenCalledTimes(1);

    // Changes still show here, but none of the paths writes over the other tab's snapshot.
    store.applyUpdate(addLead("b"));
    store.commitTripSnapshot(snapshotWith({ leads: [lead("c")] }));
    await store.saveSnapshot(snapshotWith({ leads: [lead("d")] }));
    await flush();
    expect(store.writeNow()).toBe(false);
    expect(written).toEqual([]);
    expect(store.snapshot.leads.map((l) => l.id)).toEqual(["d"]);
    // Each held write tells again (the notice may have been closed).
    expect(told.mock.calls.length).toBeGreaterThan(1);

    store.loadOtherTab((text) => JSON.parse(text));
    expect(store.heldByOtherTab).toBe(false);
    expect(store.snapshot.leads.map((l) => l.id)).toEqual(["theirs"]);
    expect(written).toEqual([]);
    store.applyUpdate(addLead("e"));
    await flush();
    expect(JSON.parse(written.at(-1)!).leads.map((l: { id: string }) => l.id)).toEqual(["theirs", "e"]);
  });

  it("writes this tab's data over the other's only when the user keeps it", async () => {
    const { store, written } = harness();
    store.finishLoading(snapshotWith({ leads: [lead("mine")] }));
    await flush();
    store.noticeOtherTab(JSON.stringify(snapshotWith({ leads: [lead("theirs")] })));
    written.length = 0;
    store.keepThisTab();
    expect(JSON.parse(written.at(-1)!).leads.map((l: { id: string }) => l.id)).toEqual(["mine"]);
    expect(store.heldByOtherTab).toBe(false);
  });
});
