import { describe, expect, it } from "vitest";
import { freeChars, measureStorage, storageSizeText, usedShare } from "./storageGauge";

/** A storage area that refuses to hold more than `limit` characters (keys and values). */
function limitedStorage(limit: number): Storage {
  const map = new Map<string, string>();
  const size = () => [...map].reduce((n, [k, v]) => n + k.length + v.length, 0);
  return {
    get length() {
      return map.size;
    },
    key: (i) => [...map.keys()][i] ?? null,
    getItem: (k) => map.get(k) ?? null,
    setItem(k, v) {
      const before = map.get(k);
      map.set(k, v);
      if (size() > limit) {
        if (before === undefined) map.delete(k);
        else map.set(k, before);
        throw new DOMException("lleno", "QuotaExceededError");
      }
    },
    removeItem: (k) => void map.delete(k),
    clear: () => map.clear(),
  };
}

describe("storage gauge", () => {
  it("measures the free room and the share the agency's data takes", () => {
    const area = limitedStorage(1_000_000);
    area.setItem("valdoranta-crm-data.json", "d".repeat(700_000));
    area.setItem("valdoranta-users", "u".repeat(99_960));
    const use = measureStorage(area);
    expect(use.usedChars).toBe(800_000);
    expect(use.dataChars).toBe(700_024);
    expect(Math.abs(use.quotaChars - 1_000_000)).toBeLessThanOrEqual(1024);
    expect(usedShare(use)).toBeCloseTo(0.8, 2);
    // The probe is gone and nothing else changed.
    expect(area.length).toBe(2);
    expect(freeChars(limitedStorage(10))).toBe(0);
  });

  it("writes sizes in KB and MB", () => {
    expect([storageSizeText(100), storageSizeText(300_000), storageSizeText(2_621_440)]).toEqual(["1 KB", "586 KB", "5 MB"]);
  });
});
