// @vitest-environment happy-dom
import { describe, expect, it, vi } from "vitest";
import { act } from "react";
import type { Root } from "react-dom/client";
import { mount as draw } from "../core/app/testing/mount";
import { installWarming, type LateCodeLoader, type LateModule } from "./lateCode";
import { lateOverlay, lateScreen } from "./lateScreens";


/** A loader whose loads the test settles by hand. */
function manualLoader() {
  const done = new Map<string, LateModule>();
  const listeners = new Set<() => void>();
  const calls: { name: string; resolve: (m: LateModule) => void; reject: (e: Error) => void }[] = [];
  const loader: LateCodeLoader = {
    load: vi.fn(
      (name: string) =>
        new Promise<LateModule>((resolve, reject) => {
          calls.push({
            name,
            resolve: (m) => {
              done.set(name, m);
              for (const l of [...listeners]) l();
              resolve(m);
            },
            reject,
          });
        }),
    ),
    loadQuietly: () => Promise.reject(new Error("not used by the screens")),
    warm: vi.fn(),
    loaded: (name) => done.get(name),
    subscribe: (l) => {
      listeners.add(l);
      return () => listeners.delete(l);
    },
  };
  return { loader, calls };
}

const screens = {
  SalesScreen: () => <p data-testid="ventas">Ventas</p>,
  LeadDialogs: () => <div role="dialog">Ficha</div>,
};

let root: Root | undefined;
function mount(element: JSX.Element) {
  const drawn = draw(element);
  root = drawn.root;
  return drawn.container;
}

describe("late screens", () => {
  it("show a neutral placeholder, ask for their piece once, then draw the screen", async () => {
    const { loader, calls } = manualLoader();
    const Sales = lateScreen(loader, "screens", "SalesScreen");
    const container = mount(<Sales />);
    expect(container.querySelector('[data-testid="screen-loading"]')?.getAttribute("aria-busy")).toBe("true");
    expect(loader.load).toHaveBeenCalledTimes(1);
    await act(async () => calls[0].resolve(screens));
    expect(container.querySelector('[data-testid="ventas"]')?.textContent).toBe("Ventas");
    expect(container.querySelector('[data-testid="screen-loading"]')).toBeNull();
  });

  it("draw the screen at once, without a placeholder frame, when the piece is already there", async () => {
    const { loader, calls } = manualLoader();
    void loader.load("screens");
    await act(async () => calls[0].resolve(screens));
    const Sales = lateScreen(loader, "screens", "SalesScreen");
    const container = mount(<Sales />);
    expect(container.querySelector('[data-testid="ventas"]')).not.toBeNull();
    expect(loader.load).toHaveBeenCalledTimes(1);
  });

  it("stay on a quiet placeholder when loading fails, and try again when shown again", async () => {
    const { loader, calls } = manualLoader();
    const Sales = lateScreen(loader, "screens", "SalesScreen");
    let container = mount(<Sales />);
    await act(async () => calls[0].reject(new Error("falló")));
    expect(container.querySelector('[data-testid="screen-loading"]')?.getAttribute("aria-busy")).toBe("false");
    expect(container.textContent).toBe("");

    act(() => root!.unmount());
    container = mount(<Sales />);
    expect(loader.load).toHaveBeenCalledTimes(2);
    await act(async () => calls[1].resolve(screens));
    expect(container.querySelector('[data-testid="ventas"]')).not.toBeNull();
  });

  it("leave overlays out until their piece arrives, without asking for it themselves", async () => {
    const { loader, calls } = manualLoader();
    const Dialogs = lateOverlay(loader, "screens", "LeadDialogs");
    const container = mount(<Dialogs />);
    expect(container.innerHTML).toBe("");
    expect(loader.load).not.toHaveBeenCalled();
    void loader.load("screens");
    await act(async () => calls[0].resolve(screens));
    expect(container.querySelector('[role="dialog"]')?.textContent).toBe("Ficha");
  });
});

describe("warming", () => {
  it("starts loading the piece named by the element the pointer enters or focus reaches", () => {
    document.body.innerHTML =
      '<div data-warm="xlsx"><button id="excel"><span id="icon">x</span></button></div><button id="pdf" data-warm="pdf">PDF</button><button id="other">Otro</button>';
    const warm = vi.fn();
    const stop = installWarming(document, warm);
    document.getElementById("icon")!.dispatchEvent(new Event("pointerover", { bubbles: true }));
    document.getElementById("pdf")!.dispatchEvent(new FocusEvent("focusin", { bubbles: true }));
    document.getElementById("other")!.dispatchEvent(new Event("pointerover", { bubbles: true }));
    expect(warm.mock.calls).toEqual([["xlsx"], ["pdf"]]);
    stop();
    document.getElementById("pdf")!.dispatchEvent(new Event("pointerover", { bubbles: true }));
    expect(warm).toHaveBeenCalledTimes(2);
  });
});
