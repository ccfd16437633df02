// Loading and saving the agency snapshot under its storage key.
import type { AgencySnapshot } from "../../index";
import { emptySnapshot, normaliseSnapshot } from "../../index";
import { storageArea } from "./storageArea";

export const DATA_STORAGE_KEY = "valdoranta-crm-data.json";

/** Where a stored document that cannot be read is kept before the empty snapshot replaces it. */
export const UNREADABLE_DATA_KEY = "valdoranta-crm-data.ilegible.json";

function readStored(): AgencySnapshot | null {
  const text = storageArea().getItem(DATA_STORAGE_KEY);
  if (text == null || text === "") return null;
  return normaliseSnapshot(JSON.parse(text));
}

/**
 * Keeps an unreadable stored document under its own key, so the write that follows loading
 * does not destroy what may still be rescued by hand. An older set-aside copy is kept if this
 * one cannot be stored.
 */
function setAsideUnreadable(): void {
  try {
    const area = storageArea();
    const text = area.getItem(DATA_STORAGE_KEY);
    if (text != null && text !== "") {
      area.setItem(UNREADABLE_DATA_KEY, text);
      console.warn(`[storageService] stored data could not be read; kept under "${UNREADABLE_DATA_KEY}"`);
    }
  } catch (error) {
    console.error("[storageService] could not set aside unreadable data", error);
  }
}

/** The stored snapshot, normalised, or the empty snapshot; never fails. */
export async function loadAppData(): Promise<AgencySnapshot> {
  try {
    return readStored() ?? normaliseSnapshot(emptySnapshot());
  } catch (error) {
    console.error("[storageService] load failed", error);
    try {
      return readStored() ?? normaliseSnapshot(emptySnapshot());
    } catch (again) {
      console.error("[storageService] load failed", again);
      setAsideUnreadable();
      return normaliseSnapshot(emptySnapshot());
    }
  }
}

/** Writes the snapshot indented with two spaces; problems go to the console only. */
export async function saveAppDataLocal(snapshot: AgencySnapshot): Promise<void> {
  try {
    storageArea().setItem(DATA_STORAGE_KEY, JSON.stringify(snapshot, null, 2));
  } catch (error) {
    console.error("[storageService] localStorage save failed", error);
  }
}

/** Writes the snapshot as compact JSON; throws when storage refuses it. */
export function writeSnapshotCompact(snapshot: AgencySnapshot): void {
  storageArea().setItem(DATA_STORAGE_KEY, JSON.stringify(snapshot));
}

export const storageService = { DATA_STORAGE_KEY, loadAppData, saveAppDataLocal };
