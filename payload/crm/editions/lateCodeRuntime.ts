// The page's one loader of late code, over the pieces that the build embedded in this edition.
import { notify, registerToastSource, type ToastLibrary } from "../core/app/toast";
import { registerLateCode } from "../core/app/lateCode";
import { registerShellDialogs, type ShellDialogs } from "../core/app/shell/shellDialogs";
import { pageModules, pieces } from "virtual:late-code";
import { firstFrameDrawn, whenFirstFrameDrawn } from "../core/app/startup/firstFrame";
import { createLateCodeLoader, installWarming, whenIdle } from "./lateCode";

/**
 * Runs `task` once the first screen has been drawn and the page has nothing else to do, so
 * that neither the first frame nor a first click waits for it; at once after that moment.
 */
export function whenStartedAndIdle(task: () => void): void {
  if (firstFrameDrawn()) task();
  else whenFirstFrameDrawn(() => whenIdle(task));
}

export const lateCode = createLateCodeLoader({
  pieces,
  pageModules,
  reportFailure: (text, id) =>
    notify.error(text, { id, description: "Inténtalo de nuevo en un momento; si sigue fallando, recarga la página." }),
  failureTexts: {
    pdf: "No se pudo cargar el generador de PDF.",
    xlsx: "No se pudo cargar el módulo de Excel.",
    screens: "No se pudo abrir esta sección.",
  },
});

/**
 * Registers the loader with the application (late screens, shell dialogs, the toast library),
 * starts warming on `data-warm` elements, and loads the toasts and the screens once the first
 * screen is drawn and the page is idle. The loader is also
 * reachable from the developer console (and the browser tests) as `valdorantaLateCode.load(name)`.
 */
export function startLateCode(): void {
  registerLateCode(lateCode);
  registerShellDialogs({
    current: () => lateCode.loaded("screens") as unknown as ShellDialogs | undefined,
    load: () => lateCode.load("screens") as unknown as Promise<ShellDialogs>,
    subscribe: lateCode.subscribe,
  });
  registerToastSource({
    current: () => lateCode.loaded("toasts") as unknown as ToastLibrary | undefined,
    load: () => lateCode.loadQuietly("toasts") as unknown as Promise<ToastLibrary>,
    subscribe: lateCode.subscribe,
  });
  installWarming(document, (name) => lateCode.warm(name));
  Object.defineProperty(globalThis, "valdorantaLateCode", { value: Object.freeze({ load: (name: string) => lateCode.load(name) }) });
  whenStartedAndIdle(() => {
    lateCode.warm("toasts");
    lateCode.warm("screens");
  });
}
