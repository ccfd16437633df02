import { afterEach, describe, expect, it, vi } from "vitest";
import { gzipSync } from "node:zlib";
import { isReportedLoadFailure, LateCodeLoadError } from "../core/app/lateCode";
import { createLateCodeLoader, decodeBase64, inflateToScript, nativeFromBase64, pageRequire, type LateModule, type LatePiece, type LoaderOptions } from "./lateCode";

/** A piece as the build embeds it: gzip, then base64, behind a function. */
const piece = (kind: LatePiece["kind"], code: string): LatePiece => {
  const data = gzipSync(Buffer.from(code, "utf8")).toString("base64");
  return { kind, data: () => data };
};

/** Node cannot import blob: addresses; the same code is imported from a data: address instead. */
const importFromData = vi.fn(async (script: Blob): Promise<LateModule> => {
  const code = await script.text();
  return import(/* @vite-ignore */ "data:text/javascript;base64," + Buffer.from(code, "utf8").toString("base64"));
});

function loader(pieces: Record<string, LatePiece>, over: Partial<LoaderOptions> = {}) {
  const reportFailure = vi.fn();
  const mark = vi.fn();
  let clock = 0;
  const built = createLateCodeLoader({
    pieces,
    reportFailure,
    failureTexts: { lib: "No se pudo cargar la biblioteca." },
    importModule: importFromData,
    mark,
    // Every reading of the clock advances it by 7 ms.
    now: () => (clock += 7),
    ...over,
  });
  return { ...built, reportFailure, mark };
}

afterEach(() => {
  importFromData.mockClear();
  vi.restoreAllMocks();
});

describe("decodeBase64", () => {
  const everyByte = Uint8Array.from({ length: 256 }, (_, i) => i);
  // Lengths that end the text with no, one and two padding characters.
  const cases = [everyByte, everyByte.subarray(0, 254), everyByte.subarray(1, 254), new Uint8Array(0)];

  it.each(cases.map((bytes) => [bytes.length, bytes] as const))("gives back %i bytes through atob when the browser has no decoder", (_, bytes) => {
    expect(decodeBase64(Buffer.from(bytes).toString("base64"), undefined)).toEqual(bytes);
  });

  it("uses the browser's own decoder when there is one", () => {
    const text = Buffer.from(everyByte).toString("base64");
    const native = vi.fn((t: string) => new Uint8Array(Buffer.from(t, "base64")));
    const atob = vi.spyOn(globalThis, "atob");
    expect(decodeBase64(text, native)).toEqual(everyByte);
    expect(native).toHaveBeenCalledWith(text);
    expect(atob).not.toHaveBeenCalled();
  });

  it("finds Uint8Array.fromBase64 only where it exists", () => {
    const holder = Uint8Array as unknown as { fromBase64?: (t: string) => Uint8Array };
    const had = Object.prototype.hasOwnProperty.call(holder, "fromBase64");
    const original = holder.fromBase64;
    try {
      delete holder.fromBase64;
      expect(nativeFromBase64()).toBeUndefined();
      holder.fromBase64 = vi.fn(() => Uint8Array.of(1, 2, 3));
      expect(nativeFromBase64()!("AQID")).toEqual(Uint8Array.of(1, 2, 3));
      expect(holder.fromBase64).toHaveBeenCalledWith("AQID");
    } finally {
      if (had) holder.fromBase64 = original;
      else delete holder.fromBase64;
    }
  });
});

describe("inflateToScript", () => {
  it("inflates gzip bytes into a JavaScript blob, text outside ASCII included", async () => {
    const code = 'export const saludo = "Añadir — sábado ✓";';
    const blob = await inflateToScript(new Uint8Array(gzipSync(Buffer.from(code, "utf8"))));
    expect(blob.type).toBe("text/javascript");
    expect(await blob.text()).toBe(code);
  });

  it("rejects bytes that are not gzip", async () => {
    await expect(inflateToScript(Uint8Array.of(1, 2, 3, 4)).then((b) => b.text())).rejects.toThrow();
  });
});

describe("the late-code loader", () => {
  const lib = piece("module", "export const version = 3; export default function make() { return 'hecho'; }");

  it("loads a library once, marks the first load with its time and exports, and keeps it", async () => {
    const l = loader({ lib });
    const listener = vi.fn();
    l.subscribe(listener);
    expect(l.loaded("lib")).toBeUndefined();
    const [first, second] = await Promise.all([l.load("lib"), l.load("lib")]);
    expect(first).toBe(second);
    expect(first.version).toBe(3);
    expect((first.default as () => string)()).toBe("hecho");
    expect(importFromData).toHaveBeenCalledTimes(1);
    expect(l.mark).toHaveBeenCalledTimes(1);
    expect(l.mark).toHaveBeenCalledWith("valdoranta:loaded:lib", { ms: 7, exports: ["default", "version"] });
    expect(listener).toHaveBeenCalledTimes(1);
    expect(l.loaded("lib")).toBe(first);
    expect(await l.load("lib")).toBe(first);
    l.warm("lib");
    expect(importFromData).toHaveBeenCalledTimes(1);
    expect(l.reportFailure).not.toHaveBeenCalled();
  });

  it("shares one load between warming and use", async () => {
    const l = loader({ lib });
    l.warm("lib");
    l.warm("lib");
    const module = await l.load("lib");
    expect(module.version).toBe(3);
    expect(importFromData).toHaveBeenCalledTimes(1);
  });

  it("reports a failed load in Spanish, forgets it and tries again on the next call", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const l = loader({ lib });
    importFromData.mockRejectedValueOnce(new TypeError("Failed to fetch dynamically imported module"));
    const failed = await Promise.allSettled([l.load("lib"), l.load("lib")]);
    expect(importFromData).toHaveBeenCalledTimes(1);
    for (const result of failed) {
      expect(result.status).toBe("rejected");
      const reason = (result as PromiseRejectedResult).reason;
      expect(reason).toBeInstanceOf(LateCodeLoadError);
      expect(isReportedLoadFailure(reason)).toBe(true);
      expect(reason.message).toContain("Failed to fetch dynamically imported module");
    }
    // Both callers hear of it; the one toast id keeps a single toast on screen.
    expect(l.reportFailure.mock.calls).toEqual([
      ["No se pudo cargar la biblioteca.", "late-code-lib"],
      ["No se pudo cargar la biblioteca.", "late-code-lib"],
    ]);
    expect(l.loaded("lib")).toBeUndefined();
    expect(l.mark).not.toHaveBeenCalled();

    expect((await l.load("lib")).version).toBe(3);
    expect(importFromData).toHaveBeenCalledTimes(2);
    expect(l.mark).toHaveBeenCalledTimes(1);
  });

  it("keeps a failed warming quiet: only a use tells the user, and it tries again", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const l = loader({ lib });
    importFromData.mockRejectedValueOnce(new Error("sin memoria"));
    l.warm("lib");
    await vi.waitFor(() => expect(console.warn).toHaveBeenCalled());
    expect(l.reportFailure).not.toHaveBeenCalled();
    expect((await l.load("lib")).version).toBe(3);
    expect(importFromData).toHaveBeenCalledTimes(2);
  });

  it.each([
    ["a piece the page does not carry", {}, "nada", "No se pudo cargar esta parte del CRM. Vuelve a intentarlo."],
    ["a piece that is not gzip", { lib: { kind: "module", data: () => "bm8gZXMgZ3ppcA==" } as LatePiece }, "lib", "No se pudo cargar la biblioteca."],
    ["app code without its factory", { lib: piece("app", "export const x = 1;") }, "lib", "No se pudo cargar la biblioteca."],
  ])("fails with a report for %s", async (_, pieces, name, text) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const l = loader(pieces);
    await expect(l.load(name)).rejects.toBeInstanceOf(LateCodeLoadError);
    expect(l.reportFailure).toHaveBeenCalledWith(text, "late-code-" + name);
  });
});

describe("app pieces", () => {
  it("run against the page's own modules, with live bindings, and never a copy", async () => {
    let count = 1;
    const clock = { get count() { return count; }, default: "reloj" };
    const app = piece(
      "app",
      `export default function (require) {
        const a = require("payload/crm/core/clock.ts");
        const b = require("payload/crm/core/clock.ts");
        return { clock: a, same: a === b, flagged: a.__esModule === true, defaultExport: a.default };
      }`,
    );
    const l = loader({ app }, { pageModules: { "payload/crm/core/clock.ts": clock } });
    const module = await l.load("app");
    expect(module.same).toBe(true);
    expect(module.flagged).toBe(true);
    expect(module.defaultExport).toBe("reloj");
    count = 5;
    expect((module.clock as { count: number }).count).toBe(5);
    expect(l.mark).toHaveBeenCalledWith("valdoranta:loaded:app", { ms: 7, exports: ["clock", "same", "flagged", "defaultExport"] });
  });

  it("fail to load, reported, when they ask for a module the page does not offer", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const app = piece("app", `export default function (require) { return { x: require("payload/crm/otro.ts") }; }`);
    const l = loader({ app });
    await expect(l.load("app")).rejects.toThrow('La página no ofrece el módulo "payload/crm/otro.ts"');
    expect(l.reportFailure).toHaveBeenCalledTimes(1);
  });

  it("see the page's module in the shape a CommonJS consumer expects", () => {
    const require = pageRequire({ m: { a: 1, default: 2 } });
    expect(Object.keys(require("m"))).toEqual(["a", "default"]);
    expect(require("m")).toBe(require("m"));
    expect(() => require("n")).toThrow('"n"');
  });
});
