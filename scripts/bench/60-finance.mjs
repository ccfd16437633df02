// Render time of the finance section "Cobros" in Chromium: 20,000 movements over 5,000 leads
// next to an empty agency in the same run, and filtering one status next to the unfiltered
// render. The local edition is used, with its data placed in local storage before start-up.
import { chromium } from "playwright-core";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
// The screen draws this many movement rows at first (FinanceScreen.tsx).
const MOVEMENT_PAGE = 100;
const LEADS = 5_000;
const MOVEMENTS = 20_000;
const stages = ["reserva_confirmada", "pago_completado", "seguimiento", "nuevo", "tour_finalizado"];
const types = ["Pago Cliente - Adelanto", "Pago Cliente - Saldo", "Pago a Proveedor", "Pago a Guía/Equipo", "Gasto operativo"];
const statuses = ["Pagado", "Pendiente", "Pagado", "Parcial", "Anulado"];

function agency(leadCount, movementCount) {
  const leads = Array.from({ length: leadCount }, (_, i) => ({
    id: `l${i}`,
    name: `Cliente ${i}`,
    origin: "WhatsApp",
    stage: stages[i % stages.length],
    numPassengers: 2,
    value: 500 + (i % 40) * 25,
    currency: i % 3 === 0 ? "USD" : "PEN",
    interactions: [],
    createdAt: "2026-01-01T12:00:00.000Z",
  }));
  // Kept small: the whole agency has to fit in the browser's local storage.
  const pagos = Array.from({ length: movementCount }, (_, i) => {
    const currency = i % 4 === 0 ? "USD" : "PEN";
    return {
      id: `m${i}`,
      date: `2026-${String(1 + (i % 12)).padStart(2, "0")}-${String(1 + (i % 28)).padStart(2, "0")}`,
      type: types[i % types.length],
      concept: `Movimiento ${i}`,
      amount: 20 + (i % 30) * 5,
      currency,
      method: "Efectivo",
      status: statuses[(i >> 1) % statuses.length],
      leadId: `l${i % leadCount}`,
      ...(i % 3 === 0 ? { receipt: `R${i}` } : {}),
    };
  });
  return { leads, passengers: [], salidas: [], pagos, tours: [] };
}

async function measure(browser, leadCount, movementCount) {
  const { context, page, nav } = await signedInPage(browser, page_, agency(leadCount, movementCount));
  const render = [];
  const filter = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Mi día").click();
    const expected = Math.min(movementCount, MOVEMENT_PAGE);
    render.push(
      await timedUntil(page, () => nav("Cobros").click(), (n) => document.querySelector('[data-testid="finance-screen"]') && document.querySelectorAll("[data-movement-row]").length === n, expected),
    );
    if (movementCount > 0) {
      const status = page.getByLabel("Estado", { exact: true });
      filter.push(
        await timedUntil(
          page,
          () => status.selectOption("Pendiente"),
          () => {
            const list = document.querySelectorAll("[data-movement-row]");
            return list.length > 0 && Array.from(list).every((r) => r.getAttribute("data-status") === "Pendiente");
          },
        ),
      );
      await status.selectOption("");
      await page.waitForFunction(() => Array.from(document.querySelectorAll("[data-movement-row]")).some((r) => r.getAttribute("data-status") !== "Pendiente"));
    }
  }
  await context.close();
  return { render: median(render), filter: filter.length ? median(filter) : 0 };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    const empty = await measure(browser, 0, 0);
    const full = await measure(browser, LEADS, MOVEMENTS);
    console.log(`Finance section "Cobros", Chromium, median of ${ROUNDS} (ms, press to painted frame)`);
    const row = (label, ms, base, of) => console.log(`  ${label.padEnd(52)}${ms.toFixed(0).padStart(8)}${base ? `   ×${(ms / base).toFixed(2)} of ${of}` : ""}`);
    row("Cobros, empty agency", empty.render);
    row(`Cobros, ${MOVEMENTS} movements over ${LEADS} leads`, full.render, empty.render, "empty");
    row(`  filtering one status ("Pendiente")`, full.filter, full.render, "unfiltered render");
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
