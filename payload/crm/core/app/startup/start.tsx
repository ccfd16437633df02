// Start-up of both editions: probe (local edition), failure handlers, route, mount.
import type { ComponentType } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import type { SectionKey } from "../accounts/roles";
import { buildAreaRegistry, type CrmArea } from "../state/areas";
import { EDITION } from "../edition";
import { CrmApp } from "../state/CrmApp";
import { applyTheme, readTheme } from "../storage/keys";
import { ToastArea } from "../ToastArea";
import { CrmErrorBoundary } from "./CrmErrorBoundary";
import { FirstFrame } from "./firstFrame";
import { installFailureHandlers, showFatalOverlay } from "./fatalOverlay";
import { chooseStartRoute } from "./routes";
import { showStorageFallback, storageProbe } from "./storageProbe";

/** The pages a link opens instead of the CRM; they travel as late code, like the sections. */
export interface PublicPages {
  QuoteRequestPage: ComponentType;
  PassengerRegistrationPage: ComponentType<{ salidaId: string }>;
}

/**
 * When the page has loaded, the browser sends a "load" event to every inline icon (an `<svg>`)
 * in it, and React's listener on the root would take each one through its event system, in
 * the task right after the first frame. Nothing in the CRM listens to an icon's load, so
 * these events stop at the document.
 */
export function stopIconLoadEvents(target: Document = document): void {
  target.addEventListener(
    "load",
    (event) => {
      if (event.target instanceof SVGElement) event.stopPropagation();
    },
    true,
  );
}

export function startCrm(screens: Partial<Record<SectionKey, ComponentType>>, areas: readonly CrmArea[], pages: PublicPages): void {
  const root = document.getElementById("root")!;
  if (EDITION === "local" && !storageProbe()) {
    showStorageFallback(root);
    return;
  }
  installFailureHandlers();
  stopIconLoadEvents();
  const route = chooseStartRoute();
  try {
    applyTheme(readTheme());
    const linked = route.lead ? <pages.QuoteRequestPage /> : route.paxId ? <pages.PassengerRegistrationPage salidaId={route.paxId} /> : null;
    const view = linked ? (
      <>
        {linked}
        <ToastArea />
      </>
    ) : (
      <CrmErrorBoundary>
        <CrmApp screens={screens} areas={buildAreaRegistry(areas)} />
        <ToastArea />
        <FirstFrame />
      </CrmErrorBoundary>
    );
    // Drawn at once, in the same task as the script: the first frame then shows the screen
    // instead of an empty page followed, a frame later, by the screen.
    const app = createRoot(root);
    flushSync(() => app.render(view));
  } catch (error) {
    showFatalOverlay(error);
  }
}
