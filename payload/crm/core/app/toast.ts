// The CRM's one toast area: every screen reports short results and errors through `notify`.
//
// The toast library is late code (the first frame draws no toast): the edition registers
// where it comes from, and it is loaded once the first screen is drawn, or at once when a
// message comes before that. Messages given before the library and the toast area are on
// screen wait, in order, and are shown as soon as they are. Should the library not load,
// the waiting messages are shown as plain notices, and the next message tries again.
import type { toast as libraryToast, Toaster as LibraryToaster } from "sonner";

export interface ToastOptions {
  /** A second, smaller line under the text. */
  description?: string;
  /** Milliseconds on screen (the library's default when absent). */
  duration?: number;
  /** A toast shown again under the same id replaces the one on screen. */
  id?: string;
  /** One action button. */
  action?: ToastAction;
}

export interface ToastAction {
  label: string;
  onClick: () => void;
}

/** What the toast library offers once loaded. */
export interface ToastLibrary {
  toast: typeof libraryToast;
  Toaster: typeof LibraryToaster;
}

/** Where the edition's toast library comes from. */
export interface ToastSource {
  current(): ToastLibrary | undefined;
  /** Loads the library; rejects without telling the user (this module does, see above). */
  load(): Promise<ToastLibrary>;
  subscribe(listener: () => void): () => void;
}

/** A message that waits for the library, and its plain form should the library not load. */
interface Waiting {
  show: (library: ToastLibrary) => void;
  plain: { text: string; description?: string };
}

let source: ToastSource | null = null;
let unsubscribeSource: (() => void) | null = null;
const listeners = new Set<() => void>();
/** The toast area is on screen and listening: messages can go to the library at once. */
let areaReady = false;
const waiting: Waiting[] = [];
let loading = false;

function changed(): void {
  for (const listener of [...listeners]) listener();
}

/** Registers the edition's toast library (the page's start-up does this once). */
export function registerToastSource(next: ToastSource | null): void {
  unsubscribeSource?.();
  source = next;
  unsubscribeSource = next ? next.subscribe(changed) : null;
  changed();
  if (waiting.length) requestToastLibrary();
}

/** The library once it is loaded (for the toast area). */
export function currentToastLibrary(): ToastLibrary | undefined {
  return source?.current();
}

/** Calls `listener` when the library arrives or the source changes. */
export function subscribeToastLibrary(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Asks for the library if it is not there yet (a failed load shows the waiting messages plainly). */
function requestToastLibrary(): void {
  if (!source || source.current() || loading) return;
  loading = true;
  source.load().then(
    () => {
      loading = false;
    },
    () => {
      loading = false;
      for (const message of waiting.splice(0)) showPlainNotice(message.plain.text, message.plain.description);
    },
  );
}

/** Called by the toast area once the library's toaster is on screen: the waiting messages go out. */
export function toastAreaReady(library: ToastLibrary): () => void {
  areaReady = true;
  for (const message of waiting.splice(0)) message.show(library);
  return () => {
    areaReady = false;
  };
}

/** Shows a message through the library, now or as soon as it is on screen. */
export function withToasts(show: (library: ToastLibrary) => void, plain: { text: string; description?: string }): void {
  const library = source?.current();
  if (library && areaReady) {
    show(library);
    return;
  }
  waiting.push({ show, plain });
  requestToastLibrary();
}

function options(o?: ToastOptions) {
  return {
    description: o?.description,
    duration: o?.duration,
    id: o?.id,
    action: o?.action ? { label: o.action.label, onClick: o.action.onClick } : undefined,
  };
}

type Kind = "success" | "info" | "warning" | "error" | "message";

function send(kind: Kind, text: string, o?: ToastOptions): void {
  withToasts(
    ({ toast }) => {
      if (kind === "message") toast(text, options(o));
      else toast[kind](text, options(o));
    },
    { text, description: o?.description },
  );
}

export const notify = {
  success: (text: string, o?: ToastOptions) => send("success", text, o),
  info: (text: string, o?: ToastOptions) => send("info", text, o),
  warning: (text: string, o?: ToastOptions) => send("warning", text, o),
  /** The same error again replaces the one on screen instead of stacking a copy of it. */
  error: (text: string, o?: ToastOptions) => send("error", text, { id: "error:" + text, ...o }),
  /** Neutral message, optionally with one action button. */
  message: (text: string, o?: ToastOptions) => send("message", text, o),
};

const PLAIN_AREA_ID = "plain-notices";

/** A notice drawn without the toast library: text, optional description, a close button. */
export function showPlainNotice(text: string, description?: string, doc: Document = document): void {
  let area = doc.getElementById(PLAIN_AREA_ID);
  if (!area) {
    area = doc.createElement("div");
    area.id = PLAIN_AREA_ID;
    area.setAttribute("role", "status");
    area.setAttribute("aria-live", "polite");
    area.style.cssText = "position:fixed;top:16px;left:50%;transform:translateX(-50%);z-index:2147483000;display:flex;flex-direction:column;gap:8px;width:min(360px,calc(100vw - 32px))";
    doc.body.append(area);
  }
  const notice = doc.createElement("div");
  notice.style.cssText = "background:#fff;color:#0f172a;border:1px solid #cbd5e1;border-radius:10px;padding:12px 40px 12px 14px;font:14px/1.4 'Segoe UI',Arial,sans-serif;box-shadow:0 4px 12px rgba(15,23,42,.15);position:relative";
  const title = doc.createElement("p");
  title.style.cssText = "margin:0;font-weight:600";
  title.textContent = text;
  notice.append(title);
  if (description) {
    const line = doc.createElement("p");
    line.style.cssText = "margin:4px 0 0";
    line.textContent = description;
    notice.append(line);
  }
  const close = doc.createElement("button");
  close.type = "button";
  close.setAttribute("aria-label", "Cerrar aviso");
  close.textContent = "×";
  close.style.cssText = "position:absolute;top:6px;right:8px;border:0;background:none;font-size:18px;line-height:1;cursor:pointer;color:#475569";
  close.addEventListener("click", () => notice.remove());
  notice.append(close);
  area.append(notice);
}
