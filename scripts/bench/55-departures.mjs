// Render time of the departures section in Chromium: the widget and the departure list with
// 2,000 departures and 12,000 passengers, next to an empty section in the same run, and one
// capacity toggle over the same list. The local edition is used, with its data placed in
// local storage before start-up, the way a copy in use keeps it.
import { chromium } from "playwright-core";
import { randomUUID } from "node:crypto";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
// The screen draws this many departure cards at first (DeparturesScreen.tsx); the rest follow
// on "Mostrar … más".
const DEPARTURES_PAGE = 40;
const DEPARTURES = 2000;
const statuses = ["Planificada", "Confirmada", "En curso", "Completada", "Cancelada"];
const day = (n) => new Date(Date.now() + n * 86_400_000).toISOString().slice(0, 10);

function agency(n) {
  const tours = Array.from({ length: 20 }, (_, i) => ({
    id: `t${i}`,
    name: `Programa ${i + 1}`,
    durationDays: 1 + (i % 4),
    type: "Cultural",
    pricePEN: 300,
    priceUSD: 90,
    costBase: 40,
    active: true,
    createdAt: "2026-01-01T00:00:00.000Z",
  }));
  const salidas = Array.from({ length: n }, (_, i) => ({
    id: randomUUID(),
    code: `PRG-${day(i % 120).replace(/-/g, "")}-G${1 + (i % 3)}`,
    tourId: `t${i % 20}`,
    departureDate: day((i % 120) - 20),
    returnDate: day((i % 120) - 18),
    type: "Salida programada",
    status: statuses[i % statuses.length],
    guide: `Guía ${i % 30}`,
    transport: `Bus ${i % 12}`,
    pickupHotel: i % 4 === 0 ? "" : `Hotel ${i % 25}`,
    train_provider: "Tren Andino",
    capacity: i % 9 === 0 ? 0 : 8 + (i % 10),
    checklist: { pasaportes: i % 2 === 0, guia_confirmado: i % 3 === 0 },
    notes: i % 5 === 0 ? "Grupo con necesidades especiales de horario" : "",
    createdAt: new Date(Date.UTC(2026, 0, 1) + i * 3_600_000).toISOString(),
  }));
  const passengers = salidas.flatMap((s, i) =>
    Array.from({ length: i % 13 }, (_, k) => ({ id: randomUUID(), name: `Pasajero ${i}-${k}`, nationality: "Perú", salidaId: s.id, createdAt: s.createdAt })),
  );
  return { leads: [], passengers, salidas, pagos: [], tours };
}

/** Milliseconds from the press until the section shows `count` cards (or its empty line) and the next frame is painted. */
const timed = (page, press, count) =>
  timedUntil(
    page,
    press,
    (n) =>
      document.querySelector('[data-testid="departures-widget"]') &&
      (n === 0 ? document.querySelector('[data-testid="departures-empty"]') : document.querySelectorAll("[data-departure-card]").length === n),
    count,
  );

async function measure(browser, n) {
  const snapshot = agency(n);
  const { context, page, nav } = await signedInPage(browser, page_, snapshot);
  const section = [];
  const toggle = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Mi día").click();
    section.push(await timed(page, () => nav("Salidas").click(), Math.min(n, DEPARTURES_PAGE)));
    const full = page.getByTestId("departures-filters").getByRole("button", { name: "Llenas", exact: true });
    toggle.push(
      await timedUntil(
        page,
        () => full.click(),
        () => document.querySelector('[data-testid="departures-filters"] [aria-pressed="true"]'),
      ),
    );
    await full.click();
  }
  await context.close();
  return { section: median(section), toggle: median(toggle), passengers: snapshot.passengers.length };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    const empty = await measure(browser, 0);
    const full = await measure(browser, DEPARTURES);
    console.log(`Departures section render, Chromium, median of ${ROUNDS} (ms, press to painted frame)`);
    const row = (label, ms, base) => console.log(`  ${label.padEnd(58)}${ms.toFixed(0).padStart(8)}${base ? `   ×${(ms / base).toFixed(2)} of empty` : ""}`);
    row("departures section, no departures", empty.section);
    row(`departures section, ${DEPARTURES} departures, ${full.passengers} pax (first ${DEPARTURES_PAGE})`, full.section, empty.section);
    row('"Llenas" toggle, no departures', empty.toggle);
    row(`"Llenas" toggle, ${DEPARTURES} departures`, full.toggle, empty.toggle);
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
