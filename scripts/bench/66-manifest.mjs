// Time to build the passenger list of a departure with 200 passengers (drawn and written out as
// PDF bytes) next to a bare document of the PDF library with the same number of text lines, in
// the same run. The manifest module is bundled for Node first (its npm imports stay external).
import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { build } from "rolldown";
import { jsPDF } from "jspdf";

const root = resolve(import.meta.dirname, "../..");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 15);
const PASSENGERS = 200;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function manifestModule() {
  const file = resolve(root, "build/bench/manifest.mjs");
  mkdirSync(resolve(root, "build/bench"), { recursive: true });
  await build({
    input: resolve(root, "payload/crm/operations/manifest.ts"),
    external: (id) => !id.startsWith(".") && !id.startsWith("/") && !id.startsWith("\0"),
    output: { file, format: "esm" },
    logLevel: "silent",
  });
  return import(pathToFileURL(file).href + "?t=" + Date.now());
}

const departure = {
  id: "s1",
  code: "CUS-20300301-G1",
  tourId: "t1",
  departureDate: "2030-03-01",
  returnDate: "2030-03-10",
  type: "Salida programada",
  status: "Confirmada",
  guide: "Rosa Quispe",
  pickupHotel: "Hotel Plaza",
  capacity: PASSENGERS,
  checklist: { pasaportes: true },
  createdAt: "2030-01-01T00:00:00.000Z",
};
const passengers = Array.from({ length: PASSENGERS }, (_, i) => ({
  id: "p" + i,
  name: `Pasajero de prueba número ${i + 1} con apellidos largos`,
  nationality: ["Peruana", "Española", "Estadounidense"][i % 3],
  passportNumber: "PE" + (1000000 + i),
  dietaryRestrictions: i % 4 === 0 ? ["Vegetariano", "sin gluten"] : [],
  medicalNotes: i % 5 === 0 ? "Alergia a frutos secos" : "",
  salidaId: "s1",
  createdAt: "2030-01-01T00:00:00.000Z",
}));

/** The manifest's text lines and pages, counted on one drawing. */
function countLines(m) {
  const doc = m.newManifestDocument(jsPDF);
  let lines = 0;
  const text = doc.text.bind(doc);
  doc.text = (...args) => {
    lines++;
    return text(...args);
  };
  m.drawManifest(doc, departure, "Cusco Clásico", passengers, "Valdoranta CRM");
  return { lines, pages: doc.getNumberOfPages() };
}

function manifest(m) {
  const doc = m.newManifestDocument(jsPDF);
  m.drawManifest(doc, departure, "Cusco Clásico", passengers, "Valdoranta CRM");
  return doc.output("arraybuffer").byteLength;
}

/** The same number of text lines, four to a row in the manifest's columns, nothing else. */
function bare(lines) {
  const doc = new jsPDF({ orientation: "portrait", unit: "mm", format: "a4" });
  doc.setFontSize(8);
  const columns = [14, 70, 110, 145];
  for (let i = 0, y = 20; i < lines; i++) {
    if (i % 4 === 0 && i > 0) y += 6;
    if (y > 275) {
      doc.addPage();
      y = 20;
    }
    doc.text(`Pasajero de prueba ${i + 1}`, columns[i % 4], y);
  }
  return doc.output("arraybuffer").byteLength;
}

function timed(f) {
  const t0 = performance.now();
  f();
  return performance.now() - t0;
}

export default async function run() {
  const m = await manifestModule();
  const { lines, pages } = countLines(m);
  for (let i = 0; i < 3; i++) {
    manifest(m);
    bare(lines);
  }
  const a = [];
  const b = [];
  for (let round = 0; round < ROUNDS; round++) {
    a.push(timed(() => manifest(m)));
    b.push(timed(() => bare(lines)));
  }
  const ms = median(a);
  const base = median(b);
  console.log(`Passenger list PDF (${pages} pages), Node ${process.version}, median of ${ROUNDS} (ms, drawn and written out)`);
  const row = (label, v, ratio) => console.log(`  ${label.padEnd(58)}${v.toFixed(1).padStart(8)}${ratio ? `   ×${ratio.toFixed(2)} of bare` : ""}`);
  row(`bare jsPDF document, ${lines} text lines`, base);
  row(`manifest, ${PASSENGERS} passengers (${lines} text lines)`, ms, ms / base);
}
