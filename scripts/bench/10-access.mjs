// Access page: how long its build step takes, and how fast the page is up when opened from disk.
import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { performance } from "node:perf_hooks";
import { chromium } from "playwright-core";
import { DEFAULT_OFFICES, buildAccessPage, productVersion } from "../../payload/access/build.mjs";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export default async function run() {
  const top = resolve(import.meta.dirname, "../..");
  const page = resolve(top, "dist/payload/Inicio.html");
  console.log("Access page");
  console.log(`  Inicio.html size            ${String(statSync(page).size).padStart(8)} bytes`);

  const version = productVersion();
  const builds = [];
  for (let i = 0; i < 20; i += 1) {
    const start = performance.now();
    buildAccessPage({ ...DEFAULT_OFFICES, version });
    builds.push(performance.now() - start);
  }
  console.log(`  build step (median 20)      ${median(builds).toFixed(1).padStart(8)} ms`);

  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium" });
  try {
    const loads = [];
    for (let i = 0; i < 10; i += 1) {
      const context = await browser.newContext();
      const tab = await context.newPage();
      await tab.goto(pathToFileURL(page).href, { waitUntil: "load" });
      loads.push(await tab.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd));
      await context.close();
    }
    console.log(`  load from disk (median 10)  ${median(loads).toFixed(1).padStart(8)} ms`);
  } finally {
    await browser.close();
  }
}
