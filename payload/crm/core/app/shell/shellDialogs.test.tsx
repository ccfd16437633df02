// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act } from "react";
import { mount as draw } from "../testing/mount";
import { registerShellDialogs, ResetDialog, type ShellDialogs } from "./shellDialogs";

afterEach(() => {
  registerShellDialogs(null);
  vi.restoreAllMocks();
});

const dialogs = {
  ResetDialog: ({ onClose }: { onClose: () => void }) => (
    <div role="dialog">
      Reinicio <button onClick={onClose}>Cerrar</button>
    </div>
  ),
} as unknown as ShellDialogs;

/** A source whose one load the test settles by hand. */
function source() {
  let loaded: ShellDialogs | undefined;
  const listeners = new Set<() => void>();
  let settle!: { resolve: () => void; reject: () => void };
  const load = vi.fn(
    () =>
      new Promise<ShellDialogs>((resolve, reject) => {
        settle = {
          resolve: () => {
            loaded = dialogs;
            for (const l of [...listeners]) l();
            resolve(dialogs);
          },
          reject: () => reject(new Error("no cargó")),
        };
      }),
  );
  registerShellDialogs({ current: () => loaded, load, subscribe: (l) => (listeners.add(l), () => listeners.delete(l)) });
  return { load, settle: () => settle };
}

function mount(onClose: () => void) {
  return draw(<ResetDialog onClose={onClose} onSubmit={async () => true} />).container;
}

describe("shell dialogs carried as late code", () => {
  it("draw the real dialog, with its props, as soon as it has loaded", async () => {
    const { load, settle } = source();
    const onClose = vi.fn();
    const container = mount(onClose);
    expect(container.innerHTML).toBe("");
    expect(load).toHaveBeenCalledTimes(1);
    await act(async () => settle().resolve());
    expect(container.querySelector('[role="dialog"]')?.textContent).toContain("Reinicio");
    act(() => container.querySelector("button")!.click());
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("close themselves when loading fails, so that opening again tries again", async () => {
    const { settle } = source();
    const onClose = vi.fn();
    mount(onClose);
    await act(async () => settle().reject());
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("close at once, with a diagnostic, when no edition provided them", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const onClose = vi.fn();
    mount(onClose);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(console.error).toHaveBeenCalledWith(expect.stringContaining("ResetDialog"));
  });
});
