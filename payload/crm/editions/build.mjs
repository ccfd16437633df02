// Builds both CRM editions and places them in dist/payload under their installed names.
//
// Each edition is one HTML file whose one script carries, besides what the first screen
// needs, the code loaded later (lateCodeBuild.mjs): the libraries, built once for both
// editions, and the edition's late screens. The screens share the page's modules, so the
// page is built first to learn which modules it evaluates, the screens are built against
// that list, and the page is built again offering the modules the screens ask for; this
// repeats until the list no longer changes (normally the second page build is the last).
import { build } from "vite";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { resolve } from "node:path";
import { buildAppPiece, buildLibrary, lateCodeTables, refuseLateCodeInPage, refuseSharedAcrossPieces, renderedModules } from "./lateCodeBuild.mjs";
import { pageShell } from "./pageShell.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const top = resolve(here, "../../..");
const outDir = resolve(top, "dist/payload");
const lateDir = resolve(top, "build/crm/late");
const editions = JSON.parse(readFileSync(resolve(here, "editions.json"), "utf8"));
mkdirSync(outDir, { recursive: true });
mkdirSync(lateDir, { recursive: true });

const emptyModule = resolve(here, "empty-module.ts");
/** jsPDF's html() path is never used; its optional renderers stay out. */
const pdfAlias = { html2canvas: emptyModule, canvg: emptyModule, dompurify: emptyModule };

const LIBRARIES = [
  { name: "pdf", entry: resolve(here, "late/pdf.ts"), alias: pdfAlias },
  { name: "xlsx", entry: resolve(here, "late/xlsx.ts"), alias: {} },
];
const APP_PIECES = [
  { name: "screens", entry: resolve(here, "late/screens.ts") },
  { name: "toasts", entry: resolve(here, "late/toasts.ts") },
];

/** Builds the page with the given tables; returns the repository ids of the modules it evaluates. */
async function buildPage(name, pieces, shared) {
  let page = null;
  await build({
    configFile: resolve(here, "vite.config.ts"),
    // Vite refuses a mode called "local"; the mode only names the .env files, which we do not use.
    mode: `edition-${name}`,
    plugins: [lateCodeTables({ top, pieces, shared, onChunk: (chunk) => (page = renderedModules(top, chunk)) })],
  });
  return page;
}

const sameSet = (a, b) => a.size === b.size && [...a].every((x) => b.has(x));

async function buildEdition(name, fileName, libraries) {
  process.env.VALDORANTA_EDITION = name;
  const define = { __VALDORANTA_EDITION__: JSON.stringify(name) };
  let appPieces = [];
  let builtAgainst = null;
  let shared = new Set();
  for (let round = 1; ; round += 1) {
    if (round > 5) throw new Error(`${name}: la lista de módulos compartidos no se estabiliza`);
    const pageModules = await buildPage(name, [...libraries, ...appPieces], shared);
    if (builtAgainst && sameSet(builtAgainst, pageModules)) {
      refuseSharedAcrossPieces(appPieces);
      refuseLateCodeInPage(pageModules, [...libraries, ...appPieces]);
      break;
    }
    appPieces = [];
    for (const piece of APP_PIECES) {
      appPieces.push(await buildAppPiece({ top, name: piece.name, entry: piece.entry, pageModules, define, alias: {} }));
    }
    builtAgainst = pageModules;
    shared = new Set(appPieces.flatMap((p) => p.required));
  }
  const html = readFileSync(resolve(top, "build/crm", name, "index.html"), "utf8");
  const pieces = [...libraries, ...appPieces];
  writeFileSync(resolve(outDir, fileName), pageShell(html, { literals: pieces.map((p) => p.base64) }));
  for (const piece of appPieces) writeFileSync(resolve(lateDir, `${name}-${piece.name}.js`), piece.code);
  const manifest = Object.fromEntries(pieces.map((p) => [p.name, { kind: p.kind, raw: p.raw, gzip: p.gzip, base64: p.base64.length, file: p.kind === "app" ? `${name}-${p.name}.js` : `${p.name}.js`, shares: p.required?.length ?? 0 }]));
  writeFileSync(resolve(top, "build/crm", name, "late-code.json"), JSON.stringify(manifest, null, 2) + "\n");
  console.log(`dist/payload/${fileName}`);
}

const only = process.argv[2];
const libraries = [];
for (const library of LIBRARIES) {
  const built = await buildLibrary({ top, ...library });
  writeFileSync(resolve(lateDir, `${library.name}.js`), built.code);
  libraries.push(built);
}
for (const [name, { fileName }] of Object.entries(editions)) {
  if (only && only !== name) continue;
  await buildEdition(name, fileName, libraries);
}
