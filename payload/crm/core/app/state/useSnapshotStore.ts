// The running CRM's one snapshot store: built once, loaded at start (the demo's sample data is
// built, not read), and written when the page is left or hidden.
import { useEffect, useRef, useSyncExternalStore } from "react";
import type { AgencySnapshot } from "../../index";
import { buildSampleData, emptySnapshot, normaliseSnapshot } from "../../index";
import { IS_DEMO } from "../edition";
import { storageArea } from "../storage/storageArea";
import { DATA_STORAGE_KEY, loadAppData, saveAppDataLocal, writeSnapshotCompact } from "../storage/storageService";
import { notify } from "../toast";
import { showOtherTabNotice } from "../storage/OtherTabNotice";
import { exportBackupFile } from "./useDataTools";
import { SnapshotStore } from "./snapshotStore";
import { pushToServer } from "./sync";

export const SAVE_FAILED_TEXT = "No se pudo guardar la copia local. Revisa el espacio disponible.";
function readStoredText(text: string): AgencySnapshot {
  try {
    return normaliseSnapshot(JSON.parse(text));
  } catch {
    return normaliseSnapshot(emptySnapshot());
  }
}

function createStore(): SnapshotStore {
  const store: SnapshotStore = new SnapshotStore(normaliseSnapshot(emptySnapshot()), {
    writeCompact: writeSnapshotCompact,
    saveIndented: saveAppDataLocal,
    push: pushToServer,
    onWriteFailed: (error) => {
      console.error("[storageService] write failed", error);
      notify.error(SAVE_FAILED_TEXT, {
        id: "save-failed",
        duration: 15_000,
        action: { label: "Descargar respaldo", onClick: () => exportBackupFile(store.snapshot) },
      });
    },
    onOtherTabWrote: () => showOtherTabNotice(store, readStoredText, exportBackupFile),
  });
  if (IS_DEMO) store.finishLoading(normaliseSnapshot(buildSampleData()));
  return store;
}

/** The stored document, or the raw stored text when the service fails, or nothing. */
async function readStoredDocument(): Promise<unknown> {
  try {
    return await loadAppData();
  } catch (error) {
    console.error("[CrmApp] load failed", error);
    try {
      return JSON.parse(storageArea().getItem(DATA_STORAGE_KEY) ?? "null");
    } catch {
      return null;
    }
  }
}

export function useSnapshotStore(): { store: SnapshotStore; snapshot: AgencySnapshot; loaded: boolean; saving: boolean } {
  const storeRef = useRef<SnapshotStore | null>(null);
  if (!storeRef.current) storeRef.current = createStore();
  const store = storeRef.current;
  const snapshot = useSyncExternalStore(store.subscribe, () => store.snapshot);
  const loaded = useSyncExternalStore(store.subscribe, () => store.loaded);
  const saving = useSyncExternalStore(store.subscribe, () => store.saving);

  useEffect(() => {
    if (store.loaded) return;
    let cancelled = false;
    void readStoredDocument().then((document) => {
      if (!cancelled) store.finishLoading(normaliseSnapshot(document ?? emptySnapshot()));
    });
    return () => {
      cancelled = true;
    };
  }, [store]);

  useEffect(() => {
    const onLeave = () => {
      if (!store.loaded || store.heldByOtherTab) return;
      try {
        writeSnapshotCompact(store.snapshot);
      } catch {
        // Leaving the page: nobody is left to tell.
      }
    };
    const onVisibility = () => {
      if (document.visibilityState === "hidden" && store.loaded && !store.heldByOtherTab) void saveAppDataLocal(store.snapshot);
    };
    // Another tab of the local edition stored its snapshot (the demo keeps its data in memory).
    const onStorage = (event: StorageEvent) => {
      if (event.key !== DATA_STORAGE_KEY || event.newValue === null) return;
      if (event.newValue === JSON.stringify(store.snapshot)) return;
      store.noticeOtherTab(event.newValue);
    };
    // Listening to "storage" opens the browser's local storage at once (milliseconds at
    // start-up), and the demo never reads from it.
    if (!IS_DEMO) window.addEventListener("storage", onStorage);
    window.addEventListener("beforeunload", onLeave);
    window.addEventListener("pagehide", onLeave);
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      window.removeEventListener("storage", onStorage);
      window.removeEventListener("beforeunload", onLeave);
      window.removeEventListener("pagehide", onLeave);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, [store]);

  return { store, snapshot, loaded, saving };
}
