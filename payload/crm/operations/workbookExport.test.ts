import { afterEach, describe, expect, it, vi } from "vitest";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import XLSX from "xlsx-js-style";
import { normaliseSnapshot, type AgencySnapshot } from "../core";
import { registerLateCode } from "../core/app";
import { officeAvailable, officeResave, officeSheets, scratchDir } from "../../../tests/office/office";
import { columnName, paletteOf, styledSheet, type SheetCell } from "./workbookFormat";
import { exportSheet, workbookBytes, workbookFileName, workbookRows, workbookSheets, type XlsxLibrary } from "./workbookExport";
import { sheetsToSnapshot, type SheetTable } from "./workbookImport";

const xlsx = XLSX as unknown as XlsxLibrary;
const AT = Date.parse("2026-03-10T14:30:00.000Z");

const snapshot: AgencySnapshot = normaliseSnapshot({
  leads: [
    { id: "l1", name: "Ana Ruiz", email: "ana@x.pe", phone: "+51 999 111 222", origin: "Meta Ads", stage: "reserva_confirmada", travelDate: "2026-05-02", numPassengers: 3, value: 1250.5, currency: "PEN", notes: "Hotel en Cusco", createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "l2", name: "Bruno Díaz", origin: "Otro", stage: "nuevo", numPassengers: 1, value: 0, currency: "USD", createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "l3", name: "Carla, \"la guía\"", origin: "Web", stage: "perdido", numPassengers: 2, value: 80, currency: "USD", notes: "Dos líneas\ny una coma, aquí", createdAt: "2026-01-01T00:00:00.000Z" },
  ],
  passengers: [{ id: "p1", name: "Pax Uno", nationality: "Chile", passportNumber: "X1", language: "Español", medicalNotes: "Asma", salidaId: "s1", leadId: "l1", createdAt: "2026-01-01T00:00:00.000Z" }],
  salidas: [{ id: "s1", code: "OP-001-260502", tourId: "t2", departureDate: "2026-05-02", type: "Salida programada", status: "Confirmada", guide: "Rosa", capacity: 16, createdAt: "2026-01-01T00:00:00.000Z" }],
  pagos: [
    { id: "m1", date: "2026-02-01", type: "Pago Cliente - Adelanto", concept: "Adelanto Cusco", amount: 300, currency: "PEN", method: "Yape/Plin", status: "Pagado", leadId: "l1", createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "m2", date: "2026-02-03", type: "Pago a Proveedor", concept: "Bus", amount: 120.25, currency: "USD", method: "Transferencia", status: "Pendiente", createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "m3", date: "2026-02-04", type: "Pago Cliente - Saldo", concept: "Saldo", amount: 50, currency: "USD", method: "Efectivo", status: "Parcial", createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "m4", date: "2026-02-05", type: "Gasto operativo", concept: "Anulado por error", amount: 10, currency: "USD", method: "Otro", status: "Anulado", createdAt: "2026-01-01T00:00:00.000Z" },
  ],
  tours: [
    { id: "t1", name: "Cusco Clásico", durationDays: 4, type: "Cultural", pricePEN: 1500, priceUSD: 400, costBase: 0, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "t2", name: "Valle Sagrado", durationDays: 1, type: "Aventura", pricePEN: 300, priceUSD: 80, costBase: 0, active: false, createdAt: "2026-01-01T00:00:00.000Z" },
  ],
});

/** What the worker does with a workbook, done here with the same library. */
function readTables(bytes: Uint8Array): SheetTable[] {
  const book = XLSX.read(bytes, { type: "array" });
  return book.SheetNames.map((name) => ({ name, rows: XLSX.utils.sheet_to_json(book.Sheets[name], { header: 1, raw: true, defval: "", blankrows: false }) as SheetTable["rows"] }));
}

const asText = (v: unknown) => (v === undefined || v === null ? "" : String(v));

describe("styledSheet", () => {
  const rows = [
    { Fecha: "2026-02-01", Monto: 300, Estado: "Pagado", Nota: "" },
    { Fecha: "2026-02-02", Monto: 0, Estado: "Pendiente", Nota: "x" },
    { Fecha: "2026-02-03", Monto: 1.5, Estado: "Anulado", Nota: "y" },
  ];
  const sheet = styledSheet(rows, paletteOf("pagos"), { column: "Estado", fill: (t) => ({ Pendiente: "FEF3C7", Pagado: "D1FAE5" })[t] });
  const cell = (a: string) => sheet[a] as SheetCell;
  const fill = (a: string) => cell(a).s?.fill.fgColor.rgb;

  it("styles the headings in the palette and alternates the row fills", () => {
    expect(["A1", "B1", "C1", "D1"].map((a) => cell(a).v)).toEqual(["Fecha", "Monto", "Estado", "Nota"]);
    expect(cell("A1").s).toMatchObject({ font: { bold: true, sz: 11, color: { rgb: "FFFFFF" } }, fill: { fgColor: { rgb: "B45309" } }, alignment: { horizontal: "center", vertical: "center", wrapText: true }, border: { bottom: { style: "medium", color: { rgb: "B45309" } } } });
    expect([fill("A2"), fill("A3"), fill("A4")]).toEqual(["FFFFFF", "FEF3C7", "FFFFFF"]);
    expect(cell("B2").s).toMatchObject({ font: { sz: 10 }, alignment: { vertical: "center", wrapText: true }, border: { left: { style: "thin", color: { rgb: "E5E7EB" } } } });
    // Numbers stay numbers, 0 included; empty cells have no style.
    expect([cell("B2"), cell("B3")].map((c) => [c.t, c.v])).toEqual([["n", 300], ["n", 0]]);
    expect(cell("D2")).toEqual({ t: "s", v: "" });
  });

  it("fills the status column by its text and leaves other texts the row's fill", () => {
    expect([fill("C2"), fill("C3"), fill("C4")]).toEqual(["D1FAE5", "FEF3C7", "FFFFFF"]);
  });

  it("sizes columns by heading and freezes the heading row; no rows gives an empty sheet", () => {
    const wide = styledSheet([{ A: 1, ["Una cabecera bastante larga para la columna número dos"]: 2, "Doce letras": 3 }], paletteOf("nada"));
    expect(wide["!cols"]).toEqual([{ wch: 12 }, { wch: 40 }, { wch: 15 }]);
    expect((wide.A1 as SheetCell).s?.fill.fgColor.rgb).toBe("047857");
    expect(sheet["!ref"]).toBe("A1:D4");
    expect(sheet["!frozenRows"]).toBe(1);
    expect(styledSheet([], paletteOf("leads"))).toEqual({});
    expect([0, 25, 26, 27, 701, 702].map(columnName)).toEqual(["A", "Z", "AA", "AB", "ZZ", "AAA"]);
  });
});

describe("the five-sheet workbook", () => {
  it("names the file by the UTC date", () => {
    expect(workbookFileName("2026-03-11T03:30:00.000Z")).toBe("crm-agencias-turismo-2026-03-11.xlsx");
  });

  it("holds the five sheets with their columns, records in stored order and no ids", () => {
    const tables = readTables(workbookBytes(xlsx, workbookSheets(snapshot)));
    expect(tables.map((t) => t.name)).toEqual(["Leads (Ventas)", "Pasajeros", "Salidas", "Pagos", "Tours"]);
    const [leads, pax, salidas, pagos, tours] = tables.map((t) => t.rows);
    expect(leads[0]).toEqual(["Nombre", "Email", "Teléfono", "Origen", "Etapa", "Fecha viaje", "Pasajeros", "Valor", "Moneda", "Notas"]);
    expect(leads[1]).toEqual(["Ana Ruiz", "ana@x.pe", "+51 999 111 222", "Meta Ads", "Reserva Confirmada", "2026-05-02", 3, 1250.5, "PEN", "Hotel en Cusco"]);
    expect(leads[2]).toEqual(["Bruno Díaz", "", "", "Otro", "Nuevo Lead", "", 1, 0, "USD", ""]);
    expect(pax).toEqual([["Nombre", "Nacionalidad", "Pasaporte", "Idioma", "Notas médicas"], ["Pax Uno", "Chile", "X1", "Español", "Asma"]]);
    expect(salidas).toEqual([["Código", "Fecha salida", "Estado", "Guía", "Capacidad"], ["OP-001-260502", "2026-05-02", "Confirmada", "Rosa", 16]]);
    expect(pagos[0]).toEqual(["Fecha", "Tipo", "Concepto", "Monto", "Moneda", "Estado"]);
    expect(pagos.slice(1).map((r) => r[3])).toEqual([300, 120.25, 50, 10]);
    expect(tours).toEqual([["Tour", "Días", "Tipo", "Precio USD", "Precio PEN", "Activo"], ["Cusco Clásico", 4, "Cultural", 400, 1500, "Sí"], ["Valle Sagrado", 1, "Aventura", 80, 300, "No"]]);
    const everything = JSON.stringify(tables);
    for (const id of ["l1", "p1", "s1", "m1", "t1", "t2"]) expect(everything).not.toContain(`"${id}"`);
  });

  it("comes back through the import as the same records, with the listed changes", () => {
    const back = sheetsToSnapshot(readTables(workbookBytes(xlsx, workbookSheets(snapshot))), AT);
    const pick = <T extends object, K extends keyof T>(list: T[], keys: K[]) => list.map((r) => Object.fromEntries(keys.map((k) => [k, r[k]])));
    expect(pick(back.leads, ["name", "email", "phone", "stage", "travelDate", "numPassengers", "value", "currency"])).toEqual(
      pick(snapshot.leads, ["name", "email", "phone", "stage", "travelDate", "numPassengers", "value", "currency"]),
    );
    expect(back.leads.map((l) => [l.origin, l.notes])).toEqual([
      ["Meta Ads", "Hotel en Cusco"],
      ["Otro", "Origen original: Otro"],
      ["Web", "Dos líneas\ny una coma, aquí"],
    ]);
    expect(pick(back.passengers, ["name", "nationality", "passportNumber", "language", "medicalNotes", "salidaId", "leadId"])).toEqual([
      { name: "Pax Uno", nationality: "Chile", passportNumber: "X1", language: "Español", medicalNotes: "Asma", salidaId: undefined, leadId: undefined },
    ]);
    expect(pick(back.salidas, ["code", "departureDate", "status", "guide", "capacity"])).toEqual(pick(snapshot.salidas, ["code", "departureDate", "status", "guide", "capacity"]));
    // Every departure on the first imported program.
    expect(back.salidas[0].tourId).toBe(back.tours[0].id);
    expect(back.pagos.map((p) => [p.date, p.type, p.concept, p.amount, p.currency, p.status, p.leadId])).toEqual([
      ["2026-02-01", "Pago Cliente - Saldo", "Adelanto Cusco", 300, "PEN", "Pagado", undefined],
      ["2026-02-03", "Pago a Proveedor", "Bus", 120.25, "USD", "Pendiente", undefined],
      ["2026-02-04", "Pago Cliente - Saldo", "Saldo", 50, "USD", "Parcial", undefined],
      ["2026-02-05", "Gasto operativo", "Anulado por error", 10, "USD", "Pendiente", undefined],
    ]);
    expect(pick(back.tours, ["name", "durationDays", "type", "priceUSD", "pricePEN", "active"])).toEqual(pick(snapshot.tours, ["name", "durationDays", "type", "priceUSD", "pricePEN", "active"]));
    // New ids everywhere.
    expect(back.leads.map((l) => l.id)).not.toContain("l1");
  });
});

describe.skipIf(!officeAvailable())("read by LibreOffice", { timeout: 60_000 }, () => {
  it("shows every sheet's columns and values as written", () => {
    const dir = scratchDir("libro");
    const path = join(dir, "crm.xlsx");
    writeFileSync(path, workbookBytes(xlsx, workbookSheets(snapshot)));
    const sheets = officeSheets(path);
    const rows = workbookRows(snapshot);
    const expected = (list: Record<string, unknown>[]) => [Object.keys(list[0]), ...list.map((r) => Object.values(r).map(asText))];
    expect(Object.keys(sheets).sort()).toEqual(["Leads (Ventas)", "Pagos", "Pasajeros", "Salidas", "Tours"]);
    expect(sheets["Leads (Ventas)"]).toEqual(expected(rows.leads));
    expect(sheets.Pasajeros).toEqual(expected(rows.pax));
    expect(sheets.Salidas).toEqual(expected(rows.salidas));
    expect(sheets.Pagos).toEqual(expected(rows.pagos));
    expect(sheets.Tours).toEqual(expected(rows.tours));
  });

  it("keeps the heading fill, the status fills, the alternate fill and the frozen heading row", () => {
    const dir = scratchDir("colores");
    const path = join(dir, "crm.xlsx");
    writeFileSync(path, workbookBytes(xlsx, workbookSheets(snapshot)));
    const resaved = readFileSync(officeResave(path, "xlsx"));
    const book = XLSX.read(resaved, { type: "buffer", cellStyles: true });
    const fill = (sheet: string, address: string) => ((book.Sheets[sheet][address] as { s?: { fgColor?: { rgb?: string } } }).s?.fgColor?.rgb ?? "").toUpperCase();
    expect(fill("Leads (Ventas)", "A1")).toBe("065F46");
    expect(fill("Tours", "F1")).toBe("0F766E");
    // Stage fills by label; the leads' second row in the alternate fill.
    expect([fill("Leads (Ventas)", "E2"), fill("Leads (Ventas)", "E3"), fill("Leads (Ventas)", "E4")]).toEqual(["EDE9FE", "DBEAFE", "FEE2E2"]);
    expect(fill("Leads (Ventas)", "A3")).toBe("D1FAE5");
    // Movement statuses: Pagado, Pendiente, Parcial, and Anulado in its row's fill (the fourth
    // data row: the alternate fill, as its date cell has).
    expect(["F2", "F3", "F4", "F5"].map((a) => fill("Pagos", a))).toEqual(["D1FAE5", "FEF3C7", "DBEAFE", "FEF3C7"]);
    expect([fill("Pagos", "A3"), fill("Pagos", "A4"), fill("Pagos", "A5")]).toEqual(["FEF3C7", "FFFFFF", "FEF3C7"]);
    // The frozen heading row is in each sheet's view. (LibreOffice without a window writes no
    // views back, so this is read from the file as written.)
    const ours = XLSX.CFB.read(readFileSync(path), { type: "buffer" });
    const views = ours.FullPaths.flatMap((p: string, i: number) => (/worksheets\/sheet\d+\.xml$/.test(p) ? [Buffer.from(ours.FileIndex[i].content as Uint8Array).toString("utf8")] : []));
    expect(views).toHaveLength(5);
    for (const xml of views) expect(xml).toMatch(/<sheetView [^>]*><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"\/><\/sheetView>/);
  });

  it("opens a one-sheet report export with its theme", async () => {
    const saved: { name: string; blob: Blob }[] = [];
    registerLateCode({ load: async () => xlsx, warm: () => undefined });
    const created = vi.spyOn(URL, "createObjectURL").mockImplementation(() => "blob:prueba");
    const click = vi.fn();
    vi.stubGlobal("document", {
      createElement: () => ({ style: {}, click, remove: () => undefined, set download(name: string) { saved.push({ name, blob: (created.mock.calls.at(-1)?.[0] as Blob) }); } }),
      body: { appendChild: () => undefined },
    });
    try {
      expect(await exportSheet([{ Etapa: "Nuevo Lead", Cantidad: 4 }, { Etapa: "Perdido", Cantidad: 1 }], "leads-por-etapa", "leads")).toBe(true);
    } finally {
      vi.unstubAllGlobals();
      created.mockRestore();
      registerLateCode(null);
    }
    expect(saved.map((s) => s.name)).toEqual(["leads-por-etapa.xlsx"]);
    const path = join(scratchDir("reporte"), "leads-por-etapa.xlsx");
    writeFileSync(path, Buffer.from(await saved[0].blob.arrayBuffer()));
    expect(officeSheets(path)).toEqual({ Datos: [["Etapa", "Cantidad"], ["Nuevo Lead", "4"], ["Perdido", "1"]] });
    const book = XLSX.read(readFileSync(officeResave(path, "xlsx")), { type: "buffer", cellStyles: true });
    expect((book.Sheets.Datos.A1 as { s?: { fgColor?: { rgb?: string } } }).s?.fgColor?.rgb?.toUpperCase()).toBe("065F46");
  });
});

describe("exportSheet without rows", () => {
  afterEach(() => vi.unstubAllGlobals());
  it("says there is nothing to export and writes no file", async () => {
    const alert = vi.fn();
    const load = vi.fn();
    vi.stubGlobal("window", { alert });
    registerLateCode({ load, warm: () => undefined });
    try {
      expect(await exportSheet([], "pagos", "pagos")).toBe(false);
    } finally {
      registerLateCode(null);
    }
    expect(alert).toHaveBeenCalledWith("No hay datos para exportar");
    expect(load).not.toHaveBeenCalled();
  });
});


