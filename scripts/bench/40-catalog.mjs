// Render time of the catalog section in Chromium: the program list with 500 programs next to
// an empty catalog in the same run. The local edition is used, with its data placed in local
// storage before start-up, the way a copy in use keeps it.
import { chromium } from "playwright-core";
import { randomUUID } from "node:crypto";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
// The screen draws this many program cards at first (CatalogScreen.tsx); the rest follow on
// "Mostrar … más".
const CATALOG_PAGE = 48;
const PROGRAMS = 500;
const types = ["Cultural", "Aventura", "Naturaleza", "Luxury", "Clásico"];

function programs(n) {
  return Array.from({ length: n }, (_, i) => {
    const days = 1 + (i % 8);
    return {
      id: randomUUID(),
      name: `Programa de prueba ${i + 1} · ${["Cusco", "Arequipa", "Puno", "Iquitos", "Paracas"][i % 5]}`,
      durationDays: days,
      type: types[i % types.length],
      pricePEN: 300 + (i % 50) * 20,
      priceUSD: i % 3 === 0 ? 0 : 90 + (i % 40) * 5,
      costBase: 60,
      description: `Recorrido ${i + 1} con guía local, traslados y tiempo libre para conocer la ciudad y sus alrededores con calma.`,
      itineraryES: Array.from({ length: days }, (_, d) => `Día ${d + 1}: Actividad ${d + 1} del programa ${i + 1}`).join("\n"),
      includes: "Traslados y guía",
      excludes: "Vuelos",
      active: i % 10 !== 0,
      published: i % 4 === 0,
      version: 1 + (i % 3),
      createdAt: new Date(Date.UTC(2026, 0, 1) + i * 3_600_000).toISOString(),
    };
  });
}

const snapshot = (n) => ({ leads: [], passengers: [], salidas: [], pagos: [], tours: programs(n) });

/** Milliseconds from the press until `count` cards are drawn in the catalog and the next frame is painted. */
const timed = (page, press, count) =>
  timedUntil(page, press, (n) => document.querySelector('[data-testid="catalog-screen"]') && document.querySelectorAll("[data-program-card]").length === n, count);

async function measure(browser, n) {
  const { context, page, nav } = await signedInPage(browser, page_, snapshot(n));
  const list = [];
  const editor = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Mi día").click();
    list.push(await timed(page, () => nav("Catálogo").click(), Math.min(n, CATALOG_PAGE)));
    // The editor lists every active program for combining.
    const t0 = performance.now();
    await page.getByRole("button", { name: "Crear programa" }).click();
    await page.getByTestId("program-editor").waitFor();
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    editor.push(performance.now() - t0);
    page.once("dialog", (d) => void d.accept());
    await page.getByTestId("program-editor").getByRole("button", { name: "Catálogo", exact: true }).click();
    await page.getByTestId("program-editor").waitFor({ state: "detached" });
  }
  await context.close();
  return { list: median(list), editor: median(editor) };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    const empty = await measure(browser, 0);
    const full = await measure(browser, PROGRAMS);
    console.log(`Catalog section render, Chromium, median of ${ROUNDS} (ms, press to painted frame)`);
    const row = (label, ms, base) => console.log(`  ${label.padEnd(44)}${ms.toFixed(0).padStart(8)}${base ? `   ×${(ms / base).toFixed(2)} of empty` : ""}`);
    row("catalog list, no programs", empty.list);
    row(`catalog list, ${PROGRAMS} programs (first ${CATALOG_PAGE} cards)`, full.list, empty.list);
    row("program editor, no programs", empty.editor);
    row(`program editor, ${PROGRAMS} programs`, full.editor, empty.editor);
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
