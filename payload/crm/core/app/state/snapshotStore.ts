// The one current snapshot of the running CRM and the update paths that replace it.
// Plain TypeScript: the React application subscribes to it.
import type { AgencySnapshot } from "../../index";
import type { SyncResult } from "./sync";

export interface SnapshotStoreDeps {
  /** Compact JSON write under the snapshot key; throws when storage refuses it. */
  writeCompact: (snapshot: AgencySnapshot) => void;
  /** Indented write of a full save; reports its own problems. */
  saveIndented: (snapshot: AgencySnapshot) => Promise<void>;
  /** Hands a snapshot to the sync layer. */
  push: (snapshot: AgencySnapshot, quiet: boolean) => Promise<SyncResult>;
  /** A write after a change failed; the in-memory snapshot stays as it is. */
  onWriteFailed: (error: unknown) => void;
  /** Another tab has stored a newer snapshot: this tab holds its writes until the user chooses. */
  onOtherTabWrote?: () => void;
  /** Timers (tests pass fake ones). */
  setTimer?: (fn: () => void, ms: number) => unknown;
  clearTimer?: (handle: unknown) => void;
}

/** How long the saving indicator stays on after an update and after a full save. */
export const SAVING_AFTER_UPDATE_MS = 300;
export const SAVING_AFTER_SAVE_MS = 400;

export class SnapshotStore {
  private current: AgencySnapshot;
  private isLoaded = false;
  private isSaving = false;
  private savingTimer: unknown = null;
  private writeQueued = false;
  private listeners = new Set<() => void>();
  private otherTabText: string | null = null;
  private readonly deps: Required<SnapshotStoreDeps>;

  constructor(initial: AgencySnapshot, deps: SnapshotStoreDeps) {
    this.current = initial;
    this.deps = {
      setTimer: (fn, ms) => setTimeout(fn, ms),
      clearTimer: (h) => clearTimeout(h as ReturnType<typeof setTimeout>),
      onOtherTabWrote: () => undefined,
      ...deps,
    };
  }

  /** The latest snapshot, readable outside the render cycle. */
  get snapshot(): AgencySnapshot {
    return this.current;
  }

  get loaded(): boolean {
    return this.isLoaded;
  }

  get saving(): boolean {
    return this.isSaving;
  }

  /** Another tab stored a newer snapshot that this tab has neither loaded nor been told to replace. */
  get heldByOtherTab(): boolean {
    return this.otherTabText !== null;
  }

  /**
   * Another tab of the same storage wrote the snapshot (its stored text). From now on this tab
   * writes nothing, so that it never silently replaces that work, until the user either loads
   * it (`loadOtherTab`) or chooses to keep this tab's data (`keepThisTab`).
   */
  noticeOtherTab(storedText: string): void {
    if (!this.isLoaded) return;
    this.otherTabText = storedText;
    this.emit();
    this.deps.onOtherTabWrote();
  }

  /** Makes the other tab's snapshot current (normalised by `read`), without writing it again. */
  loadOtherTab(read: (text: string) => AgencySnapshot): void {
    if (this.otherTabText === null) return;
    const next = read(this.otherTabText);
    this.otherTabText = null;
    this.current = next;
    this.emit();
  }

  /** The user chose this tab's data: it is written over the other tab's. */
  keepThisTab(): void {
    if (this.otherTabText === null) return;
    this.otherTabText = null;
    this.writeNow();
    this.emit();
  }

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private emit(): void {
    for (const l of [...this.listeners]) l();
  }

  /** End of start-up: the loaded snapshot becomes current and is written once. */
  finishLoading(snapshot: AgencySnapshot): void {
    this.current = snapshot;
    this.isLoaded = true;
    this.queueWrite();
    this.emit();
  }

  /** Writes the latest snapshot now, reporting a failure. */
  writeNow(): boolean {
    if (!this.isLoaded) return false;
    if (this.otherTabText !== null) {
      this.deps.onOtherTabWrote();
      return false;
    }
    try {
      this.deps.writeCompact(this.current);
      return true;
    } catch (error) {
      this.deps.onWriteFailed(error);
      return false;
    }
  }

  /** The write that follows a change: once per burst of changes, right after the last one. */
  private queueWrite(): void {
    if (this.writeQueued) return;
    this.writeQueued = true;
    queueMicrotask(() => {
      this.writeQueued = false;
      this.writeNow();
    });
  }

  private showSaving(ms: number): void {
    if (this.savingTimer !== null) this.deps.clearTimer(this.savingTimer);
    if (!this.isSaving) {
      this.isSaving = true;
      this.emit();
    }
    this.savingTimer = this.deps.setTimer(() => {
      this.savingTimer = null;
      this.isSaving = false;
      this.emit();
    }, ms);
  }

  private replace(next: AgencySnapshot): void {
    this.current = next;
    this.queueWrite();
    this.emit();
  }

  /** Standard path: f runs on the latest snapshot, so updates in a row compose. */
  applyUpdate(f: (snapshot: AgencySnapshot) => AgencySnapshot): void {
    if (!this.isLoaded) return;
    const next = f(this.current);
    if (next === this.current) return;
    this.replace(next);
    void this.deps.push(next, true).catch(() => undefined);
    this.showSaving(SAVING_AFTER_UPDATE_MS);
  }

  /** Full save of a complete snapshot. */
  async saveSnapshot(next: AgencySnapshot): Promise<void> {
    if (!this.isLoaded) return;
    this.isSaving = true;
    this.replace(next);
    if (this.otherTabText !== null) {
      this.showSaving(SAVING_AFTER_SAVE_MS);
      return;
    }
    try {
      await this.deps.saveIndented(next);
      this.showSaving(SAVING_AFTER_SAVE_MS);
    } catch (error) {
      console.error("[CrmApp] full save failed", error);
      try {
        this.deps.writeCompact(next);
      } catch (again) {
        this.deps.onWriteFailed(again);
      }
      if (this.savingTimer !== null) this.deps.clearTimer(this.savingTimer);
      this.savingTimer = null;
      this.isSaving = false;
      this.emit();
    }
  }

  /** Trip-file path: stored synchronously first, then shown. No push. */
  commitTripSnapshot(next: AgencySnapshot): void {
    if (!this.isLoaded) return;
    if (this.otherTabText !== null) this.deps.onOtherTabWrote();
    else {
      try {
        this.deps.writeCompact(next);
      } catch (error) {
        this.deps.onWriteFailed(error);
      }
    }
    this.current = next;
    this.emit();
  }

  /** Replaces the snapshot without a push (lead cards push on their own). */
  replaceQuietly(next: AgencySnapshot): void {
    if (!this.isLoaded) return;
    this.replace(next);
  }
}
