// `make bench`: prints figures, never pass/fail. Each area adds one module under
// scripts/bench/ exporting `default async function run()`; they run in name order.
import { readdirSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const dir = resolve(import.meta.dirname, "bench");
for (const name of readdirSync(dir).filter((n) => n.endsWith(".mjs")).sort()) {
  const { default: run } = await import(pathToFileURL(resolve(dir, name)).href);
  await run();
}
