// How full the browser's local storage is, measured: what the keys hold now, and how much more
// it accepts (found by storing a probe of growing size until the browser refuses it).
import { DATA_STORAGE_KEY } from "./storageService";

export interface StorageUse {
  /** Characters of the agency's snapshot (key and text). */
  dataChars: number;
  /** Characters of every key of the area. */
  usedChars: number;
  /** Characters the area holds at most (used + what it still accepted). */
  quotaChars: number;
}

export const STORAGE_WARNING_RATIO = 0.8;

const PROBE_KEY = "valdoranta-medida-espacio";

/** The longest probe text the area still stores, to within `precision` characters. */
export function freeChars(area: Storage, precision = 1024): number {
  const fits = (n: number) => {
    try {
      area.setItem(PROBE_KEY, "x".repeat(Math.max(0, n - PROBE_KEY.length)));
      return true;
    } catch {
      return false;
    } finally {
      try {
        area.removeItem(PROBE_KEY);
      } catch {
        // Nothing was stored.
      }
    }
  };
  let low = 0;
  let high = 64 * 1024;
  while (fits(high)) {
    low = high;
    high *= 2;
    if (high > 1 << 30) return low;
  }
  while (high - low > precision) {
    const mid = Math.floor((low + high) / 2);
    if (fits(mid)) low = mid;
    else high = mid;
  }
  return low;
}

export function measureStorage(area: Storage): StorageUse {
  let usedChars = 0;
  for (let i = 0; i < area.length; i += 1) {
    const key = area.key(i);
    if (key !== null) usedChars += key.length + (area.getItem(key)?.length ?? 0);
  }
  const data = area.getItem(DATA_STORAGE_KEY);
  const dataChars = data === null ? 0 : DATA_STORAGE_KEY.length + data.length;
  return { dataChars, usedChars, quotaChars: usedChars + freeChars(area) };
}

/** Share of the quota in use, from 0 to 1. */
export function usedShare(use: StorageUse): number {
  return use.quotaChars > 0 ? Math.min(1, use.usedChars / use.quotaChars) : 0;
}

/** A size in characters as the screen shows it (UTF-16: two bytes each). */
export function storageSizeText(chars: number): string {
  const bytes = chars * 2;
  if (bytes >= 1024 * 1024) return (bytes / (1024 * 1024)).toLocaleString("es-PE", { maximumFractionDigits: 1 }) + " MB";
  return Math.max(1, Math.round(bytes / 1024)).toLocaleString("es-PE") + " KB";
}
