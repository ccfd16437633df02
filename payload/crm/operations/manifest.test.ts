// The manifest as a reader sees it: the files are read back by poppler's pdfinfo and pdftotext
// and checked by qpdf, none of which shares code with the PDF library.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { jsPDF } from "jspdf";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { PassengerRecord } from "../core";
import { setClock } from "../core";
import { salida } from "../core/app/testing/fixtures";
import { drawManifest, manifestFileName, newManifestDocument, pdfText } from "./index";

const outDir = resolve(__dirname, "../../../build/test-pdfs");

function pax(i: number, fields: Partial<PassengerRecord> = {}): PassengerRecord {
  return { id: "p" + i, name: `Pasajero ${String(i).padStart(2, "0")}`, nationality: "Peruana", passportNumber: "PE" + (100000 + i), createdAt: "", ...fields };
}

/** Draws a manifest, writes it to build/test-pdfs/<name> and returns what the readers say. */
function readBack(name: string, ...args: Parameters<typeof drawManifest> extends [unknown, ...infer R] ? R : never) {
  const doc = newManifestDocument(jsPDF);
  drawManifest(doc, ...args);
  mkdirSync(outDir, { recursive: true });
  const file = resolve(outDir, name);
  writeFileSync(file, Buffer.from(doc.output("arraybuffer")));
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const pages = Array.from({ length: Number(/Pages:\s+(\d+)/.exec(info)![1]) }, (_, i) =>
    execFileSync("pdftotext", ["-layout", "-f", String(i + 1), "-l", String(i + 1), file, "-"], { encoding: "utf8" }),
  );
  const check = execFileSync("qpdf", ["--check", file], { encoding: "utf8" });
  return { file, info, pages, text: pages.join("\f"), check };
}

const departure = salida("s1", {
  code: "CUS-20300301-G1",
  departureDate: "2030-03-01",
  returnDate: "2030-03-10",
  status: "Confirmada",
  guide: "Rosa Quispe",
  pickupHotel: "Hotel Plaza",
  capacity: 40,
  checklist: { pasaportes: true, tickets: true },
});

beforeAll(() => setClock("2030-02-01T20:05:00.000Z"));
afterAll(() => setClock(null));

describe("the passenger manifest", () => {
  it("prints the header, the checklist and every passenger on an A4 page", () => {
    const passengers = [
      pax(1, { name: "María José Ñahui", dietaryRestrictions: ["Vegetariano", "sin gluten"] }),
      pax(2, { nationality: "", passportNumber: "", medicalNotes: "Asma leve" }),
      pax(3, { name: "", nationality: undefined, passportNumber: undefined }),
    ];
    const { info, pages, check } = readBack("manifest-short.pdf", departure, "Cusco Clásico", passengers, "Valdoranta CRM");
    expect(info).toMatch(/Page size:\s+595\.28 x 841\.89 pts \(A4\)/);
    expect(pages).toHaveLength(1);
    expect(check).toContain("No syntax or stream encoding errors found");
    const lines = pages[0].split("\n").map((l) => l.trim().replace(/\s{2,}/g, " | ")).filter(Boolean);
    expect(lines).toEqual([
      "Valdoranta CRM",
      "Lista de pasajeros — CUS-20300301-G1",
      "Tour: Cusco Clásico",
      "Salida: 2030-03-01 → 2030-03-10 · Confirmada",
      "Guía: Rosa Quispe",
      "Recojo: Hotel Plaza",
      "Capacidad: 3/40",
      "Checklist pre-salida",
      "[x] Pasaportes revisados",
      "[ ] Dietas / alergias",
      "[ ] Hotel de recojo",
      "[x] Tickets / tren",
      "[ ] Guía confirmado",
      "[ ] Transporte",
      "[ ] Briefing al cliente",
      "Pasajeros",
      "Nombre | Nacionalidad | Pasaporte | Dieta / notas",
      "María José Ñahui | Peruana | PE100001 | Vegetariano, sin gluten",
      "Pasajero 02 | — | — | Asma leve",
      "— | — | — | —",
      // 20:05 UTC is 15:05 in Lima.
      "Generado " + new Date("2030-02-01T20:05:00.000Z").toLocaleString("es-PE", { timeZone: "America/Lima" }) + " · CRM Valdoranta",
    ]);
    expect(lines.at(-1)).toContain("1/2/2030");
  });

  it("continues 40 passengers on a second page and cuts long texts", () => {
    const passengers = Array.from({ length: 40 }, (_, i) =>
      pax(i + 1, i === 0 ? { name: "Alejandra Valentina de los Ángeles Montenegro", nationality: "Estadounidense-Canadiense", passportNumber: "ABCDEFGHIJKLMNOPQRS", dietaryRestrictions: ["Sin lactosa", "sin gluten", "alergia al maní"] } : {}),
    );
    const { pages, info } = readBack("manifest-40.pdf", departure, "Cusco Clásico", passengers, "Valdoranta CRM");
    expect(info).toMatch(/Pages:\s+2/);
    const names = (page: string) => page.match(/Pasajero \d\d/g) ?? [];
    const first = names(pages[0]);
    const second = names(pages[1]);
    // Every passenger once, in order, the list going on where the first page stops.
    expect([...first, ...second]).toEqual(Array.from({ length: 39 }, (_, i) => `Pasajero ${String(i + 2).padStart(2, "0")}`));
    expect(first.length).toBeGreaterThan(20);
    expect(second.length).toBeGreaterThan(5);
    expect(pages[0]).toContain("Alejandra Valentina de los Á ");
    expect(pages[0]).not.toContain("Alejandra Valentina de los Án");
    expect(pages[0]).toMatch(/Estadounidense-Can\s/);
    expect(pages[0]).toMatch(/ABCDEFGHIJKLMNOP\s/);
    expect(pages[0]).toMatch(/Sin lactosa, sin gluten, ale\s*$/m);
    expect(pages[1]).toContain("Generado ");
  });

  it("says so when the departure has no passenger, with the default agency and no optional lines", () => {
    const bare = salida("s2", { code: "X-1", departureDate: "2030-04-01", status: "Planificada", capacity: 0 });
    const { text } = readBack("manifest-empty.pdf", bare, "—", [], "");
    expect(text).toContain("Agencia de Viajes");
    expect(text).toMatch(/Salida: 2030-04-01 · Planificada/);
    expect(text).not.toMatch(/Guía:|Recojo:|→/);
    expect(text).toContain("Capacidad: 0/12");
    expect(text).toContain("Sin pasajeros registrados aún.");
  });
});

describe("pdfText", () => {
  it.each([
    ["Ñandú · 2×3 – “ok” €", "Ñandú · 2×3 – “ok” €"],
    ["Dvořák", "Dvorák"], ["Ő", "O"],
    ["Łukasz", " ukasz"],
    ["王芳 Li", "   Li"],
    ["a → b", "a → b"],
  ])("%s → %s", (text, printed) => {
    expect(pdfText(text)).toBe(printed);
  });

  it("names the file after the departure code", () => {
    expect(manifestFileName("CUS-20300301-G1")).toBe("pax-CUS-20300301-G1.pdf");
  });
});
