// Where every storage key of the CRM is read and written: the browser's local storage in the
// local edition, the page-lifetime `memoriaCRM` in the demo edition.
import { EDITION } from "../edition";

export interface StorageArea {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

declare global {
  // Defined by the demo edition before any application code runs.
  var memoriaCRM: StorageArea | undefined;
}

/** An in-memory storage that lives as long as the page. */
export function createMemoryStorage(): StorageArea {
  const map = new Map<string, string>();
  return {
    getItem: (key) => (map.has(String(key)) ? map.get(String(key))! : null),
    setItem: (key, value) => {
      map.set(String(key), String(value));
    },
    removeItem: (key) => {
      map.delete(String(key));
    },
  };
}

let override: StorageArea | null = null;

/** Tests point the CRM at a storage of their own. */
export function setStorageArea(area: StorageArea | null): void {
  override = area;
}

/** The storage of this edition. */
export function storageArea(): StorageArea {
  if (override) return override;
  if (EDITION === "demo") {
    if (!globalThis.memoriaCRM) globalThis.memoriaCRM = createMemoryStorage();
    return globalThis.memoriaCRM;
  }
  return window.localStorage;
}
