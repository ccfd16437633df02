// Render time of "Mi día" (with its metrics block open), "Gerencia" and "Reportes" in Chromium
// with 5,000 leads, 2,000 departures and 20,000 money movements, next to the empty agency in the
// same run. These screens recompute every list on each display, so the ratio shows whether a
// list is computed once per display or once per row.
import { chromium } from "playwright-core";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const stages = ["nuevo", "cotizacion_enviada", "seguimiento", "reserva_confirmada", "pago_completado", "tour_finalizado", "perdido"];
const origins = ["Meta Ads", "TikTok", "WhatsApp", "Web", "Referido", "Oficina", "Otro"];
const types = ["Pago Cliente - Adelanto", "Pago Cliente - Saldo", "Pago a Proveedor", "Pago a Guía/Equipo", "Gasto operativo"];
const statuses = ["Pagado", "Pendiente", "Pagado", "Parcial"];
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);

const day = (n) => new Date(Date.UTC(2026, 11, 1) + n * 86_400_000).toISOString().slice(0, 10);

// Short ids and only the stored fields the screens read, so that the whole agency fits in the
// browser's local storage (about five million characters); normalisation fills in the rest.
export function agency(leadCount, departureCount, movementCount) {
  const leads = Array.from({ length: leadCount }, (_, i) => ({
    id: `l${i}`,
    name: `C${i + 1}`,
    origin: origins[i % origins.length],
    stage: stages[i % stages.length],
    tourId: "t1",
    travelDate: day(i % 120),
    ...(i % 3 === 0 ? { nextFollowUp: day(i % 30) } : {}),
    numPassengers: 1 + (i % 6),
    value: 300 + (i % 40) * 25,
    currency: i % 4 === 0 ? "USD" : "PEN",
    assignedTo: `V${i % 12}`,
    ...(departureCount ? { salidaId: `s${i % departureCount}` } : {}),
    ...(i % 9 === 0 ? { tags: [`camp:c${i % 20}`] } : {}),
    createdAt: day(i % 200),
  }));
  const salidas = Array.from({ length: departureCount }, (_, i) => ({
    id: `s${i}`,
    code: `P${i}`,
    tourId: "t1",
    departureDate: day(i % 150),
    status: i % 10 === 0 ? "Cancelada" : "Confirmada",
  }));
  const pagos = Array.from({ length: movementCount }, (_, i) => ({
    id: `m${i}`,
    date: day(i % 90),
    ...(i % 5 >= 2 ? { dueDate: day(i % 40) } : {}),
    type: types[i % types.length],
    amount: 50 + (i % 30) * 10,
    currency: i % 3 === 0 ? "USD" : "PEN",
    status: statuses[i % statuses.length],
    ...(leadCount ? { leadId: `l${(i * 7) % leadCount}` } : {}),
    ...(departureCount ? { salidaId: `s${i % departureCount}` } : {}),
  }));
  const tours = [{ id: "t1", name: "Valle Sagrado", durationDays: 1, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true }];
  return { leads, salidas, pagos, tours, passengers: [], servicios: [] };
}

const present = (s) => document.querySelector(s) !== null;

async function measure(browser, snapshot) {
  const { context, page, nav } = await signedInPage(browser, page_, snapshot);
  // A planted agency too large for the storage would silently leave the copy empty.
  const counted = await page.evaluate(() => JSON.parse(localStorage.getItem("valdoranta-crm-data.json") ?? "{}").leads?.length ?? 0);
  if (counted !== snapshot.leads.length) throw new Error(`the planted agency did not fit in local storage (${counted} of ${snapshot.leads.length} leads)`);
  const times = { home: [], activity: [], management: [], reports: [] };
  let hasSummary = false;
  let drawn = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Catálogo").click();
    await page.locator("[data-testid=section-content][data-section=catalogo]").waitFor();
    times.home.push(await timedUntil(page, () => nav("Mi día").click(), present, "[data-testid=home-screen]"));
    times.activity.push(await timedUntil(page, () => page.getByRole("button", { name: "Actividad y métricas" }).click(), present, "[data-testid=home-business]"));
    drawn = await page.evaluate(() =>
      ["departures-widget", "home-urgent", "followup-panel", "home-business"].map((id) => [id, document.querySelector(`[data-testid=${id}]`)?.querySelectorAll("*").length ?? 0]),
    );
    times.management.push(await timedUntil(page, () => nav("Gerencia").click(), present, "[data-testid=section-content][data-section=gerencia] h1"));
    hasSummary = await page.evaluate(() => document.querySelector("[data-testid=management-summary]") !== null);
    times.reports.push(await timedUntil(page, () => nav("Reportes").click(), present, "[data-testid=reports-screen]"));
  }
  await context.close();
  return { home: median(times.home), activity: median(times.activity), management: median(times.management), reports: median(times.reports), hasSummary, drawn };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    // Loaded once so that the late screens are warm in both runs alike.
    const empty = await measure(browser, agency(0, 0, 0));
    const full = await measure(browser, agency(5000, 2000, 20000));
    console.log(`Home, management and reports render, Chromium, median of ${ROUNDS} (ms, press to painted frame; ratio to the empty agency)`);
    const row = (label, a, b) => console.log(`  ${label.padEnd(46)}${a.toFixed(0).padStart(7)}${b.toFixed(0).padStart(8)}${(b / a).toFixed(2).padStart(8)}×`);
    console.log(`  ${"".padEnd(46)}${"empty".padStart(7)}${"full".padStart(8)}${"ratio".padStart(9)}`);
    row("Mi día", empty.home, full.home);
    row("Mi día, Actividad y métricas opened", empty.activity, full.activity);
    if (full.hasSummary) row("Gerencia", empty.management, full.management);
    else console.log("  Gerencia: not drawn in this copy (section without its screen)");
    row("Reportes", empty.reports, full.reports);
    console.log(`  elements drawn in the open block, full agency: ${full.drawn.map(([id, n]) => `${id} ${n}`).join(", ")}`);
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
