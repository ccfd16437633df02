// Build side of the code that the editions carry for later: each piece is bundled on its own,
// gzip-compressed and embedded in the page's one script as a base64 string constant, and only
// decoded, inflated and evaluated on first use (see lateCode.ts).
//
// Two kinds of piece:
// - "module": a library (PDF, workbooks), bundled whole as an ES module with its own
//   dependencies; it shares nothing with the page.
// - "app": screens of the CRM itself. They must run against the page's own instances of
//   React, react-dom, the CRM's context, registries and clock, so every module that
//   the page already evaluates is left out of the piece and handed to it at load time, under
//   a repository-relative id, through a table of the page's modules. The piece is CommonJS
//   inside `export default function (require) { ... return module.exports }`.
import { build } from "vite";
import react from "@vitejs/plugin-react";
import pako from "pako";
import { readFileSync } from "node:fs";
import { relative, sep } from "node:path";

/**
 * Packages of which the page and a piece may each hold a copy: they keep no state that
 * the two could disagree on (icons; date functions whose one setting, the default options,
 * the CRM never changes). Everything else that the page evaluates is shared, never copied.
 */
export const COPYABLE_PACKAGES = new Set(["lucide-react", "date-fns"]);

/** Packages whose one instance must be the page's: a second copy breaks the application. */
export const PAGE_ONLY_PACKAGES = new Set(["react", "react-dom", "scheduler"]);

/**
 * Packages that keep state and live in one piece only, the one named: the toast library is
 * loaded after the first frame, and a second copy would have toasts that no toaster shows.
 */
export const PIECE_OWNED_PACKAGES = new Map([["sonner", "toasts"]]);

/** Packages that must never be evaluated at start-up: they travel only inside pieces. */
export const LATE_ONLY_PACKAGES = new Set(["jspdf", "xlsx-js-style", "@hello-pangea/dnd", "fflate"]);

/** The id of a module in the repository ("payload/crm/…", "node_modules/…"), or null for virtual modules. */
export function repoId(top, id) {
  if (!id || id.startsWith("\0")) return null;
  const path = id.split("?")[0];
  const rel = relative(top, path);
  if (rel.startsWith("..") || rel === "" || /^[a-zA-Z]:/.test(rel) || rel.startsWith("/")) return null;
  return rel.split(sep).join("/");
}

/** The npm package a repository id belongs to (the innermost node_modules folder), or null. */
export function packageOf(id) {
  const at = id.lastIndexOf("node_modules/");
  if (at < 0) return null;
  const parts = id.slice(at + "node_modules/".length).split("/");
  return parts[0].startsWith("@") ? `${parts[0]}/${parts[1]}` : parts[0];
}

/** Repository ids of the modules that contribute code to a built chunk. */
export function renderedModules(top, chunk) {
  const ids = new Set();
  for (const [id, info] of Object.entries(chunk.modules)) {
    const rid = repoId(top, id);
    if (rid && info.renderedLength > 0) ids.add(rid);
  }
  return ids;
}

/** gzip at level 9 (pako: the same bytes on every build), as base64 text. */
export function compress(bytes) {
  const gz = pako.gzip(bytes, { level: 9 });
  return { gzip: gz.length, base64: Buffer.from(gz).toString("base64") };
}

function onlyChunk(result, what) {
  const outputs = (Array.isArray(result) ? result : [result]).flatMap((r) => r.output);
  const chunks = outputs.filter((o) => o.type === "chunk");
  if (chunks.length !== 1 || outputs.length !== 1) {
    throw new Error(`${what}: se esperaba un solo archivo de salida, hay ${outputs.map((o) => o.fileName).join(", ")}`);
  }
  return chunks[0];
}

async function bundle({ top, entry, format, define, alias, plugins = [] }) {
  const result = await build({
    configFile: false,
    root: top,
    mode: "production",
    logLevel: "warn",
    plugins: [react(), ...plugins],
    define: { "process.env.NODE_ENV": JSON.stringify("production"), ...define },
    resolve: { alias },
    build: {
      write: false,
      target: "es2022",
      minify: true,
      modulePreload: false,
      reportCompressedSize: false,
      chunkSizeWarningLimit: 100_000_000,
      rolldownOptions: {
        input: entry,
        preserveEntrySignatures: "strict",
        output: { format, codeSplitting: false },
      },
    },
  });
  return onlyChunk(result, entry);
}

/** Fails when the piece `name` would hold its own copy of a module that must be the page's. */
export function refuseCopies(name, modules, pageModules) {
  const faults = [];
  for (const id of modules) {
    const pkg = packageOf(id);
    if (pkg && PAGE_ONLY_PACKAGES.has(pkg)) faults.push(`${id} (solo puede existir la copia de la página)`);
    else if (pkg && PIECE_OWNED_PACKAGES.has(pkg) && PIECE_OWNED_PACKAGES.get(pkg) !== name) faults.push(`${id} (solo puede estar en "${PIECE_OWNED_PACKAGES.get(pkg)}")`);
    else if (pageModules.has(id) && !(pkg && COPYABLE_PACKAGES.has(pkg))) faults.push(`${id} (la página ya lo evalúa)`);
  }
  if (faults.length) throw new Error(`El código diferido "${name}" llevaría su propia copia de:\n  ${faults.join("\n  ")}`);
}

/**
 * The workbook library's code-page tables without the double-byte ones (Japanese, Chinese,
 * Korean: four fifths of the tables, a third of the piece). They are needed only to read text
 * of pre-1997 Excel files written in those languages; the single-byte pages (Windows, DOS,
 * ISO, Mac Western and others) and the Unicode encodings stay.
 */
export function singleByteCodePages(source) {
  const lines = source.split("\n");
  const kept = [];
  let dropping = false;
  for (const line of lines) {
    const table = /^cptable\[\d+\] = \(function\(\)\{ var d = (\[|")/.exec(line);
    if (table) dropping = table[1] === "[";
    else if (dropping && !/^(D\[|for\(|return |var |\}|\s)/.test(line)) dropping = false;
    if (!dropping) kept.push(line);
  }
  return kept.join("\n");
}

/** Loads the workbook library's code-page module with the single-byte tables only. */
const codePagesPlugin = {
  name: "valdoranta-code-pages",
  load(id) {
    const file = id.split("?")[0];
    return file.replace(/\\/g, "/").endsWith("/xlsx-js-style/dist/cpexcel.js") ? singleByteCodePages(readFileSync(file, "utf8")) : null;
  },
};

/** A library as an ES module of its own, with everything it needs. */
export async function buildLibrary({ top, name, entry, alias }) {
  const chunk = await bundle({ top, entry, format: "es", alias, plugins: [codePagesPlugin] });
  const modules = renderedModules(top, chunk);
  refuseCopies(name, modules, new Set());
  const bytes = Buffer.from(chunk.code, "utf8");
  return { name, kind: "module", code: chunk.code, raw: bytes.length, modules, ...compress(bytes) };
}

/**
 * Screens of the CRM as a piece that takes the page's modules from `require`: every module
 * in `pageModules` (except copyable packages) stays out of the piece. `required` lists the
 * ids the piece asks for; the page must offer exactly those.
 */
export async function buildAppPiece({ top, name, entry, pageModules, define, alias }) {
  const required = new Set();
  const sharePageModules = {
    name: "valdoranta-page-modules",
    enforce: "pre",
    async resolveId(source, importer, options) {
      if (!importer || source.startsWith("\0")) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      if (!resolved || resolved.external) return resolved ?? null;
      const id = repoId(top, resolved.id);
      if (!id || !pageModules.has(id)) return resolved;
      const pkg = packageOf(id);
      if (pkg && COPYABLE_PACKAGES.has(pkg)) return resolved;
      required.add(id);
      return { id, external: true };
    },
  };
  const chunk = await bundle({ top, entry, format: "cjs", define, alias, plugins: [sharePageModules] });
  const modules = renderedModules(top, chunk);
  refuseCopies(name, modules, pageModules);
  const code = `export default function(require){const module={exports:{}},exports=module.exports;\n${chunk.code}\nreturn module.exports}\n`;
  const bytes = Buffer.from(code, "utf8");
  return { name, kind: "app", code, raw: bytes.length, modules, required: [...required].sort(), ...compress(bytes) };
}

/** Pieces of the app must not hold the same module twice: each would have its own state. */
export function refuseSharedAcrossPieces(pieces) {
  const seen = new Map();
  for (const piece of pieces) {
    for (const id of piece.modules) {
      const pkg = packageOf(id);
      if (pkg && COPYABLE_PACKAGES.has(pkg)) continue;
      if (seen.has(id)) throw new Error(`"${seen.get(id)}" y "${piece.name}" llevarían cada uno su copia de ${id}`);
      seen.set(id, piece.name);
    }
  }
}

/** The page must not evaluate at start-up what is meant to be loaded later. */
export function refuseLateCodeInPage(pageModules, pieces) {
  const faults = [];
  for (const id of pageModules) {
    const pkg = packageOf(id);
    if (pkg && (LATE_ONLY_PACKAGES.has(pkg) || PIECE_OWNED_PACKAGES.has(pkg))) faults.push(id);
  }
  for (const piece of pieces) {
    for (const id of piece.modules) if (pageModules.has(id) && !COPYABLE_PACKAGES.has(packageOf(id) ?? "")) faults.push(`${id} (en "${piece.name}")`);
  }
  if (faults.length) throw new Error(`La página evaluaría al arrancar código diferido:\n  ${faults.join("\n  ")}`);
}

export const LATE_CODE_MODULE = "virtual:late-code";

/**
 * The page's side: a virtual module with the table of embedded pieces and the table of the
 * page's modules that the app pieces take from it. `onChunk` receives the page's chunk.
 */
export function lateCodeTables({ top, pieces, shared, onChunk }) {
  const resolved = "\0" + LATE_CODE_MODULE;
  return {
    name: "valdoranta-late-code",
    resolveId: (id) => (id === LATE_CODE_MODULE ? resolved : null),
    load(id) {
      if (id !== resolved) return null;
      const ids = [...shared].sort();
      const lines = ids.map((id, i) => `import * as m${i} from ${JSON.stringify(`${top}/${id}`)};`);
      lines.push(`export const pageModules = {${ids.map((id, i) => `${JSON.stringify(id)}: m${i}`).join(", ")}};`);
      // Each text sits inside a function: the script's compiler only skims a function body it
      // does not run, so the texts cost the page's start-up little more than their reading.
      const table = [...pieces].sort((a, b) => (a.name < b.name ? -1 : 1)).map((p) => `${JSON.stringify(p.name)}: {kind: ${JSON.stringify(p.kind)}, data: () => ${JSON.stringify(p.base64)}}`);
      lines.push(`export const pieces = {${table.join(", ")}};`);
      return lines.join("\n");
    },
    generateBundle: {
      order: "pre",
      handler(_, bundle) {
        const chunks = Object.values(bundle).filter((o) => o.type === "chunk");
        if (chunks.length !== 1) throw new Error(`la página debe ser un solo script, hay ${chunks.length}`);
        onChunk(chunks[0]);
      },
    },
  };
}
