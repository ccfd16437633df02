// Section screens and area overlays that travel as late code: a stand-in component that draws
// the real one as soon as its piece is loaded (normally before anyone asks, right after the
// first frame), and a short neutral placeholder while it is not.
import { useEffect, useState, useSyncExternalStore, type ComponentType } from "react";
import type * as Screens from "./late/screens";
import type { LateCodeLoader } from "./lateCode";

type ScreenName = keyof typeof Screens;

function useLoaded(loader: LateCodeLoader, piece: string) {
  return useSyncExternalStore(loader.subscribe, () => loader.loaded(piece));
}

function Placeholder({ busy }: { busy: boolean }) {
  return (
    <div className="mx-auto max-w-7xl px-4 py-6 sm:px-8 sm:py-8" aria-busy={busy} data-testid="screen-loading">
      <div className={`h-8 w-48 rounded-lg bg-slate-200/70 dark:bg-slate-800 ${busy ? "animate-pulse" : ""}`} />
    </div>
  );
}

/**
 * A section screen (or a part of one) from the late piece `piece`, given the props it is drawn
 * with. Shown before the piece is there, it asks for it; a failed load leaves the placeholder
 * and an error toast, and the next visit tries again.
 */
export function lateScreen<P extends object = object>(
  loader: LateCodeLoader,
  piece: string,
  name: ScreenName,
  /** When to ask for the piece (at once by default). */
  schedule: (task: () => void) => void = (task) => task(),
): ComponentType<P> {
  function LateScreen(props: P) {
    const module = useLoaded(loader, piece);
    const [failed, setFailed] = useState(false);
    useEffect(() => {
      if (!module) schedule(() => void loader.load(piece).catch(() => setFailed(true)));
    }, [module]);
    const Screen = module?.[name] as ComponentType<P> | undefined;
    return Screen ? <Screen {...props} /> : <Placeholder busy={!failed} />;
  }
  LateScreen.displayName = `Late(${name})`;
  return LateScreen;
}

/** An overlay from the late piece `piece`: nothing until the piece is there. */
export function lateOverlay(loader: LateCodeLoader, piece: string, name: ScreenName): ComponentType {
  function LateOverlay() {
    const module = useLoaded(loader, piece);
    const Overlay = module?.[name] as ComponentType | undefined;
    return Overlay ? <Overlay /> : null;
  }
  LateOverlay.displayName = `Late(${name})`;
  return LateOverlay;
}
