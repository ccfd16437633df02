// Quote documents in Chromium (local edition): the press of "Cotización PDF" on a fresh page,
// which loads the PDF writer on first use, until the file is downloaded; and the press of
// "Itinerario PDF" for a 10-page itinerary once the writer is there. Each stands next to a bare
// document of the same writer, built in the same page, with as many text lines as the file
// the press produced (counted by pdftotext) — the cost of the layout over plain writing.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage } from "./lib/signedIn.mjs";

const top = resolve(import.meta.dirname, "../..");
const url = pathToFileURL(resolve(top, "dist/payload/CRM-local.html")).href;
const writerSource = readFileSync(createRequire(import.meta.url).resolve("jspdf/dist/jspdf.umd.min.js"), "utf8");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);

const item = (day, i) => ({
  kind: ["Tour", "Hotel", "Vuelo", "Paquete"][i % 4],
  time: i % 2 ? "08:30" : "",
  title: `Actividad ${i + 1} del día ${day}`,
  detail: "Recojo en el hotel, visita guiada con almuerzo y retorno por la tarde. ".repeat(3 + (i % 3)),
  day,
  until: day,
  price: 12_000 + 500 * i,
  perPerson: i % 3 !== 0,
});

function lead(id, name, items) {
  return {
    id, name, email: `${id.slice(0, 8)}@correo.pe`, origin: "Web", stage: "nuevo", travelDate: "2027-05-10", numPassengers: 2, value: 900, currency: "PEN",
    preferredLanguage: "Español", dietaryRestrictions: [], tags: [], interactions: [], createdAt: "2026-12-01T15:00:00.000Z",
    trip: {
      quotes: [{ title: "Cusco y Valle Sagrado", start: "2027-05-10", valid: "2027-04-30", people: 2, currency: "PEN", items, includes: "Alojamiento y traslados.", excludes: "Vuelos internacionales.", terms: "Sujeto a disponibilidad al confirmar." }],
      notices: [],
    },
  };
}

const QUOTE = "11111111-1111-4111-8111-111111111111";
const ITINERARY = "22222222-2222-4222-8222-222222222222";
const snapshot = {
  leads: [lead(QUOTE, "Cliente cotización", [item(1, 0), item(2, 1), item(3, 2)]), lead(ITINERARY, "Cliente itinerario", Array.from({ length: 56 }, (_, i) => item(1 + Math.floor(i / 2), i)))],
  passengers: [], salidas: [], pagos: [], tours: [],
};

async function openTripFile(page, nav, id) {
  await nav("Expedientes").click();
  await page.locator(`[data-trip-row="${id}"]`).click();
  await page.getByTestId("trip-file").waitFor();
  await page.mouse.move(1, 1);
}

/** Milliseconds from the press of the button until the browser has the file, and the file. */
async function pressToFile(page, name) {
  const button = page.getByRole("button", { name });
  await button.waitFor();
  const t0 = performance.now();
  const [download] = await Promise.all([page.waitForEvent("download"), button.click()]);
  const path = await download.path();
  return { ms: performance.now() - t0, path };
}

function linesAndPages(path) {
  const text = execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
  return { lines: text.split("\n").filter((l) => l.trim()).length, pages: text.split("\f").filter((p) => p.trim()).length };
}

/** Milliseconds to write `lines` lines of text into a bare A4 document of the same writer and output it. */
function bareDocument(page, lines) {
  return page.evaluate((n) => {
    const t0 = performance.now();
    const doc = new globalThis.jspdf.jsPDF({ unit: "mm", format: "a4", compress: true });
    doc.setFont("helvetica", "normal");
    doc.setFontSize(10);
    for (let i = 0, y = 20; i < n; i += 1, y += 5) {
      if (y > 280) {
        doc.addPage();
        y = 20;
      }
      doc.text(`Línea ${i + 1} · recojo en el hotel, visita guiada y retorno`, 15, y);
    }
    doc.output("arraybuffer");
    return performance.now() - t0;
  }, lines);
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--disable-gpu"] });
  const first = [];
  const firstBare = [];
  const itinerary = [];
  const itineraryBare = [];
  let quoteShape = null;
  let itineraryShape = null;
  try {
    for (let round = 0; round < ROUNDS; round += 1) {
      const { context, page, nav } = await signedInPage(browser, url, snapshot);
      await openTripFile(page, nav, QUOTE);
      const quote = await pressToFile(page, "Cotización PDF");
      quoteShape ??= linesAndPages(quote.path);
      await page.evaluate(writerSource);
      first.push(quote.ms);
      firstBare.push(await bareDocument(page, quoteShape.lines));

      await openTripFile(page, nav, ITINERARY);
      const long = await pressToFile(page, "Itinerario PDF");
      itineraryShape ??= linesAndPages(long.path);
      itinerary.push(long.ms);
      itineraryBare.push(await bareDocument(page, itineraryShape.lines));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  const row = (label, ms, bare) => console.log(`  ${label.padEnd(46)} ${median(ms).toFixed(0).padStart(6)} ms   bare writer ${median(bare).toFixed(1).padStart(6)} ms   ×${(median(ms) / median(bare)).toFixed(1)}`);
  console.log(`Quote documents (local edition, median of ${ROUNDS} fresh pages)`);
  row(`first "Cotización PDF", press → file (${quoteShape.lines} lines)`, first, firstBare);
  row(`itinerary of ${itineraryShape.pages} pages, press → file (${itineraryShape.lines} lines)`, itinerary, itineraryBare);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await run();
