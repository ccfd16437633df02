import { afterEach, describe, expect, it, vi } from "vitest";
import { now, nowIso, nowMs, setClock } from "./clock";
import { isUuidV4, newId } from "./ids";

afterEach(() => {
  setClock(null);
  vi.unstubAllGlobals();
});

describe("clock", () => {
  it("pins to a fixed instant given as text, Date or milliseconds", () => {
    setClock("2025-06-01T15:00:00.000Z");
    expect(nowIso()).toBe("2025-06-01T15:00:00.000Z");
    setClock(new Date("2025-06-02T00:00:00.000Z"));
    expect(now().toISOString()).toBe("2025-06-02T00:00:00.000Z");
    setClock(0);
    expect(nowMs()).toBe(0);
  });

  it("accepts a moving source and returns to the system clock", () => {
    let t = 1000;
    setClock(() => (t += 1000));
    expect([nowMs(), nowMs()]).toEqual([2000, 3000]);
    setClock(null);
    expect(Math.abs(nowMs() - Date.now())).toBeLessThan(1000);
  });

  it("refuses an instant that does not read", () => {
    expect(() => setClock("ayer")).toThrow(RangeError);
  });
});

describe("ids", () => {
  it("makes distinct lower-case version-4 UUIDs", () => {
    const ids = new Set(Array.from({ length: 200 }, newId));
    expect(ids.size).toBe(200);
    for (const id of ids) expect(isUuidV4(id)).toBe(true);
  });

  it("still makes version-4 UUIDs where randomUUID is missing", () => {
    const getRandomValues = globalThis.crypto.getRandomValues.bind(globalThis.crypto);
    vi.stubGlobal("crypto", { getRandomValues });
    const id = newId();
    expect(id).toHaveLength(36);
    expect(isUuidV4(id)).toBe(true);
  });
});
