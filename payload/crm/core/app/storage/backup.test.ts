import { describe, expect, it } from "vitest";
import { lead, snapshotWith } from "../testing/fixtures";
import { IMPORT_TEXT, backupFileName, backupText, importQuestion, isWorkbookName, parseImportedJson, resetOperational, workbookSummary } from "./backup";

const tour = { id: "t1", name: "Cusco", durationDays: 3, type: "Cultural", pricePEN: 0, priceUSD: 100, costBase: 0, description: "", itineraryES: "", includes: "", excludes: "", minPassengers: 1, active: true, published: false, webOwner: "", createdAt: "" };

describe("backup file", () => {
  const snapshot = { ...snapshotWith({ leads: [lead("a")], tours: [tour as never] }), teamUsers: [{ secreto: 1 }] };

  it("wraps the snapshot without teamUsers, indented with two spaces", () => {
    const text = backupText(snapshot, "2026-03-01T10:00:00.000Z");
    const file = JSON.parse(text);
    expect(Object.keys(file)).toEqual(["format", "version", "exportedAt", "data"]);
    expect(file).toMatchObject({ format: "Valdoranta", version: 9, exportedAt: "2026-03-01T10:00:00.000Z" });
    expect("teamUsers" in file.data).toBe(false);
    expect(text).toBe(JSON.stringify(file, null, 2));
    expect(backupFileName("2026-03-01")).toBe("Valdoranta-2026-03-01.json");
  });

  it("imports back to the same records", () => {
    const parsed = parseImportedJson(backupText(snapshot, "x"));
    expect(parsed).toMatchObject({ ok: true, leadCount: 1 });
    if (!parsed.ok) return;
    expect(parsed.snapshot.leads).toEqual(snapshot.leads);
    expect(parsed.snapshot.tours).toEqual(snapshot.tours);
    expect(parsed.snapshot.teamUsers).toEqual([]);
  });
});

describe("import of a JSON file", () => {
  const valid = snapshotWith({ leads: [lead("a"), lead("b"), lead("c")] });
  const bad = (parts: object) => JSON.stringify({ ...valid, ...parts });

  it("accepts a bare snapshot and counts its leads", () => {
    expect(parseImportedJson(JSON.stringify(valid))).toMatchObject({ ok: true, leadCount: 3 });
    expect(importQuestion(3)).toBe("Se reemplazarán los datos del piloto por 3 expedientes. Conserva un respaldo previo. ¿Continuar?");
  });

  it.each([
    ["not JSON", "{nope", IMPORT_TEXT.jsonUnreadable],
    ["a wrapper whose data has no tours", JSON.stringify({ format: "Valdoranta", data: { leads: [] } }), IMPORT_TEXT.invalid],
    ["two leads sharing an id", bad({ leads: [lead("a"), lead("a")] }), IMPORT_TEXT.invalid],
    ["a conversation without message", bad({ conversations: [{ id: "c", phone: "51", at: "2026-01-01 10:00", leadId: "" }] }), IMPORT_TEXT.invalid],
    ["a goal of 0", bad({ targets: { "2026-01-USD": 0 } }), IMPORT_TEXT.invalid],
    [
      "holds above capacity",
      bad({ allotments: [{ id: "al", provider: "P", service: "S", capacity: 2, holds: [{ id: "a", units: 3 }], rev: 1 }] }),
      IMPORT_TEXT.invalid,
    ],
    ["null", "null", IMPORT_TEXT.invalid],
  ])("rejects %s", (_name, text, error) => {
    expect(parseImportedJson(text)).toEqual({ ok: false, error });
  });

  it.each([
    ["DATOS.XLSX", true],
    ["viejo.xls", true],
    ["datos.csv", false],
    ["respaldo.json", false],
  ])("%s goes to the workbook path: %s", (name, workbook) => {
    expect(isWorkbookName(name)).toBe(workbook);
  });
});

describe("operational reset", () => {
  it("keeps programs and custom fields and returns everything else to its default", () => {
    const field = { id: "f", label: "Talla", type: "text", module: "pasajeros", required: false, createdAt: "" };
    const before = snapshotWith({
      leads: [lead("a")],
      tours: [tour as never],
      custom_fields: [field as never],
      commissionPct: 12,
      targets: { "2026-01-USD": 100 },
      campaignSpend: { x: 5 },
    });
    const after = resetOperational(before);
    expect(after.tours).toEqual(before.tours);
    expect(after.custom_fields).toEqual(before.custom_fields);
    expect(after).toMatchObject({ leads: [], pagos: [], salidas: [], passengers: [], notifications: [], commissionPct: 5, targets: {}, campaignSpend: {} });
  });

  it("summarises a converted workbook in the fixed order", () => {
    expect(workbookSummary(snapshotWith({ leads: [lead("a")], tours: [tour as never] }))).toBe("1 leads, 0 pasajeros, 0 salidas, 0 pagos, 1 tours");
  });
});
