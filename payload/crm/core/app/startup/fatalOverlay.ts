// Last-resort failure screen for anything uncaught in the page.
import { isReportedLoadFailure } from "../lateCode";

const OVERLAY_ID = "fatal-error-overlay";

function messageOf(error: unknown): string {
  let text = "";
  if (error instanceof Error || (error && typeof error === "object")) {
    const e = error as { message?: unknown; stack?: unknown };
    text = (typeof e.message === "string" && e.message) || (typeof e.stack === "string" && e.stack) || "";
  }
  if (!text) {
    try {
      text = String(error ?? "");
    } catch {
      text = "";
    }
  }
  return text || "Unknown error";
}

/** Shows the full-page "Error al cargar" overlay, replacing any previous one; never throws. */
export function showFatalOverlay(error: unknown): void {
  try {
    const message = messageOf(error);
    console.error("FATAL CRM ERROR (visible overlay):", error);
    document.getElementById(OVERLAY_ID)?.remove();
    const overlay = document.createElement("div");
    overlay.id = OVERLAY_ID;
    overlay.setAttribute("role", "alert");
    overlay.style.cssText =
      "position:fixed;inset:0;background:#fff;color:#111;z-index:2147483647;font-family:ui-monospace,Menlo,Consolas,monospace;overflow:auto;padding:20px;";
    overlay.innerHTML =
      '<div style="max-width:800px;margin:0 auto;background:#fef2f2;border:2px solid #991b1b;border-radius:8px;padding:20px;">' +
      '<h1 style="margin:0 0 12px;font-size:20px;color:#991b1b;">Error al cargar</h1>' +
      '<pre style="white-space:pre-wrap;word-break:break-word;margin:0 0 16px;font-size:13px;">' +
      // Every "<" is written as an entity; "&" too, so that entities in the message stay literal.
      message.replace(/&/g, "&amp;").replace(/</g, "&lt;") +
      "</pre>" +
      '<button type="button" style="background:#991b1b;color:#fff;border:0;border-radius:6px;padding:8px 16px;font:inherit;cursor:pointer;">Recargar</button>' +
      "</div>";
    overlay.querySelector("button")!.addEventListener("click", () => location.reload());
    document.body.appendChild(overlay);
  } catch {
    // The overlay is the last resort; nothing is left to report to.
  }
}

/** Uncaught errors and unhandled rejections anywhere in the page end in the overlay. */
export function installFailureHandlers(target: Window = window): void {
  target.addEventListener("error", (event: ErrorEvent) => {
    showFatalOverlay(event.error ?? event.message);
  });
  target.addEventListener("unhandledrejection", (event: PromiseRejectionEvent) => {
    // Late code that failed to load has told the user already (a toast) and loads again on
    // the next try; the page stays usable.
    if (isReportedLoadFailure(event.reason)) {
      event.preventDefault();
      return;
    }
    showFatalOverlay(event.reason);
  });
}
