// A source module and what it imports, bundled into one unminified ES module file under
// build/bench/, for Node (`forNode`) or for a page; for the benches that call the rules directly.
import { mkdirSync } from "node:fs";
import { resolve } from "node:path";

const top = resolve(import.meta.dirname, "../../..");

/** Bundles `entry` (a path from the top of the repository); gives the built file's path. */
export async function bundleSource({ entry, name, forNode = false }) {
  const { build } = await import("vite");
  const outDir = resolve(top, "build/bench", name);
  mkdirSync(outDir, { recursive: true });
  await build({
    root: top,
    configFile: false,
    logLevel: "silent",
    build: {
      outDir,
      emptyOutDir: true,
      minify: false,
      ssr: forNode,
      rolldownOptions: { input: resolve(top, entry), preserveEntrySignatures: "exports-only", output: { format: "es", entryFileNames: `${name}.mjs` } },
    },
    ...(forNode ? { ssr: { noExternal: true } } : {}),
  });
  return resolve(outDir, `${name}.mjs`);
}
