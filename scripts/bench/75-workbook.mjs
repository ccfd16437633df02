// Workbook exchange at agency scale: 5,000 leads, 5,000 passengers and 20,000 movements.
// Import (read in the worker + conversion) and the five-sheet export, each next to the bare
// spreadsheet library reading / writing the same rows in the same page, and the longest
// main-thread task while the import runs (the page must keep answering), next to the same
// conversion done in one go in the same page and to opening "Ventas" with the imported leads.
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";
import { bundleSource } from "./lib/sourceModule.mjs";

const top = resolve(import.meta.dirname, "../..");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function sheets() {
  const stages = ["Nuevo Lead", "Seguimiento", "Reserva Confirmada", "Pago Completado"];
  const leads = [["Nombre", "Email", "Teléfono", "Origen", "Etapa", "Fecha viaje", "Pasajeros", "Valor", "Moneda", "Notas"]];
  for (let i = 0; i < 5000; i += 1) leads.push([`Cliente ${i}`, `c${i}@example.pe`, `+51 9${String(i).padStart(8, "0")}`, i % 3 ? "Web" : "Instagram", stages[i % 4], "2026-05-01", 1 + (i % 6), 100 + i, i % 2 ? "USD" : "PEN", "Nota de prueba"]);
  const pax = [["Nombre", "Nacionalidad", "Pasaporte", "Idioma", "Notas médicas", "ID Lead"]];
  for (let i = 0; i < 5000; i += 1) pax.push([`Pasajero ${i}`, "Perú", `P${i}`, "Español", "", i]);
  const pagos = [["Fecha", "Tipo", "Concepto", "Monto", "Moneda", "Estado", "Cliente"]];
  for (let i = 0; i < 20000; i += 1) pagos.push(["2026-02-01", i % 5 ? "Pago Cliente - Adelanto" : "Pago a Proveedor", `Movimiento ${i}`, 10 + (i % 900), i % 2 ? "USD" : "PEN", ["Pendiente", "Pagado", "Parcial"][i % 3], `Cliente ${i % 5000}`]);
  const tours = [["Tour", "Días", "Tipo", "Precio USD", "Precio PEN", "Activo"], ["Cusco Clásico", 4, "Cultural", 400, 1500, "Sí"]];
  return { "Leads (Ventas)": leads, Pasajeros: pax, Salidas: [["Código", "Fecha salida", "Estado", "Guía", "Capacidad"], ["OP-001", "2026-05-01", "Confirmada", "Rosa", 16]], Pagos: pagos, Tours: tours };
}

/** The workbook conversion as a browser module built from the sources, so that the bench can
 * run it in one go in the page (what the import did before it ran in slices). */
async function conversionModule() {
  const file = await bundleSource({ entry: "payload/crm/operations/workbookImport.ts", name: "workbook-import" });
  return readFileSync(file, "utf8") + "\nglobalThis.__workbookImport = { sheetsToSnapshot, sheetsToSnapshotInSlices };\n";
}

/** Starts recording the longest main-thread task (the browser reports tasks of 50 ms and more). */
const watchLongTasks = (page) =>
  page.evaluate(() => {
    window.__longest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longest = Math.max(window.__longest, e.duration);
    }).observe({ type: "longtask" });
  });
/** Long tasks are reported a moment after they end: let the reports of earlier work arrive. */
const settle = (page) => page.evaluate(() => new Promise((r) => setTimeout(r, 250)));
const resetLongest = async (page) => {
  await settle(page);
  await page.evaluate(() => (window.__longest = 0));
};
/** The longest task since the reset, once the tasks still running have been reported. */
const longestSoFar = async (page) => {
  await settle(page);
  return page.evaluate(() => window.__longest);
};

export default async function run() {
  const XLSX = createRequire(import.meta.url)(resolve(top, "node_modules/xlsx-js-style"));
  const data = sheets();
  const tables = Object.entries(data).map(([name, rows]) => ({ name, rows }));
  const book = XLSX.utils.book_new();
  for (const [name, rows] of Object.entries(data)) XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), name);
  const path = join(mkdtempSync(join(tmpdir(), "valdoranta-bench-")), "agencia.xlsx");
  writeFileSync(path, XLSX.write(book, { type: "buffer", bookType: "xlsx" }));
  const bytes = readFileSync(path);
  const conversion = await conversionModule();

  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true });
  const imports = [];
  const bareReads = [];
  const exports = [];
  const bareWrites = [];
  const longest = [];
  const oneGo = [];
  const sliced = [];
  const ventas = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(pathToFileURL(resolve(top, "dist/payload/Ver-demo.html")).href);
    await page.getByTestId("identity-button").waitFor();
    await watchLongTasks(page);
    // Bare library in the page: read the same file, rows of every sheet.
    bareReads.push(
      await page.evaluate(async (b) => {
        const x = await globalThis.valdorantaLateCode.load("xlsx");
        const t0 = performance.now();
        const wb = x.read(new Uint8Array(b), { type: "array" });
        for (const n of wb.SheetNames) x.utils.sheet_to_json(wb.Sheets[n], { header: 1, raw: true, defval: "" });
        return performance.now() - t0;
      }, [...bytes]),
    );
    // The same rows converted in the page, in one go (one task) and in slices (longest task).
    await page.addScriptTag({ type: "module", content: conversion });
    await page.waitForFunction(() => globalThis.__workbookImport !== undefined);
    await page.evaluate((t) => (window.__tables = t), tables);
    oneGo.push(
      await page.evaluate(() => {
        const t0 = performance.now();
        globalThis.__workbookImport.sheetsToSnapshot(window.__tables);
        return performance.now() - t0;
      }),
    );
    await resetLongest(page);
    await page.evaluate(async () => {
      await globalThis.__workbookImport.sheetsToSnapshotInSlices(window.__tables);
    });
    sliced.push(await longestSoFar(page));
    await page.evaluate(() => delete window.__tables);

    await page.locator("nav").getByRole("button", { name: "Ajustes", exact: true }).click();
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Seleccionar Excel e importar" }).click();
    await (await chooser).setFiles({ name: "agencia.xlsx", mimeType: "application/octet-stream", buffer: bytes });
    await page.getByRole("button", { name: "Sí, importar" }).waitFor();
    await resetLongest(page);
    const t0 = Date.now();
    await page.getByRole("button", { name: "Sí, importar" }).click();
    await page.locator("[data-sonner-toast]", { hasText: "Excel importado: 5000 leads, 5000 pasajeros, 1 salidas, 20000 pagos, 1 tours" }).waitFor({ timeout: 120_000 });
    imports.push(Date.now() - t0);
    longest.push(await longestSoFar(page));
    // What drawing the screen the import lands on costs by itself.
    await page.locator("nav").getByRole("button", { name: "Ajustes", exact: true }).click();
    await page.getByRole("button", { name: "Seleccionar Excel e importar" }).waitFor();
    await resetLongest(page);
    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await page.getByTestId("sales-screen").waitFor();
    ventas.push(await longestSoFar(page));
    // Bare library in the page: write the same rows unstyled.
    bareWrites.push(
      await page.evaluate(async (d) => {
        const x = await globalThis.valdorantaLateCode.load("xlsx");
        const t0 = performance.now();
        const wb = x.utils.book_new();
        for (const [n, rows] of Object.entries(d)) x.utils.book_append_sheet(wb, x.utils.aoa_to_sheet(rows), n);
        x.write(wb, { type: "array", bookType: "xlsx", compression: true });
        return performance.now() - t0;
      }, data),
    );
    const download = page.waitForEvent("download", { timeout: 120_000 });
    const e0 = Date.now();
    await page.getByTestId("identity-button").click();
    await page.getByRole("menuitem", { name: "Exportar Excel" }).click();
    await download;
    exports.push(Date.now() - e0);
    await context.close();
  }
  await browser.close();

  const fmt = (ms) => `${ms.toFixed(0)} ms`.padStart(8);
  const task = (ms) => (ms > 0 ? fmt(ms) : "  < 50 ms");
  const base = median(oneGo);
  const ratio = (ms) => `× ${(Math.max(ms, 50) / base).toFixed(2)}`;
  console.log(`Workbook exchange, 5,000 leads + 5,000 passengers + 20,000 movements (median of ${ROUNDS})`);
  console.log(`  import (worker read + conversion + save)  ${fmt(median(imports))}   bare read in the page ${fmt(median(bareReads))}   ratio ${(median(imports) / median(bareReads)).toFixed(2)}`);
  console.log(`  five-sheet styled export (press → file)   ${fmt(median(exports))}   bare unstyled write   ${fmt(median(bareWrites))}   ratio ${(median(exports) / median(bareWrites)).toFixed(2)}`);
  console.log(`  longest main-thread task (tasks under 50 ms are not reported; ratios to the conversion in one go)`);
  console.log(`    conversion of the rows in one go (baseline)       ${fmt(base)}`);
  console.log(`    conversion of the rows in slices                  ${task(median(sliced))}   ${ratio(median(sliced))}`);
  console.log(`    whole import, "Sí, importar" → toast              ${task(median(longest))}   ${ratio(median(longest))}`);
  console.log(`    opening "Ventas" with the imported leads          ${task(median(ventas))}   ${ratio(median(ventas))}`);
  console.log(`    bare read of the file in the page                 ${fmt(median(bareReads))}   ${ratio(median(bareReads))}`);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
