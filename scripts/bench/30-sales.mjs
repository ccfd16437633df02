// Render time of the sales section in Chromium: the pipeline board and the lead list with
// 2,000 leads, next to an empty board in the same run. The local edition is used, with its
// data placed in local storage before start-up, the way a copy in use keeps it.
import { chromium } from "playwright-core";
import { randomUUID } from "node:crypto";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";

const page_ = pathToFileURL(resolve(import.meta.dirname, "../../dist/payload/CRM-local.html")).href;
const stages = ["nuevo", "cotizacion_enviada", "seguimiento", "reserva_confirmada", "pago_completado", "tour_finalizado", "perdido"];
const origins = ["Meta Ads", "TikTok", "WhatsApp", "Web", "Referido", "Oficina", "Otro"];
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
// The screens draw this many cards per board column and list at first (PipelineBoard.tsx,
// SalesScreen.tsx); the rest follow on "Mostrar … más".
const BOARD_PAGE = 20;
const LIST_PAGE = 50;
const cardsOnBoard = (n) => stages.reduce((sum, _, k) => sum + Math.min(BOARD_PAGE, Math.floor(n / 7) + (k < n % 7 ? 1 : 0)), 0);

function leads(n) {
  return Array.from({ length: n }, (_, i) => ({
    id: randomUUID(),
    name: `Cliente de prueba ${i + 1}`,
    phone: i % 3 === 0 ? "" : `+51 9${String(10000000 + i).slice(-8)}`,
    email: i % 2 === 0 ? `cliente${i}@correo.pe` : "",
    origin: origins[i % origins.length],
    stage: stages[i % stages.length],
    tourId: "t1",
    travelDate: `2027-0${1 + (i % 9)}-1${i % 10}`,
    numPassengers: 1 + (i % 6),
    value: 300 + (i % 40) * 25,
    currency: i % 4 === 0 ? "USD" : "PEN",
    preferredLanguage: i % 5 === 0 ? "Inglés" : "Español",
    dietaryRestrictions: [],
    tags: i % 7 === 0 ? ["VIP", "Familia"] : [],
    interactions: [],
    createdAt: new Date(Date.UTC(2026, 0, 1) + i * 3_600_000).toISOString(),
  }));
}

function snapshot(n) {
  return {
    leads: leads(n),
    passengers: [],
    salidas: [],
    pagos: [],
    tours: [{ id: "t1", name: "Valle Sagrado", durationDays: 1, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" }],
  };
}

/** Milliseconds from the press until `count` elements match on the sales screen and the next frame is painted. */
const timed = (page, press, selector, count) =>
  timedUntil(
    page,
    press,
    ([s, n]) => document.querySelectorAll(s).length === n && document.querySelector('[data-testid="sales-screen"]'),
    [selector, count],
  );

async function measure(browser, n) {
  const { context, page, nav } = await signedInPage(browser, page_, snapshot(n));
  const board = [];
  const list = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Mi día").click();
    board.push(await timed(page, () => nav("Ventas").click(), "[data-lead-card]", cardsOnBoard(n)));
    if (n > 0) {
      list.push(await timed(page, () => page.locator("[data-testid=view-switch]").click(), "[data-lead-row]", Math.min(n, LIST_PAGE)));
      await page.locator("[data-testid=view-switch]").click();
    }
  }
  await context.close();
  return { board: median(board), list: list.length ? median(list) : undefined };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  try {
    const empty = await measure(browser, 0);
    const full = await measure(browser, 2000);
    console.log(`Sales section render, Chromium, median of ${ROUNDS} (ms, press to painted frame)`);
    const row = (label, ms) => console.log(`  ${label.padEnd(44)}${ms.toFixed(0).padStart(8)}`);
    row("board, empty agency", empty.board);
    row(`board, 2,000 leads (${BOARD_PAGE} cards per column)`, full.board);
    row(`list, 2,000 leads (first ${LIST_PAGE} cards)`, full.list);
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
