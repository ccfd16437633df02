// Booking a trip: `applyTripAction` ("book") on an agency of 5,000 leads and 2,000 departures,
// next to a bare structuredClone of the same snapshot in the same run (the cost of one plain
// copy of everything, which the rule never makes: it copies only what it changes).
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const top = resolve(import.meta.dirname, "../..");
const ROUNDS = Number(process.env.BENCH_BOOK_ROUNDS ?? 200);
const LEADS = 5_000;
const DEPARTURES = 2_000;
/** The rules read the CRM clock; the bench pins it so the quote below is always in force. */
const NOW = "2026-06-01T15:00:00.000Z";

async function loadRules() {
  const { build } = await import("rolldown");
  const dir = resolve(top, "build/bench");
  mkdirSync(dir, { recursive: true });
  const entry = resolve(dir, "trip-book-entry.ts");
  writeFileSync(
    entry,
    'export { applyTripAction } from "../../payload/crm/quotes/tripActions";\nexport { setClock, normaliseSnapshot } from "../../payload/crm/core";\n',
  );
  const out = resolve(dir, "trip-book.mjs");
  await build({ input: entry, output: { file: out, format: "esm" }, logLevel: "silent", platform: "node", external: [/^react/, /^sonner/, /^lucide-react/, /^date-fns/, /^@hello-pangea/] });
  return import(pathToFileURL(out).href);
}

function version(i) {
  return {
    title: `Cusco clásico ${i}`,
    start: "2026-07-15",
    valid: "2026-06-20",
    people: 2 + (i % 4),
    currency: i % 2 ? "USD" : "PEN",
    items: Array.from({ length: 5 }, (_, d) => ({
      kind: ["Tour", "Hotel", "Vuelo", "Paquete"][d % 4],
      time: d % 2 ? "08:00" : "",
      title: `Servicio ${d + 1}`,
      detail: "Recojo en el hotel",
      day: d + 1,
      until: d + 1 + (d % 2),
      price: 12_000,
      perPerson: d % 2 === 0,
    })),
    includes: "Traslados",
    excludes: "Vuelos",
    terms: "Sujeto a disponibilidad.",
  };
}

function agency(normaliseSnapshot) {
  const leads = Array.from({ length: LEADS }, (_, i) => ({
    id: `0000${String(i).padStart(4, "0")}-0000-4000-8000-000000000000`,
    name: `Cliente de prueba ${i}`,
    email: `cliente${i}@correo.pe`,
    phone: `+5198765${String(i).padStart(4, "0")}`,
    origin: "WhatsApp",
    stage: i % 3 === 0 ? "reserva_confirmada" : "cotizacion_enviada",
    travelDate: "2026-07-15",
    numPassengers: 2,
    value: 1250 + i,
    currency: "USD",
    preferredLanguage: "Español",
    assignedTo: "Mateo Prueba",
    dietaryRestrictions: [],
    tags: [],
    interactions: [{ id: `n-${i}`, type: "nota", date: "2026-01-02T15:00:00.000Z", notes: "Pidió cotización", createdBy: "Mateo Prueba" }],
    trip: { quotes: [version(i)], notices: [] },
    ...(i % 3 === 0 && i / 3 < DEPARTURES ? { salidaId: `s-${i / 3}` } : {}),
    createdAt: "2026-01-01T12:00:00.000Z",
  }));
  const salidas = Array.from({ length: DEPARTURES }, (_, i) => ({
    id: `s-${i}`,
    code: `CUS-${i}`,
    tourId: "",
    departureDate: "2026-07-15",
    type: "Reserva privada",
    status: "Confirmada",
    capacity: 12,
    checklist: {},
    custom_data: {},
    createdAt: "2026-01-01T12:00:00.000Z",
  }));
  const servicios = leads
    .filter((_, i) => i % 3 === 0)
    .map((l, i) => ({ id: `x-${i}`, leadId: l.id, tipo: "Tour", detalle: "Servicio 1", inicio: "2026-07-15", fin: "2026-07-15", proveedor: "", codigo: "", estado: "Por solicitar", notas: "" }));
  return normaliseSnapshot({ leads, salidas, servicios, passengers: [], pagos: [], tours: [] });
}

function perAction(work) {
  for (let i = 0; i < Math.min(20, ROUNDS); i++) work(i); // warm-up
  const t0 = performance.now();
  for (let i = 0; i < ROUNDS; i++) work(i);
  return (performance.now() - t0) / ROUNDS;
}

export default async function run() {
  const { applyTripAction, setClock, normaliseSnapshot } = await loadRules();
  setClock(NOW);
  try {
    const snapshot = agency(normaliseSnapshot);
    // Open quoted leads (not booked): each round books another one, on the same snapshot.
    const open = snapshot.leads.filter((l) => l.stage === "cotizacion_enviada").map((l) => l.id);
    const first = applyTripAction(snapshot, open[0], "admin", "Gerencia", { kind: "book" });
    if ("error" in first) throw new Error(`book refused: ${first.error}`);
    const book = perAction((i) => applyTripAction(snapshot, open[i % open.length], "admin", "Gerencia", { kind: "book" }));
    const clone = perAction(() => structuredClone(snapshot));
    console.log(`Trip booking, ${LEADS} leads and ${DEPARTURES} departures (mean of ${ROUNDS}, ms per action)`);
    console.log(`  ${"structuredClone of the snapshot".padEnd(40)}${clone.toFixed(3).padStart(10)}`);
    console.log(`  ${"applyTripAction book".padEnd(40)}${book.toFixed(3).padStart(10)}   ×${(book / clone).toFixed(3)} of the clone`);
  } finally {
    setClock(null);
  }
}
