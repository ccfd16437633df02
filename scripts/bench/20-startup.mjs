// CRM application: start-up of the demo edition against a minimal React page, the cost of
// one update reaching storage against a bare stringify + setItem. Sizes: 25-late-code.mjs.
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const top = resolve(import.meta.dirname, "../..");
const payload = resolve(top, "dist/payload");

const STARTUP_ROUNDS = Number(process.env.BENCH_STARTUP_ROUNDS ?? 20);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** A one-component React page built the same way as the editions (single file, inline). */
async function buildMinimalReactPage() {
  const { build } = await import("vite");
  const react = (await import("@vitejs/plugin-react")).default;
  const { viteSingleFile } = await import("vite-plugin-singlefile");
  const root = resolve(top, "build/bench/react-min");
  mkdirSync(root, { recursive: true });
  writeFileSync(
    resolve(root, "index.html"),
    '<!doctype html><html lang="es"><head><meta charset="UTF-8"><title>min</title></head><body><div id="root"></div><script type="module" src="./main.jsx"></script></body></html>',
  );
  writeFileSync(
    resolve(root, "main.jsx"),
    'import { createRoot } from "react-dom/client";\ncreateRoot(document.getElementById("root")).render(<p data-ready="">Listo</p>);\n',
  );
  await build({
    root,
    configFile: false,
    logLevel: "silent",
    plugins: [react(), viteSingleFile({ removeViteModuleLoader: true })],
    build: { outDir: resolve(root, "dist"), emptyOutDir: true, modulePreload: false },
  });
  return resolve(root, "dist/index.html");
}

async function startupFigures() {
  const { chromium } = await import("playwright-core");
  const minimal = await buildMinimalReactPage();
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium", args: ["--disable-gpu"] });
  // Measured inside the page, from navigation start: the first moment the element exists in
  // the document, and the frame after it (style, layout and paint of that first screen done).
  // The page reports through a binding: waiting for it by polling would evaluate the test
  // driver's own script in the page (about 300 KB, 15–20 ms here) inside the measured window
  // whenever the page's load event comes before its first frame.
  async function once(file, selector) {
    const context = await browser.newContext();
    let report;
    const measured = new Promise((resolve) => (report = resolve));
    await context.exposeBinding("__startupMeasured", (_, ready, shown) => report({ ready, shown }));
    await context.addInitScript((sel) => {
      new MutationObserver((_, observer) => {
        if (!document.querySelector(sel)) return;
        observer.disconnect();
        const ready = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => globalThis.__startupMeasured(ready, performance.now());
          channel.port2.postMessage(null);
        });
      }).observe(document, { subtree: true, childList: true });
    }, selector);
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href, { waitUntil: "commit" });
    const { ready, shown } = await measured;
    await context.close();
    return { ready, shown };
  }
  const pages = [
    ["minimal", minimal, "[data-ready]"],
    ["demo", resolve(payload, "Ver-demo.html"), '[data-testid="identity-button"]'],
    // The local edition's first screen on a new copy: the create-access page.
    ["local", resolve(payload, "CRM-local.html"), "form button[type=submit]"],
  ];
  const runs = Object.fromEntries(pages.map(([name]) => [name, { inserted: [], painted: [] }]));
  // The pages take turns, so that the machine's load at any moment weighs on all of them
  // alike; the first round warms the browser process and is left out.
  for (let i = 0; i <= STARTUP_ROUNDS; i++) {
    for (const [name, file, selector] of pages) {
      const { ready, shown } = await once(file, selector);
      if (i === 0) continue;
      runs[name].inserted.push(ready);
      runs[name].painted.push(shown);
    }
  }
  await browser.close();
  const m = (name, what) => median(runs[name][what]);
  const row = (label, what) =>
    `  ${label.padEnd(22)} ${m("minimal", what).toFixed(1).padStart(8)} ms ${m("demo", what).toFixed(1).padStart(8)} ms ${(m("demo", what) / m("minimal", what)).toFixed(2).padStart(8)}` +
    ` ${m("local", what).toFixed(1).padStart(8)} ms ${(m("local", what) / m("minimal", what)).toFixed(2).padStart(8)}`;
  console.log(`CRM start-up (median of ${STARTUP_ROUNDS}, pages in turn, from navigation start, in-page clock; goal ratio ≤ 2)`);
  console.log(`  ${"".padEnd(22)} ${"minimal".padStart(11)} ${"demo".padStart(11)} ${"ratio".padStart(8)} ${"local".padStart(11)} ${"ratio".padStart(8)}`);
  console.log(row("in the document", "inserted"));
  console.log(row("first frame drawn", "painted"));
}

async function persistenceFigures() {
  // The store module has no runtime imports; bundle it to plain JavaScript for Node.
  const { build } = await import("rolldown");
  const out = resolve(top, "build/bench/snapshotStore.mjs");
  await build({ input: resolve(top, "payload/crm/core/app/state/snapshotStore.ts"), output: { file: out, format: "esm" }, logLevel: "silent" });
  const { SnapshotStore } = await import(pathToFileURL(out).href);
  const createMemoryStorage = () => {
    const map = new Map();
    return { getItem: (k) => map.get(k) ?? null, setItem: (k, v) => void map.set(k, String(v)), removeItem: (k) => void map.delete(k) };
  };
  {
    const leads = Array.from({ length: 5000 }, (_, i) => ({
      id: `lead-${i}`,
      name: `Cliente de prueba ${i}`,
      email: `cliente${i}@correo.pe`,
      phone: `+5198765${String(i).padStart(4, "0")}`,
      origin: "WhatsApp",
      stage: "seguimiento",
      travelDate: "2026-07-15",
      numPassengers: 2,
      value: 1250 + i,
      currency: "USD",
      preferredLanguage: "Español",
      assignedTo: "v1",
      dietaryRestrictions: [],
      tags: ["camp:verano"],
      interactions: [{ id: `n-${i}`, type: "nota", date: "2026-01-02T15:00:00.000Z", notes: "Pidió cotización", createdBy: "Mateo Prueba" }],
      createdAt: "2026-01-01T12:00:00.000Z",
    }));
    const pagos = Array.from({ length: 20000 }, (_, i) => ({
      id: `pago-${i}`,
      date: "2026-02-01",
      type: "Pago Cliente - Adelanto",
      concept: "Adelanto reserva Cusco Clásico",
      amount: 300,
      currency: "USD",
      exchange_rate: 3.75,
      amount_usd: 300,
      amount_pen: 1125,
      method: "Transferencia",
      status: "Pagado",
      leadId: `lead-${i % 5000}`,
      custom_data: {},
      createdAt: "2026-02-01T12:00:00.000Z",
    }));
    const snapshot = { leads, conversations: [], targets: {}, allotments: [], servicios: [], passengers: [], salidas: [], pagos, tours: [], notifications: [], custom_fields: [], teamUsers: [], commissionPct: 5, campaignSpend: {} };
    const area = createMemoryStorage();
    const store = new SnapshotStore(snapshot, {
      writeCompact: (s) => area.setItem("valdoranta-crm-data.json", JSON.stringify(s)),
      saveIndented: async () => undefined,
      push: async () => ({ ok: false, source: "local", error: "Sync no configurado" }),
      onWriteFailed: () => undefined,
      setTimer: () => 0,
      clearTimer: () => undefined,
    });
    store.finishLoading(snapshot);
    await new Promise((r) => setTimeout(r, 0));
    const bare = [];
    const path = [];
    for (let i = 0; i < 12; i++) {
      let t0 = performance.now();
      area.setItem("bare", JSON.stringify(store.snapshot));
      bare.push(performance.now() - t0);
      t0 = performance.now();
      store.applyUpdate((s) => ({ ...s, leads: s.leads.map((l, j) => (j === i ? { ...l, notes: "editado " + i } : l)) }));
      await new Promise((r) => queueMicrotask(r));
      path.push(performance.now() - t0);
    }
    const size = area.getItem("valdoranta-crm-data.json").length;
    const b = median(bare.slice(2));
    const p = median(path.slice(2));
    console.log(`CRM persistence (5,000 leads, 20,000 movements, ${(size / 1e6).toFixed(1)} M characters; median of 10)`);
    console.log(`  JSON.stringify + setItem       ${b.toFixed(1).padStart(8)} ms`);
    console.log(`  applyUpdate → stored text      ${p.toFixed(1).padStart(8)} ms`);
    console.log(`  ratio                          ${(p / b).toFixed(2).padStart(8)}   (goal ≤ 1.5)`);
  }
}

export default async function run() {
  await startupFigures();
  await persistenceFigures();
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await run();
