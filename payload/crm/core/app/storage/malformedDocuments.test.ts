// Damaged stored documents and backups, generated from a fixed seed: whatever a copy holds,
// normalisation and the import never fail, what they accept is a clean, complete snapshot, and
// it survives its own JSON, a second normalisation and an export → import unchanged.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { buildSampleData, isValidSnapshot, normaliseSnapshot, setClock, type AgencySnapshot } from "../../index";
import { documentText, everyRecordKind, mutatedDocument, seededRandom } from "../testing/mutations";
import { backupText, parseImportedJson } from "./backup";

/** Where a value differs from what JSON can hold ("" when it is plain JSON). */
function notPlainJson(value: unknown, path = "$"): string {
  if (value === null || typeof value === "string" || typeof value === "boolean") return "";
  if (typeof value === "number") return Number.isFinite(value) && !Object.is(value, -0) ? "" : `${path} = ${String(value)}`;
  if (Array.isArray(value)) {
    for (let i = 0; i < value.length; i++) {
      if (!(i in value)) return `${path}[${i}] hueco`;
      const problem = notPlainJson(value[i], `${path}[${i}]`);
      if (problem) return problem;
    }
    return "";
  }
  if (typeof value === "object" && Object.getPrototypeOf(value) === Object.prototype) {
    for (const key of Object.keys(value)) {
      const problem = notPlainJson((value as Record<string, unknown>)[key], `${path}.${key}`);
      if (problem) return problem;
    }
    return "";
  }
  return `${path}: ${typeof value}`;
}

/** Exact equality of two JSON values (−0 and 0 differ, key order does not matter). */
function sameJson(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  const keysB = Object.keys(b);
  if (keysA.length !== keysB.length) return false;
  return keysA.every((key) => Object.hasOwn(b, key) && sameJson((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

const EXPORTED_AT = "2026-11-20T15:00:00.000Z";

/** The properties every accepted document must have; the first one that fails, or "". */
function acceptedProblem(snapshot: AgencySnapshot): string {
  const plain = notPlainJson(snapshot);
  if (plain) return "no es JSON simple: " + plain;
  if (!sameJson(JSON.parse(JSON.stringify(snapshot)), snapshot)) return "cambia al pasar por JSON";
  if (!sameJson(normaliseSnapshot(snapshot), snapshot)) return "cambia al normalizar de nuevo";
  return "";
}

let sample: AgencySnapshot;
beforeAll(() => {
  setClock("2026-11-20T15:00:00.000Z");
  sample = buildSampleData();
});
afterAll(() => setClock(null));

describe("clean documents", () => {
  it("load exactly as stored", () => {
    const complete = everyRecordKind();
    expect(sameJson(normaliseSnapshot(complete), complete)).toBe(true);
    const normalised = normaliseSnapshot(sample);
    for (const key of Object.keys(normalised) as (keyof AgencySnapshot)[]) {
      expect(sameJson(normalised[key], sample[key] ?? normalised[key]), key).toBe(true);
    }
    expect(isValidSnapshot(complete)).toBe(true);
  });
});

// Each case takes a second or two alone; the margin is for a machine busy with other suites.
describe("damaged documents (seeded)", { timeout: 30_000 }, () => {
  // mutatedDocument works on a copy, so the two bases stay as they are.
  const bases = () => [sample as unknown, everyRecordKind()];

  it("normalise without failing to a clean snapshot that JSON, normalisation and validity keep", () => {
    const random = seededRandom(20261120);
    let accepted = 0;
    for (let i = 0; i < 2500; i++) {
      const base = bases()[i % 2];
      const text = documentText(mutatedDocument(base, random));
      const stored = JSON.parse(text);
      let snapshot: AgencySnapshot;
      try {
        snapshot = normaliseSnapshot(stored);
      } catch (error) {
        throw new Error(`documento ${i}: ${String(error)}\n${text.slice(0, 2000)}`);
      }
      const problem = acceptedProblem(snapshot);
      if (problem) throw new Error(`documento ${i}: ${problem}\n${text.slice(0, 2000)}`);
      if (isValidSnapshot(stored)) {
        accepted++;
        expect(isValidSnapshot(snapshot), `documento ${i} deja de ser válido\n${text.slice(0, 2000)}`).toBe(true);
      }
    }
    // The damage must leave some documents valid, or the last property would test nothing.
    expect(accepted).toBeGreaterThan(250);
  });

  it("import backups and bare snapshots without failing; what is accepted exports and imports back unchanged", () => {
    const random = seededRandom(9);
    let imported = 0;
    for (let i = 0; i < 1500; i++) {
      const data = mutatedDocument(bases()[i % 2], random, 3);
      // Half of them as backup files, some of those damaged around the data as well.
      const file = i % 2 === 0 ? data : random() < 0.3 ? mutatedDocument({ format: "Valdoranta", version: 9, exportedAt: EXPORTED_AT, data }, random, 2) : { format: "Valdoranta", version: 9, exportedAt: EXPORTED_AT, data };
      const text = documentText(file);
      let parsed: ReturnType<typeof parseImportedJson>;
      try {
        parsed = parseImportedJson(text);
      } catch (error) {
        throw new Error(`archivo ${i}: ${String(error)}\n${text.slice(0, 2000)}`);
      }
      if (!parsed.ok) continue;
      imported++;
      const { snapshot } = parsed;
      expect(isValidSnapshot(snapshot), `archivo ${i} aceptado sin ser válido`).toBe(true);
      const problem = acceptedProblem(snapshot);
      if (problem) throw new Error(`archivo ${i}: ${problem}\n${text.slice(0, 2000)}`);
      const again = parseImportedJson(backupText(snapshot, EXPORTED_AT));
      expect(again.ok, `archivo ${i}: su respaldo no se puede importar`).toBe(true);
      if (!again.ok) continue;
      expect(again.leadCount).toBe(parsed.leadCount);
      if (!sameJson(again.snapshot, { ...snapshot, teamUsers: [] })) throw new Error(`archivo ${i}: exportar e importar cambia los datos\n${text.slice(0, 2000)}`);
    }
    expect(imported).toBeGreaterThan(150);
  });
});
