// Code carried for later inside the editions: sizes, first-use latency of each piece, and the
// longest main-thread task while the pieces load. Every figure stands next to a baseline of
// the same run: the page without its late code, the raw code, a plain import of the same
// code, a navigation once the screens are there, the page's own start-up.
import { readFileSync, statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const top = resolve(import.meta.dirname, "../..");
const payload = resolve(top, "dist/payload");
const EDITIONS = [
  ["demo", "Ver-demo.html"],
  ["local", "CRM-local.html"],
];
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 7);
/** Time from the pointer entering a control to the click, for the figure "after warming". */
const HOVER_TO_CLICK_MS = 150;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const manifest = (edition) => JSON.parse(readFileSync(resolve(top, "build/crm", edition, "late-code.json"), "utf8"));

function sizeFigures() {
  console.log("CRM edition sizes (goal ≤ 1.6 MB each)");
  console.log(`  ${"".padEnd(16)} ${"edition".padStart(9)} ${"late code".padStart(10)} ${"page alone".padStart(11)}`);
  for (const [edition, file] of EDITIONS) {
    const bytes = statSync(resolve(payload, file)).size;
    const late = Object.values(manifest(edition)).reduce((sum, p) => sum + p.base64, 0);
    console.log(`  ${file.padEnd(16)} ${mb(bytes).padStart(9)} ${mb(late).padStart(10)} ${mb(bytes - late).padStart(11)}`);
  }
  console.log("Late code embedded in each edition (raw → gzip level 9 → base64 text in the page)");
  for (const [edition] of EDITIONS) {
    for (const [name, p] of Object.entries(manifest(edition))) {
      if (edition !== "demo" && p.kind === "module") continue; // the libraries are the same bytes in both
      const label = p.kind === "module" ? `${name} (both editions)` : `${name} (${edition})`;
      const shares = p.kind === "app" ? `, takes ${p.shares} modules from the page` : "";
      console.log(`  ${label.padEnd(22)} raw ${kb(p.raw).padStart(7)}   gzip ${kb(p.gzip).padStart(7)} (${((100 * p.gzip) / p.raw).toFixed(0)}% of raw)   base64 ${kb(p.base64).padStart(7)}${shares}`);
    }
  }
}

/** Records long tasks from the very start of the page. */
const OBSERVE_LONG_TASKS = `
  globalThis.__longTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) globalThis.__longTasks.push([e.startTime, e.duration]); })
    .observe({ type: "longtask", buffered: true });`;
const NO_IDLE = "window.requestIdleCallback = () => 0;";

async function open(browser, init = "") {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript({ content: OBSERVE_LONG_TASKS + init });
  const page = await context.newPage();
  await page.goto(pathToFileURL(resolve(payload, "Ver-demo.html")).href);
  await page.getByTestId("identity-button").waitFor();
  return { context, page };
}

function loaded(page, name) {
  return page
    .waitForFunction((mark) => performance.getEntriesByName(mark)[0]?.detail ?? null, "valdoranta:loaded:" + name, { timeout: 60_000 })
    .then((h) => h.jsonValue());
}

/** Adds a control that warms `name` and moves the pointer onto it. */
async function hoverWarm(page, name) {
  await page.evaluate((n) => {
    const b = document.createElement("button");
    b.textContent = "warm-" + n;
    b.dataset.warm = n;
    b.style.cssText = "position:fixed;right:0;bottom:0";
    document.body.append(b);
  }, name);
  await page.getByRole("button", { name: "warm-" + name }).hover();
}

/** The longest long task that overlaps the load of `name` (ms), or 0 when none reached 50 ms. */
async function longestWhileLoading(page, name) {
  return page.evaluate((mark) => {
    const m = performance.getEntriesByName(mark)[0];
    const from = m.startTime - m.detail.ms;
    return Math.max(0, ...globalThis.__longTasks.filter(([s, d]) => s + d >= from && s <= m.startTime).map(([, d]) => d));
  }, "valdoranta:loaded:" + name);
}

async function longestAtStart(page) {
  return page.evaluate(() => {
    const t = performance.getEntriesByName("valdoranta:loaded:screens")[0]?.startTime ?? Infinity;
    const first = Math.min(t, ...performance.getEntriesByType("mark").map((m) => m.startTime - (m.detail?.ms ?? 0)));
    return Math.max(0, ...globalThis.__longTasks.filter(([s]) => s < first).map(([, d]) => d));
  });
}

/** Click on a section until its screen is drawn (ms, in the page's clock). */
async function navigate(page, label, testId) {
  return page.evaluate(
    async ([l, id]) => {
      const button = [...document.querySelectorAll("nav button")].find((b) => b.textContent.trim() === l);
      const t0 = performance.now();
      button.click();
      await new Promise((done) => {
        const check = () => (document.querySelector(`[data-testid="${id}"]`) ? requestAnimationFrame(() => setTimeout(done, 0)) : requestAnimationFrame(check));
        check();
      });
      return performance.now() - t0;
    },
    [label, testId],
  );
}

async function latencyFigures() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", args: ["--disable-gpu"] });
  const rows = { pdf: { cold: [], plain: [], warm: [], task: [] }, xlsx: { cold: [], plain: [], warm: [], task: [] } };
  const screens = { cold: [], warm: [], task: [], startTask: [] };
  try {
    for (let round = 0; round <= ROUNDS; round += 1) {
      const keep = round > 0; // the first round warms the browser process
      // Libraries, first use without warming: the whole load is waited for.
      for (const name of ["pdf", "xlsx"]) {
        const { context, page } = await open(browser, NO_IDLE);
        await page.evaluate((n) => void globalThis.valdorantaLateCode.load(n), name);
        const mark = await loaded(page, name);
        if (keep) {
          rows[name].cold.push(mark.ms);
          rows[name].task.push(await longestWhileLoading(page, name));
        }
        await context.close();
      }
      // Baseline: the same code, uncompressed, imported from a blob: in a fresh page.
      for (const name of ["pdf", "xlsx"]) {
        const code = readFileSync(resolve(top, "build/crm/late", `${name}.js`), "utf8");
        const { context, page } = await open(browser, NO_IDLE);
        const ms = await page.evaluate(async (c) => {
          const t0 = performance.now();
          const url = URL.createObjectURL(new Blob([c], { type: "text/javascript" }));
          await import(url);
          return performance.now() - t0;
        }, code);
        if (keep) rows[name].plain.push(ms);
        await context.close();
      }
      // Libraries after warming: the pointer enters the control, the click follows.
      for (const name of ["pdf", "xlsx"]) {
        const { context, page } = await open(browser, NO_IDLE);
        await hoverWarm(page, name);
        const wait = await page.evaluate(
          ([mark, delay]) =>
            new Promise((done) =>
              setTimeout(() => {
                const t0 = performance.now();
                const ready = () => (performance.getEntriesByName(mark).length ? done(performance.now() - t0) : setTimeout(ready, 1));
                ready();
              }, delay),
            ),
          ["valdoranta:loaded:" + name, HOVER_TO_CLICK_MS],
        );
        if (keep) rows[name].warm.push(wait);
        await context.close();
      }
      // Screens: "Ventas" clicked before they loaded, and clicked once they are there.
      {
        const { context, page } = await open(browser, NO_IDLE);
        const ms = await navigate(page, "Ventas", "sales-screen");
        if (keep) {
          screens.cold.push(ms);
          screens.task.push(await longestWhileLoading(page, "screens"));
        }
        await context.close();
      }
      {
        const { context, page } = await open(browser);
        await loaded(page, "screens");
        if (keep) screens.startTask.push(await longestAtStart(page));
        const ms = await navigate(page, "Ventas", "sales-screen");
        if (keep) screens.warm.push(ms);
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  const ms = (v) => `${median(v).toFixed(0).padStart(5)} ms`;
  const task = (v) => (median(v) > 0 ? `${median(v).toFixed(0).padStart(5)} ms` : "  < 50 ms");
  console.log(`Late code, first use in the demo edition (median of ${ROUNDS}; decode + inflate + import, from the marks)`);
  for (const name of ["pdf", "xlsx"]) {
    const r = rows[name];
    console.log(`  ${name.padEnd(7)} cold ${ms(r.cold)}   plain import of the same code ${ms(r.plain)}   ratio ${(median(r.cold) / median(r.plain)).toFixed(2)}`);
    console.log(`  ${"".padEnd(7)} after warming, click ${HOVER_TO_CLICK_MS} ms after the pointer entered: waits ${ms(r.warm)}`);
  }
  console.log(`  screens "Ventas" clicked before the screens loaded ${ms(screens.cold)}   once loaded ${ms(screens.warm)}   ratio ${(median(screens.cold) / median(screens.warm)).toFixed(2)}`);
  console.log("Longest main-thread task while a piece loads (long tasks ≥ 50 ms), next to the page's own start-up");
  console.log(`  pdf ${task(rows.pdf.task)}   xlsx ${task(rows.xlsx.task)}   screens ${task(screens.task)}   start-up of the page ${task(screens.startTask)}`);
}

export default async function run() {
  sizeFigures();
  await latencyFigures();
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
