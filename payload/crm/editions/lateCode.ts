// The page's loader of code carried for later (built by lateCodeBuild.mjs). Each piece sits in
// the page's one script as base64 text of gzip bytes; on first use it is decoded, inflated
// with the browser's DecompressionStream and imported from a blob: address (the page's
// content-security policy refuses every fetch, data: ones too, but not a blob: module).
// A piece is loaded once: concurrent calls share one promise, a failure is forgotten so that
// the next call tries again, and every successful first load leaves a performance mark
// "valdoranta:loaded:<name>" with the time it took and the names it exports.
import { LateCodeLoadError, type LateCode } from "../core/app/lateCode";

export interface LatePiece {
  /** "module": a library (an ES module); "app": CRM code that takes the page's modules. */
  kind: "module" | "app";
  /** The piece's code, gzip-compressed, as base64 text (behind a function, see lateCodeBuild.mjs). */
  data: () => string;
}

export type LateModule = Record<string, unknown>;

/** Module namespaces of the page, by repository id, offered to "app" pieces. */
export type PageModules = Record<string, object>;

type FromBase64 = (text: string) => Uint8Array;

/** The browser's own decoder where it has one. */
export function nativeFromBase64(): FromBase64 | undefined {
  const candidate = (Uint8Array as unknown as { fromBase64?: FromBase64 }).fromBase64;
  return typeof candidate === "function" ? (text) => candidate.call(Uint8Array, text) : undefined;
}

/** Base64 text to bytes: the native decoder when present, else one pass over atob's result. */
export function decodeBase64(text: string, fromBase64: FromBase64 | undefined = nativeFromBase64()): Uint8Array {
  if (fromBase64) return fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** gzip bytes to a JavaScript blob, inflated by the browser off the script's own work. */
export async function inflateToScript(bytes: Uint8Array): Promise<Blob> {
  const stream = new Blob([bytes as BlobPart]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream, { headers: { "Content-Type": "text/javascript" } }).blob();
}

/** Evaluates a script blob as an ES module and gives its namespace. */
export async function importScript(script: Blob): Promise<LateModule> {
  const url = URL.createObjectURL(script.type ? script : new Blob([script], { type: "text/javascript" }));
  try {
    return (await import(/* @vite-ignore */ url)) as LateModule;
  } finally {
    URL.revokeObjectURL(url);
  }
}

/**
 * The `require` handed to "app" pieces: the page's module under that id, in the shape a
 * CommonJS consumer of an ES module expects (flagged `__esModule`, live bindings).
 */
export function pageRequire(modules: PageModules): (id: string) => object {
  const cache = new Map<string, object>();
  return (id) => {
    let exported = cache.get(id);
    if (exported) return exported;
    const namespace = modules[id] as Record<string, unknown> | undefined;
    if (!namespace) throw new Error(`La página no ofrece el módulo "${id}"`);
    const view: Record<string, unknown> = {};
    for (const key of Object.keys(namespace)) {
      Object.defineProperty(view, key, { enumerable: true, get: () => namespace[key] });
    }
    Object.defineProperty(view, "__esModule", { value: true });
    exported = view;
    cache.set(id, exported);
    return exported;
  };
}

export interface LoaderOptions {
  pieces: Record<string, LatePiece>;
  pageModules?: PageModules;
  /** The Spanish error toast of a failed load (one per piece on screen at a time). */
  reportFailure: (text: string, id: string) => void;
  /** What to tell the user when a piece does not load, by piece. */
  failureTexts?: Record<string, string>;
  importModule?: (script: Blob) => Promise<LateModule>;
  fromBase64?: FromBase64;
  now?: () => number;
  mark?: (name: string, detail: { ms: number; exports: string[] }) => void;
}

export interface LateCodeLoader extends LateCode {
  load(name: string): Promise<LateModule>;
  /** Like `load`, but a failure is left to the caller to report. */
  loadQuietly(name: string): Promise<LateModule>;
  /** The piece's module when it has been loaded, else undefined. */
  loaded(name: string): LateModule | undefined;
  /** Called after every piece that finishes loading. */
  subscribe(listener: () => void): () => void;
}

export const DEFAULT_FAILURE_TEXT = "No se pudo cargar esta parte del CRM. Vuelve a intentarlo.";

function defaultMark(name: string, detail: { ms: number; exports: string[] }): void {
  performance.mark(name, { detail });
}

export function createLateCodeLoader(options: LoaderOptions): LateCodeLoader {
  const {
    pieces,
    pageModules = {},
    reportFailure,
    failureTexts = {},
    importModule = importScript,
    fromBase64 = nativeFromBase64(),
    now = () => performance.now(),
    mark = defaultMark,
  } = options;
  const require = pageRequire(pageModules);
  const done = new Map<string, LateModule>();
  const pending = new Map<string, Promise<LateModule>>();
  const listeners = new Set<() => void>();

  async function evaluate(name: string): Promise<LateModule> {
    const piece = Object.prototype.hasOwnProperty.call(pieces, name) ? pieces[name] : undefined;
    if (!piece) throw new Error(`No existe el código diferido "${name}"`);
    const started = now();
    const script = await inflateToScript(decodeBase64(piece.data(), fromBase64));
    const namespace = await importModule(script);
    let module = namespace;
    if (piece.kind === "app") {
      const factory = namespace.default;
      if (typeof factory !== "function") throw new Error(`"${name}" no es código de la aplicación`);
      module = factory(require) as LateModule;
    }
    const ms = now() - started;
    done.set(name, module);
    mark("valdoranta:loaded:" + name, { ms, exports: Object.keys(module) });
    for (const listener of [...listeners]) listener();
    return module;
  }

  function ensure(name: string): Promise<LateModule> {
    const ready = done.get(name);
    if (ready) return Promise.resolve(ready);
    let running = pending.get(name);
    if (!running) {
      running = evaluate(name);
      pending.set(name, running);
      const forget = () => {
        if (pending.get(name) === running) pending.delete(name);
      };
      running.then(forget, forget);
    }
    return running;
  }

  // A library piece's script, inflated but not evaluated (for a worker to evaluate it).
  const sources = new Map<string, Promise<Blob>>();
  function source(name: string): Promise<Blob> {
    let running = sources.get(name);
    if (!running) {
      const piece = Object.prototype.hasOwnProperty.call(pieces, name) ? pieces[name] : undefined;
      running =
        piece && piece.kind === "module"
          ? inflateToScript(decodeBase64(piece.data(), fromBase64))
          : Promise.reject(new Error(`No existe la biblioteca diferida "${name}"`));
      sources.set(name, running);
      running.catch(() => sources.delete(name));
    }
    return running;
  }

  return {
    source,
    load(name) {
      return ensure(name).catch((error: unknown) => {
        console.error("[lateCode] no se pudo cargar", name, error);
        reportFailure(failureTexts[name] ?? DEFAULT_FAILURE_TEXT, "late-code-" + name);
        throw new LateCodeLoadError(name, error);
      });
    },
    loadQuietly: ensure,
    warm(name) {
      ensure(name).catch((error: unknown) => console.warn("[lateCode] carga anticipada fallida", name, error));
    },
    loaded: (name) => done.get(name),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/**
 * One listener on the document: an element carrying `data-warm="<piece>"` starts loading that
 * piece when the pointer enters it or focus reaches it.
 */
export function installWarming(target: Document, warm: (name: string) => void): () => void {
  const onEnter = (event: Event) => {
    const element = event.target instanceof Element ? event.target.closest("[data-warm]") : null;
    const name = element?.getAttribute("data-warm");
    if (name) warm(name);
  };
  target.addEventListener("pointerover", onEnter, { passive: true });
  target.addEventListener("focusin", onEnter);
  return () => {
    target.removeEventListener("pointerover", onEnter);
    target.removeEventListener("focusin", onEnter);
  };
}

/** Runs `task` when the page has nothing else to do (within two seconds at the latest). */
export function whenIdle(task: () => void, win: Window = window): void {
  if (typeof win.requestIdleCallback === "function") win.requestIdleCallback(() => task(), { timeout: 2000 });
  else win.setTimeout(task, 50);
}
