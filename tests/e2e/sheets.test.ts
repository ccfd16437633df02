// Workbooks in the browser: the account menu's export read back by LibreOffice, workbooks made by
// LibreOffice imported through "Ajustes", and a crafted workbook kept away from the page.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import XLSX from "xlsx-js-style";
import { launchBrowser, pageClockSpan } from "./browser";
import { DEMO, LOCAL, menuItem } from "./app-helpers";
import { ADMIN, openDemoSales, openLocalSales, readSnapshot, storedSnapshot, storedLead } from "./sales-helpers";
import { officeAvailable, officeResave, officeSheets, officeWorkbook, scratchDir } from "../office/office";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** The demo, or the local edition with the given snapshot, signed in as administrator. */
async function openEdition(edition: string, snapshot?: unknown): Promise<{ page: Page; close: () => Promise<void> }> {
  const { context, page } = edition === DEMO ? await openDemoSales(browser) : await openLocalSales(browser, ADMIN, snapshot);
  return { page, close: () => context.close() };
}

async function openSettings(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Ajustes" }).click();
  await page.getByRole("heading", { name: "Ajustes", level: 1 }).waitFor();
}

/** Chooses a workbook through "Seleccionar Excel e importar" and confirms the import. */
async function importWorkbook(page: Page, path: string, name: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Seleccionar Excel e importar" }).click();
  await (await chooser).setFiles({ name, mimeType: "application/octet-stream", buffer: readFileSync(path) });
  const dialog = page.getByRole("dialog", { name: "Importar Excel" });
  await dialog.getByText("¿Importar " + name + "?").waitFor();
  await dialog.getByRole("button", { name: "Sí, importar" }).click();
}

const toast = (page: Page, text: string) => page.locator("[data-sonner-toast]", { hasText: text });

const office = officeAvailable();

describe.skipIf(!office)("workbooks made by LibreOffice", () => {
  it.each([
    [DEMO, "xlsx"],
    [LOCAL, "xls"],
  ] as const)("%s imports a .%s saved by LibreOffice and shows its leads", async (edition, format) => {
    const csv = "Nombre,Email,Origen,Etapa,Pasajeros,Valor,Moneda\nLucía Quispe,lucia@example.pe,Instagram,Reserva Confirmada,0,1850.5,PEN\nMark Evans,,Web,Follow-up,4,900,USD\n";
    const path = officeWorkbook({ "Ventas 2025": csv }, format, "clientes");
    const { page, close } = await openEdition(edition, storedSnapshot([storedLead({ name: "Se reemplaza" })]));
    await openSettings(page);
    await importWorkbook(page, path, "clientes." + format);
    await toast(page, "Excel importado: 2 leads, 0 pasajeros, 0 salidas, 0 pagos, 0 tours").waitFor();
    await page.getByTestId("sales-screen").waitFor();
    await page.getByText("Lucía Quispe").first().waitFor();
    const stored = await readSnapshot(page);
    expect(stored.leads.map((l) => [l.name, l.origin, l.stage, l.numPassengers, l.value, l.currency, l.notes ?? ""])).toEqual([
      ["Lucía Quispe", "Otro", "reserva_confirmada", 1, 1850.5, "PEN", "Origen original: Instagram"],
      ["Mark Evans", "Web", "seguimiento", 4, 900, "USD", ""],
    ]);
    await close();
  });
});

describe("workbook import safety", () => {
  /** A workbook whose reading writes into Object.prototype (a comment on the cell "__proto__"). */
  function craftedWorkbook(): Buffer {
    const sheet = XLSX.utils.aoa_to_sheet([["Nombre", "Email"], ["Ana Pérez", "ana@example.pe"]]);
    XLSX.utils.cell_add_comment(sheet.A2, "nota", "Autor");
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, sheet, "Leads");
    const zip = XLSX.CFB.read(new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" })), { type: "array" });
    const i = zip.FullPaths.findIndex((p: string) => p.endsWith("comments1.xml"));
    const xml = Buffer.from(zip.FileIndex[i].content as Uint8Array).toString("utf8").replace('ref="A2"', 'ref="__proto__"');
    zip.FileIndex[i].content = Buffer.from(xml, "utf8") as never;
    zip.FileIndex[i].size = Buffer.byteLength(xml);
    return Buffer.from(XLSX.CFB.write(zip, { fileType: "zip", type: "array" }) as number[]);
  }

  it("reads a crafted workbook in its worker: the page's objects stay clean", async () => {
    const crafted = craftedWorkbook();
    const path = join(scratchDir("malicioso"), "malicioso.xlsx");
    writeFileSync(path, crafted);
    const { page, close } = await openEdition(DEMO);
    // The same file read by the library inside the page does pollute (the fault is real)…
    const control = await page.evaluate(async (bytes) => {
      const late = (globalThis as unknown as { valdorantaLateCode: { load(n: string): Promise<{ read: (b: Uint8Array, o: object) => unknown }> } }).valdorantaLateCode;
      const reader = await late.load("xlsx");
      const before = Object.getOwnPropertyNames(Object.prototype).length;
      reader.read(new Uint8Array(bytes), { type: "array" });
      const polluted = Object.getOwnPropertyNames(Object.prototype).length > before;
      delete (Object.prototype as Record<string, unknown>).c;
      return polluted;
    }, [...crafted]);
    expect(control).toBe(true);
    // …while the import reads it in the worker and only plain rows come back.
    await openSettings(page);
    await importWorkbook(page, path, "malicioso.xlsx");
    await toast(page, "Excel importado: 1 leads, 0 pasajeros, 0 salidas, 0 pagos, 0 tours").waitFor();
    expect(await page.evaluate(() => Object.getOwnPropertyNames(Object.prototype).filter((k) => k === "c" || !(k in Object.getPrototypeOf({}))).length)).toBe(0);
    expect(await page.evaluate(() => "c" in {})).toBe(false);
    expect((await readSnapshot(page)).leads.map((l) => l.name)).toEqual(["Ana Pérez"]);
    await close();
  });

  it("refuses a workbook with nothing recognisable and keeps the dialog open", async () => {
    const sheet = XLSX.utils.aoa_to_sheet([["Nombre", "Tour"], ["Ana", "Cusco"]]);
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, sheet, "Hoja1");
    const path = join(scratchDir("hoja1"), "hoja1.xlsx");
    writeFileSync(path, Buffer.from(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer));
    const { page, close } = await openEdition(DEMO);
    const before = (await readSnapshot(page)).leads.length;
    await openSettings(page);
    await importWorkbook(page, path, "hoja1.xlsx");
    await toast(page, "El Excel no tiene datos reconocibles. Verifica hojas: Leads, Pasajeros, Salidas, Pagos o Tours.").waitFor();
    await page.getByRole("dialog", { name: "Importar Excel" }).getByRole("button", { name: "Sí, importar" }).waitFor();
    expect((await readSnapshot(page)).leads.length).toBe(before);
    // A file that is no workbook at all: the read failure.
    await page.getByRole("dialog", { name: "Importar Excel" }).getByRole("button", { name: "Cancelar" }).click();
    const bogus = join(scratchDir("roto"), "roto.xlsx");
    writeFileSync(bogus, Buffer.concat([Buffer.from([0x50, 0x4b, 0x03, 0x04]), Buffer.alloc(60, 7)]));
    await importWorkbook(page, bogus, "roto.xlsx");
    await toast(page, "Error al leer el Excel. Verifica que sea un .xlsx válido exportado del CRM o la plantilla masiva.").waitFor();
    expect((await readSnapshot(page)).leads.length).toBe(before);
    await close();
  });
});

describe.skipIf(!office)("the account menu's workbook export", () => {
  it.each([DEMO, LOCAL])("%s writes the five sheets that LibreOffice reads back", async (edition) => {
    const snapshot = storedSnapshot([storedLead({ name: "Rosa Mamani", stage: "seguimiento", value: 640, currency: "PEN", origin: "TikTok" }), storedLead({ name: "Tom Lee", stage: "perdido" })]);
    const { page, close } = await openEdition(edition, snapshot);
    const stored = await readSnapshot(page);
    const download = page.waitForEvent("download");
    await menuItem(page, "Exportar Excel");
    const file = await download;
    const span = await pageClockSpan(page);
    const utcDates = [...new Set([span.from, span.to].map((ms) => new Date(ms).toISOString().slice(0, 10)))];
    expect(utcDates.map((d) => `crm-agencias-turismo-${d}.xlsx`)).toContain(file.suggestedFilename());
    await toast(page, "Excel exportado con colores (5 hojas)").waitFor();
    const path = join(scratchDir("exportado"), "crm.xlsx");
    writeFileSync(path, readFileSync((await file.path())!));
    const sheets = officeSheets(path);
    expect(Object.keys(sheets).sort()).toEqual(["Leads (Ventas)", "Pagos", "Pasajeros", "Salidas", "Tours"].sort());
    const leads = sheets["Leads (Ventas)"];
    expect(leads[0]).toEqual(["Nombre", "Email", "Teléfono", "Origen", "Etapa", "Fecha viaje", "Pasajeros", "Valor", "Moneda", "Notas"]);
    expect(leads.slice(1).map((r) => r[0])).toEqual(stored.leads.map((l) => l.name));
    expect(sheets.Tours.slice(1).map((r) => r[0])).toEqual(stored.tours.map((t: { name: string }) => t.name));
    expect(sheets.Pagos.length - 1).toBe(stored.pagos.length);
    const book = XLSX.read(readFileSync(officeResave(path, "xlsx")), { type: "buffer", cellStyles: true });
    const fill = (sheet: string, a: string) => ((book.Sheets[sheet][a] as { s?: { fgColor?: { rgb?: string } } } | undefined)?.s?.fgColor?.rgb ?? "").toUpperCase();
    expect(fill("Leads (Ventas)", "A1")).toBe("065F46");
    expect(fill("Tours", "A1")).toBe("0F766E");
    await close();
  });
});
