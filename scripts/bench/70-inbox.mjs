// The shared inbox with 10,000 messages and 5,000 leads: the section's render next to an empty
// inbox in the same run (Chromium, local edition, administrator), and one `assign` command next
// to a bare structured copy of the same snapshot (Node, the rules bundled as they are).
import { chromium } from "playwright-core";
import { randomUUID } from "node:crypto";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { median, signedInPage, timedUntil } from "./lib/signedIn.mjs";
import { bundleSource } from "./lib/sourceModule.mjs";

const top = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(top, "dist/payload/CRM-local.html")).href;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const COMMAND_ROUNDS = Number(process.env.BENCH_COMMAND_ROUNDS ?? 30);
const LEADS = 5000;
const CHATS = 10000;
const origins = ["Meta Ads", "TikTok", "WhatsApp", "Web", "Referido", "Oficina", "Otro"];

const limaDay = (ms) => new Date(ms - 5 * 3_600_000).toISOString().slice(0, 10);

function snapshot(leads, chats) {
  const today = Date.now();
  const list = Array.from({ length: leads }, (_, i) => ({
    id: randomUUID(),
    name: `Cliente de prueba ${i + 1}`,
    phone: `+51 9${String(10000000 + i).slice(-8)}`,
    origin: origins[i % origins.length],
    stage: "nuevo",
    tourId: "t1",
    numPassengers: 2,
    value: 500,
    currency: "PEN",
    preferredLanguage: "Español",
    assignedTo: i % 3 === 0 ? "" : "u1",
    dietaryRestrictions: [],
    tags: [],
    interactions: [],
    createdAt: new Date(today - (i % 30) * 86_400_000).toISOString(),
  }));
  const conversations = Array.from({ length: chats }, (_, i) => {
    const linked = i % 4 !== 0 ? list[i % leads] : undefined;
    const phone = linked ? "519" + String(10000000 + (i % leads)).slice(-8) : "4477009" + String(10000 + i).slice(-5);
    const day = limaDay(today - (i % 20) * 86_400_000);
    return {
      id: `m-${i}`,
      phone,
      leadId: linked?.id ?? "",
      message: `Consulta número ${i + 1} sobre salidas a Cusco`,
      at: `${day} ${String(8 + (i % 12)).padStart(2, "0")}:${String(i % 60).padStart(2, "0")}`,
      ...(i % 5 === 0 ? { done: day, authorId: "u1", author: "Gerencia", answer: "Listo" } : {}),
    };
  });
  return {
    leads: list,
    conversations,
    passengers: [],
    salidas: [],
    pagos: [],
    tours: [{ id: "t1", name: "Valle Sagrado", durationDays: 1, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" }],
  };
}

async function renderFigures(browser, leads, chats) {
  const { context, page, nav } = await signedInPage(browser, pageUrl, snapshot(leads, chats));
  const times = [];
  for (let round = 0; round < ROUNDS; round++) {
    await nav("Mi día").click();
    times.push(await timedUntil(page, () => nav("Bandeja").click(), () => document.querySelector('[data-testid="inbox-count"]') !== null));
  }
  await context.close();
  return median(times);
}

/** The inbox rules as an ES module for Node, built from the sources. */
async function inboxRules() {
  return import(pathToFileURL(await bundleSource({ entry: "payload/crm/sales/index.ts", name: "inbox-rules", forNode: true })).href);
}

function perCall(fn) {
  for (let i = 0; i < 3; i++) fn(i);
  const times = [];
  for (let i = 0; i < COMMAND_ROUNDS; i++) {
    const t0 = performance.now();
    fn(i);
    times.push(performance.now() - t0);
  }
  return median(times);
}

async function commandFigures() {
  const rules = await inboxRules();
  // The snapshot as it is held in memory after loading: every collection present.
  const s = { ...snapshot(LEADS, CHATS), targets: {}, allotments: [], servicios: [], notifications: [], custom_fields: [], teamUsers: [], commissionPct: 10, campaignSpend: {} };
  const team = [
    { id: "u1", name: "Gerencia", sales: false, active: true },
    { id: "v1", name: "Vera", sales: true, active: true },
  ];
  const account = { id: "u1", name: "Gerencia" };
  const lead = s.leads[LEADS - 1];
  const board = rules.buildInboxBoard(s, s.leads, "admin", team, false);
  // Every round applies the same assignment to the same snapshot: the last lead, now the
  // administrator's, goes to the seller.
  const command = () => ({ kind: "assign", id: lead.id, owner: "v1", version: 1 });
  const clone = perCall(() => structuredClone(s));
  const assign = perCall(() => {
    const result = rules.applyInboxCommand(s, board, command(), account);
    if ("error" in result) throw new Error(result.error);
  });
  const withBoard = perCall(() => {
    const result = rules.applyInboxCommand(s, rules.buildInboxBoard(s, s.leads, "admin", team, false), command(), account);
    if ("error" in result) throw new Error(result.error);
  });
  return { clone, assign, withBoard };
}

export default async function run() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", headless: true, args: ["--disable-gpu"] });
  let empty;
  let full;
  try {
    empty = await renderFigures(browser, 0, 0);
    full = await renderFigures(browser, LEADS, CHATS);
  } finally {
    await browser.close();
  }
  const { clone, assign, withBoard } = await commandFigures();
  const row = (label, value, ratio) => console.log(`  ${label.padEnd(56)}${value.toFixed(2).padStart(10)}${ratio === undefined ? "" : ("× " + ratio.toFixed(2)).padStart(10)}`);
  console.log(`Inbox, ${CHATS.toLocaleString("en")} messages and ${LEADS.toLocaleString("en")} leads`);
  console.log(`  render in Chromium, median of ${ROUNDS} (ms, press to painted frame)`);
  row("empty inbox", empty);
  row("full inbox", full, full / empty);
  console.log(`  one "assign" in Node, median of ${COMMAND_ROUNDS} (ms)`);
  row("structuredClone of the snapshot (baseline)", clone);
  row("applyInboxCommand over the built board", assign, assign / clone);
  row("buildInboxBoard + applyInboxCommand (as sendBoardCommand)", withBoard, withBoard / clone);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await run();
