// Workbook exchange at agency scale: 5,000 leads, 5,000 passengers and 20,000 movements.
// Import (read in the worker + conversion) and the five-sheet export, each next to the bare
// spreadsheet library reading / writing the same rows in the same page, and the longest
// main-thread task while the import runs (the page must keep answering).
import { readFileSync } from "node:fs";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";

const top = resolve(import.meta.dirname, "../..");
const XLSX = createRequire(import.meta.url)(resolve(top, "node_modules/xlsx-js-style"));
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

const data = sheets();
const book = XLSX.utils.book_new();
for (const [name, rows] of Object.entries(data)) XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), name);
const path = join(mkdtempSync(join(tmpdir(), "valdoranta-bench-")), "agencia.xlsx");
writeFileSync(path, XLSX.write(book, { type: "buffer", bookType: "xlsx" }));
const bytes = readFileSync(path);

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true });
const imports = [];
const bareReads = [];
const exports = [];
const bareWrites = [];
const longest = [];
for (let round = 0; round < ROUNDS; round += 1) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(pathToFileURL(resolve(top, "dist/payload/Ver-demo.html")).href);
  await page.getByTestId("identity-button").waitFor();
  await page.evaluate(() => {
    window.__longest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__longest = Math.max(window.__longest, e.duration);
    }).observe({ type: "longtask" });
  });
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
  await page.locator("nav").getByRole("button", { name: "Ajustes", exact: true }).click();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Seleccionar Excel e importar" }).click();
  await (await chooser).setFiles({ name: "agencia.xlsx", mimeType: "application/octet-stream", buffer: bytes });
  await page.getByRole("button", { name: "Sí, importar" }).waitFor();
  await page.evaluate(() => (window.__longest = 0));
  const t0 = Date.now();
  await page.getByRole("button", { name: "Sí, importar" }).click();
  await page.locator("[data-sonner-toast]", { hasText: "Excel importado: 5000 leads, 5000 pasajeros, 1 salidas, 20000 pagos, 1 tours" }).waitFor({ timeout: 120_000 });
  imports.push(Date.now() - t0);
  longest.push(await page.evaluate(() => window.__longest));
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

const fmt = (ms) => `${ms.toFixed(0)} ms`;
console.log(`Workbook exchange, 5,000 leads + 5,000 passengers + 20,000 movements (median of ${ROUNDS})`);
console.log(`  import (worker read + conversion + save)  ${fmt(median(imports)).padStart(8)}   bare read in the page ${fmt(median(bareReads)).padStart(8)}   ratio ${(median(imports) / median(bareReads)).toFixed(2)}`);
console.log(`  longest main-thread task during import    ${fmt(median(longest)).padStart(8)}   (bare read blocks the page for ${fmt(median(bareReads))})`);
console.log(`  five-sheet styled export (press → file)   ${fmt(median(exports)).padStart(8)}   bare unstyled write   ${fmt(median(bareWrites)).padStart(8)}   ratio ${(median(exports) / median(bareWrites)).toFixed(2)}`);
