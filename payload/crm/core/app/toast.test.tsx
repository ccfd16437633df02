// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { act } from "react";
import { mount } from "./testing/mount";
import type { ToastLibrary, ToastSource } from "./toast";

// Each test takes fresh copies of the modules: the waiting messages are module state.
let toastModule: typeof import("./toast");
let ToastArea: typeof import("./ToastArea").ToastArea;
beforeEach(async () => {
  vi.resetModules();
  toastModule = await import("./toast");
  ({ ToastArea } = await import("./ToastArea"));
});

/** A toast library that records what it is asked to show, and a source whose load the test settles. */
function fakeSource() {
  const shown: string[] = [];
  const record = (kind: string) => (text: unknown, o?: { id?: string }) => void shown.push(`${kind}:${String(text)}${o?.id ? "#" + o.id : ""}`);
  const toast = Object.assign(record("message"), {
    success: record("success"),
    info: record("info"),
    warning: record("warning"),
    error: record("error"),
    custom: record("custom"),
  });
  const library = { toast, Toaster: () => <div data-testid="toaster" /> } as unknown as ToastLibrary;
  let loaded: ToastLibrary | undefined;
  const listeners = new Set<() => void>();
  const loads: { resolve: () => void; reject: () => void }[] = [];
  const source: ToastSource = {
    current: () => loaded,
    load: vi.fn(
      () =>
        new Promise<ToastLibrary>((resolve, reject) => {
          loads.push({
            resolve: () => {
              loaded = library;
              for (const l of [...listeners]) l();
              resolve(library);
            },
            reject: () => reject(new Error("no carga")),
          });
        }),
    ),
    subscribe: (l) => {
      listeners.add(l);
      return () => listeners.delete(l);
    },
  };
  return { source, shown, loads };
}

const mountArea = () => mount(<ToastArea />).container;

describe("messages given before the toast library is there", () => {
  it("wait in order, ask for the library once, and go out when the toast area is on screen", async () => {
    const { notify, registerToastSource } = toastModule;
    const { source, shown, loads } = fakeSource();
    // Before the edition has registered where the library comes from.
    notify.success("Lead creado");
    registerToastSource(source);
    notify.error("Falta el nombre");
    notify.error("Falta el nombre");
    const area = mountArea();
    expect(source.load).toHaveBeenCalledTimes(1);
    expect(area.querySelector('[data-testid="toaster"]')).toBeNull();
    expect(shown).toEqual([]);

    await act(async () => loads[0].resolve());
    expect(area.querySelector('[data-testid="toaster"]')).not.toBeNull();
    expect(shown).toEqual(["success:Lead creado", "error:Falta el nombre#error:Falta el nombre", "error:Falta el nombre#error:Falta el nombre"]);

    // On screen now: a message goes out at once, and nothing is loaded again.
    notify.info("Guardado");
    expect(shown.at(-1)).toBe("info:Guardado");
    expect(source.load).toHaveBeenCalledTimes(1);
  });

  it("are shown as plain notices when the library does not load, and the next message tries again", async () => {
    const { notify, registerToastSource } = toastModule;
    const { source, shown, loads } = fakeSource();
    registerToastSource(source);
    mountArea();
    notify.error("No se pudo abrir esta sección.", { description: "Inténtalo de nuevo en un momento." });
    await act(async () => loads[0].reject());

    const plain = document.getElementById("plain-notices")!;
    expect(plain.getAttribute("role")).toBe("status");
    expect(plain.textContent).toContain("No se pudo abrir esta sección.");
    expect(plain.textContent).toContain("Inténtalo de nuevo en un momento.");
    (plain.querySelector('button[aria-label="Cerrar aviso"]') as HTMLButtonElement).click();
    expect(plain.children).toHaveLength(0);

    notify.success("Guardado");
    expect(source.load).toHaveBeenCalledTimes(2);
    await act(async () => loads[1].resolve());
    expect(shown).toEqual(["success:Guardado"]);
    expect(plain.children).toHaveLength(0);
  });
});
