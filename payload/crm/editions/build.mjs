// Builds both CRM editions and places them in dist/payload under their installed names.
import { build } from "vite";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { resolve } from "node:path";

const here = fileURLToPath(new URL(".", import.meta.url));
const top = resolve(here, "../../..");
const outDir = resolve(top, "dist/payload");
const editions = JSON.parse(readFileSync(resolve(here, "editions.json"), "utf8"));
mkdirSync(outDir, { recursive: true });

/**
 * The page shell wants the one inline script after the empty root container, as a plain
 * inline module without loader attributes; Vite places it in the head.
 */
function pageShell(html) {
  const scripts = html.match(/<script type="module" crossorigin>[\s\S]*?<\/script>/g) ?? [];
  if (scripts.length !== 1) throw new Error(`se esperaba un script en línea, hay ${scripts.length}`);
  // Function replacers throughout: the bundle holds "$&"-like sequences.
  const script = '<script type="module">' + scripts[0].slice('<script type="module" crossorigin>'.length);
  const rest = html.replace(scripts[0], () => "").replace(/\n\s*\n/g, "\n");
  const root = '<div id="root"></div>';
  if (!rest.includes(root)) throw new Error("falta el contenedor root");
  // The style sheet carries no "<" at all: the utilities' @property syntax strings use the
  // CSS escape instead, which means the same and keeps the inline sheet free of markup.
  return rest
    .replace(/ crossorigin(?=[ >])/g, "")
    .replace(/<style rel="stylesheet">([\s\S]*?)<\/style>/, (_, css) => `<style>${css.replace(/</g, "\\3c ")}</style>`)
    .replace(root, () => `${root}\n${script}`);
}

const only = process.argv[2];
for (const [name, { fileName }] of Object.entries(editions)) {
  if (only && only !== name) continue;
  process.env.VALDORANTA_EDITION = name;
  // Vite refuses a mode called "local"; the mode only names the .env files, which we do not use.
  await build({ configFile: resolve(here, "vite.config.ts"), mode: `edition-${name}` });
  const html = readFileSync(resolve(top, "build/crm", name, "index.html"), "utf8");
  writeFileSync(resolve(outDir, fileName), pageShell(html));
  console.log(`dist/payload/${fileName}`);
}
