// Code carried for later inside both editions, opened from disk under their own
// content-security policy: the libraries and the late screens load, work inside the page,
// share its modules, and a failed load is reported and tried again.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { DEMO, LOCAL, createAccess, expectToast, openAccountMenu, openFresh } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** Keeps the page from ever running idle-time work: the screens then load only on demand. */
const NO_IDLE = "window.requestIdleCallback = () => 0;";

/**
 * Every blob: address made for a screens or library script fails (so their loads fail) while
 * `__refuseBlobs` is set, as it is from the start; the small toast library (under 100 KB)
 * always loads. The count of refusals is readable as `__blobFailures`.
 */
const LOADS_FAIL = `
  globalThis.__blobFailures = 0;
  globalThis.__refuseBlobs = true;
  const make = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    if (blob && blob.type === "text/javascript" && blob.size > 100000 && globalThis.__refuseBlobs) {
      globalThis.__blobFailures += 1;
      throw new Error("blob refusé");
    }
    return make(blob);
  };`;

/** Lets the scripts load from now on. */
const acceptBlobs = (page: Page) => page.evaluate(() => ((globalThis as unknown as { __refuseBlobs: boolean }).__refuseBlobs = false));

/**
 * Lets Mi día be the first to ask for the screens. The demo's Mi día is the first screen and
 * asks once the page is idle, before the warm-up; in the local edition the warm-up after the
 * create-access page would ask first, so idle time is switched off there.
 */
const firstViewLoadsFirst = (file: string) => (file === LOCAL ? NO_IDLE : "");

interface Loaded {
  ms: number;
  exports: string[];
}

/** The detail of the mark left by the first load of a piece, once it is there. */
async function loadedMark(page: Page, name: string): Promise<Loaded> {
  const handle = await page.waitForFunction(
    (mark) => (performance.getEntriesByName(mark)[0] as PerformanceMark | undefined)?.detail ?? null,
    "valdoranta:loaded:" + name,
    { timeout: 20_000 },
  );
  return (await handle.jsonValue()) as Loaded;
}

/** Opens an edition at its first screen: the demo's shell, or the local edition's new access. */
async function openEdition(file: string, init?: string) {
  const opened = await openFresh(browser, file, { init });
  if (file === LOCAL) await createAccess(opened.page);
  await opened.page.getByTestId("identity-button").waitFor();
  return opened;
}

async function section(page: Page, label: string) {
  await page.locator("nav").getByRole("button", { name: label, exact: true }).click();
}

describe.each([DEMO, LOCAL])("late code in %s", (file) => {
  it("loads each library when the pointer enters or focus reaches a control marked for it", async () => {
    const { context, page, errors } = await openEdition(file, NO_IDLE);
    // The page's policy refuses every fetch, data: addresses included; the loader needs none.
    await expect(page.evaluate(() => fetch("data:text/plain,hola").then(() => "abierto", () => "rechazado"))).resolves.toBe("rechazado");
    // The first view (Mi día) is itself a late screen and asks for the screens at once; the
    // libraries wait for a control that needs them.
    const libraryMarks = () =>
      page.evaluate(() => performance.getEntriesByType("mark").map((m) => m.name).filter((n) => !n.endsWith(":screens") && !n.endsWith(":toasts")));
    expect(await libraryMarks()).toEqual([]);

    await page.evaluate(() => {
      const button = document.createElement("button");
      button.textContent = "Descargar PDF";
      button.dataset.warm = "pdf";
      document.body.append(button);
    });
    await page.getByRole("button", { name: "Descargar PDF" }).hover();
    const pdf = await loadedMark(page, "pdf");
    expect(pdf.exports).toEqual(["jsPDF"]);
    expect(pdf.ms).toBeGreaterThan(0);

    // The account menu's spreadsheet export warms the workbook library when focus reaches it.
    await openAccountMenu(page);
    const excel = page.getByRole("menuitem", { name: "Exportar Excel" });
    await expect(excel.getAttribute("data-warm")).resolves.toBe("xlsx");
    await excel.focus();
    const xlsx = await loadedMark(page, "xlsx");
    expect(xlsx.exports).toEqual(expect.arrayContaining(["utils", "write", "read"]));

    // Loaded once: warming again or loading for use leaves no second mark.
    await page.getByRole("button", { name: "Descargar PDF" }).hover();
    await page.evaluate(() => (globalThis as unknown as { valdorantaLateCode: { load(n: string): Promise<unknown> } }).valdorantaLateCode.load("pdf"));
    expect(await page.evaluate(() => performance.getEntriesByName("valdoranta:loaded:pdf").length)).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("writes a PDF with jsPDF and writes and reads back a workbook inside the page", async () => {
    const { context, page, errors } = await openEdition(file, NO_IDLE);
    const result = await page.evaluate(async () => {
      const late = (globalThis as unknown as { valdorantaLateCode: { load(n: string): Promise<any> } }).valdorantaLateCode;
      const { jsPDF } = await late.load("pdf");
      const doc = new jsPDF();
      doc.text("Cotización — Valle Sagrado", 10, 10);
      doc.addPage();
      doc.text("Itinerario", 10, 10);
      const pdf = new TextDecoder("latin1").decode(doc.output("arraybuffer"));

      const XLSX = await late.load("xlsx");
      const rows = [
        ["Cliente", "Valor", "Destino"],
        ["Ana Núñez", 1250.5, "Cusco"],
        ["Luis Peña", 980, "Paracas"],
      ];
      const book = XLSX.utils.book_new();
      XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), "Leads");
      const bytes: ArrayBuffer = XLSX.write(book, { type: "array", bookType: "xlsx" });
      const back = XLSX.read(bytes, { type: "array" });
      return {
        pdfStart: pdf.slice(0, 8),
        pdfEnd: pdf.trimEnd().slice(-5),
        pages: (pdf.match(/\/Type \/Page\b/g) ?? []).length,
        zip: Array.from(new Uint8Array(bytes).slice(0, 2)),
        sheets: back.SheetNames,
        rows: XLSX.utils.sheet_to_json(back.Sheets.Leads, { header: 1 }),
      };
    });
    expect(result.pdfStart).toBe("%PDF-1.3");
    expect(result.pdfEnd).toBe("%%EOF");
    expect(result.pages).toBe(2);
    expect(result.zip).toEqual([0x50, 0x4b]); // "PK": an .xlsx is a zip archive
    expect(result.sheets).toEqual(["Leads"]);
    expect(result.rows).toEqual([
      ["Cliente", "Valor", "Destino"],
      ["Ana Núñez", 1250.5, "Cusco"],
      ["Luis Peña", 980, "Paracas"],
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("shows a section opened before the screens have loaded, sharing the page's context and toasts", async () => {
    const { context, page, errors } = await openEdition(file, NO_IDLE);
    await section(page, "Ventas");
    await page.getByTestId("sales-screen").waitFor();
    const screens = await loadedMark(page, "screens");
    expect(screens.exports).toEqual(expect.arrayContaining(["SalesScreen", "ClientsScreen", "LeadDialogs", "SettingsDataScreen"]));
    // The contact form (an overlay of the same piece) reads the page's application state and
    // reports through the page's one toast area.
    await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    await form.getByPlaceholder("Nombre del cliente o grupo").fill("Cliente Diferido");
    await form.getByPlaceholder("+51 999 999 999").fill("+51 987 654 321");
    await form.getByRole("button", { name: "Crear lead" }).click();
    await expectToast(page, "Lead creado");
    await section(page, "Clientes");
    await page.getByText("Cliente Diferido").first().waitFor();
    await section(page, "Ajustes");
    await page.getByRole("heading", { name: "Ajustes" }).waitFor();
    await expect(page.locator("[data-sonner-toaster]").count()).resolves.toBe(1);
    expect(await page.evaluate(() => performance.getEntriesByName("valdoranta:loaded:screens").length)).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("opens the team dialog after the first view's load of the screens failed", async () => {
    const { context, page, errors } = await openEdition(file, firstViewLoadsFirst(file) + LOADS_FAIL);
    // Mi día is the first to ask for the screens: that load fails.
    await expectToast(page, "No se pudo abrir esta sección.");
    await expect(page.getByRole("dialog", { name: "Accesos del equipo" }).count()).resolves.toBe(0);
    await acceptBlobs(page);
    const team = page.locator("nav").getByRole("button", { name: "Equipo", exact: true });
    await team.click();
    await page.getByRole("dialog", { name: "Accesos del equipo" }).getByText("Equipo de la agencia").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("loads the screens and the toast library by itself once the first screen is drawn", async () => {
    const { context, page, errors } = await openEdition(file);
    await loadedMark(page, "screens");
    expect((await loadedMark(page, "toasts")).exports).toEqual(expect.arrayContaining(["toast", "Toaster"]));
    await section(page, "Ventas");
    await page.getByTestId("sales-screen").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("reports a failed load in Spanish, keeps the page usable and loads on the next visit", async () => {
    const { context, page, errors } = await openEdition(file, firstViewLoadsFirst(file) + LOADS_FAIL);
    // The first view's load fails: Mi día keeps its still placeholder and the page stays usable.
    await expectToast(page, "No se pudo abrir esta sección.");
    await expect(page.getByTestId("screen-loading").getAttribute("aria-busy")).resolves.toBe("false");
    expect(await page.evaluate(() => (globalThis as unknown as { __blobFailures: number }).__blobFailures)).toBeGreaterThanOrEqual(1);
    await expect(page.getByText("Error en el CRM").count()).resolves.toBe(0);
    await expect(page.locator("#fatal-error-overlay").count()).resolves.toBe(0);

    await acceptBlobs(page);
    await section(page, "Ventas");
    await page.getByTestId("sales-screen").waitFor();

    // A library that fails is reported the same way, and no failure overlay follows.
    await page.evaluate(() => ((globalThis as unknown as { __refuseBlobs: boolean }).__refuseBlobs = true));
    await page.evaluate(() => {
      void (globalThis as unknown as { valdorantaLateCode: { load(n: string): Promise<unknown> } }).valdorantaLateCode.load("pdf");
    });
    await expectToast(page, "No se pudo cargar el generador de PDF.");
    await page.waitForTimeout(100);
    await expect(page.locator("#fatal-error-overlay").count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
