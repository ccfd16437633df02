// Render time of the trip file's "Plan" tab in Chromium: a lead with 30 quote versions (the
// latest shown, the version selector with 30 entries) and the editor opened on a copy of it,
// next to a lead with no version (which opens straight in the editor) in the same run and
// the same agency. The local edition is used, its data placed in local storage before start-up.
import { chromium } from "playwright-core";
import { randomUUID } from "node:crypto";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);
const VERSIONS = 30;
const ITEMS = 8;

function version(v) {
  return {
    title: `Cusco y Valle Sagrado · propuesta ${v + 1}`,
    start: "2027-05-10",
    valid: "2027-04-30",
    people: 2 + (v % 5),
    currency: "PEN",
    items: Array.from({ length: ITEMS }, (_, i) => ({
      kind: ["Tour", "Hotel", "Vuelo", "Paquete"][i % 4],
      time: i % 2 ? "09:00" : "",
      title: `Servicio ${i + 1} de la propuesta ${v + 1}`,
      detail: "Recojo en el hotel, visita guiada y retorno por la tarde.",
      day: 1 + Math.floor(i / 2),
      until: 1 + Math.floor(i / 2),
      price: 15_000 + 1_000 * i,
      perPerson: i % 3 !== 0,
    })),
    includes: "Alojamiento, desayunos y traslados.",
    excludes: "Vuelos internacionales.",
    terms: "Sujeto a disponibilidad al confirmar.",
  };
}

function lead(id, name, quotes) {
  return {
    id,
    name,
    email: `${id}@correo.pe`,
    origin: "Web",
    stage: "nuevo",
    tourId: "t1",
    travelDate: "2027-05-10",
    numPassengers: 2,
    value: quotes.length ? 900 : 0,
    currency: "PEN",
    preferredLanguage: "Español",
    dietaryRestrictions: [],
    tags: [],
    interactions: [],
    createdAt: "2026-06-01T12:00:00.000Z",
    ...(quotes.length ? { trip: { quotes, notices: [] } } : {}),
  };
}

const VERSIONED = randomUUID();
const EMPTY = randomUUID();
const data = ({
  leads: [lead(VERSIONED, "Cliente con versiones", Array.from({ length: VERSIONS }, (_, v) => version(v))), lead(EMPTY, "Cliente sin plan", [])],
  passengers: [],
  salidas: [],
  pagos: [],
  tours: [
    { id: "t1", name: "Valle Sagrado", durationDays: 2, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "t2", name: "Machu Picchu", durationDays: 1, type: "Cultural", pricePEN: 710, priceUSD: 190, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
  ],
});

const timed = timedUntil;

const planShown = ([versions, items]) =>
  document.querySelector('[data-testid="quote-preview"]') &&
  document.querySelectorAll("#quote-version option").length === versions &&
  document.querySelectorAll('[data-testid="quote-preview"] li').length === items;
const editorShown = (items) => document.querySelectorAll('[data-testid="quote-item"]').length === items;

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    const { context, page } = await signedInPage(browser, page_, data);
    await page.locator("nav").getByRole("button", { name: "Expedientes", exact: true }).click();
    await page.getByTestId("trip-file-list").waitFor();
    const back = () => page.getByTestId("trip-file").getByRole("button", { name: "Expedientes", exact: true }).click();
    const row = (id) => () => page.locator(`[data-trip-row="${id}"]`).click();

    const empty = [];
    const versioned = [];
    const newVersion = [];
    for (let round = 0; round < ROUNDS; round++) {
      empty.push(await timed(page, row(EMPTY), editorShown, 1));
      await page.getByRole("button", { name: "Cancelar" }).click();
      await page.getByTestId("trip-file-list").waitFor();
      versioned.push(await timed(page, row(VERSIONED), planShown, [VERSIONS, ITEMS]));
      newVersion.push(await timed(page, () => page.getByRole("button", { name: "Crear nueva versión" }).click(), editorShown, ITEMS));
      await page.getByRole("button", { name: "Cancelar" }).click();
      await back();
      await page.getByTestId("trip-file-list").waitFor();
    }
    await context.close();

    const base = median(empty);
    console.log(`Trip file "Plan" tab render, Chromium, median of ${ROUNDS} (ms, press to painted frame; ratio to the lead without versions)`);
    const line = (label, ms) => console.log(`  ${label.padEnd(56)}${ms.toFixed(0).padStart(8)}${(ms / base).toFixed(2).padStart(8)}×`);
    line("lead without versions (opens in the editor)", base);
    line(`lead with ${VERSIONS} versions (latest shown, ${ITEMS} lines each)`, median(versioned));
    line(`"Crear nueva versión" on it (editor, ${ITEMS} lines)`, median(newVersion));
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
