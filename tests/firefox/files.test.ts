// Files in and out of Firefox, pages opened from disk: the quote PDF of the "Plan" tab read back
// by poppler and qpdf, the account menu's workbook read back by LibreOffice, and that workbook
// imported through "Seleccionar Excel e importar" (read in its worker made from a blob: address).
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { basename } from "node:path";
import type { Browser, Page } from "puppeteer-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { expectInOrder, readPdf } from "../../payload/crm/quotes/testing/pdfReader";
import { ADMIN, storedLead } from "../e2e/sales-helpers";
import { officeAvailable, officeSheets } from "../office/office";
import { download, launchFirefox, openInFirefox, openLocalSignedIn, press, sampleAgency, screenshot, section, waitForText, type Opened } from "./firefox";

let browser: Browser;
beforeAll(async () => {
  browser = await launchFirefox();
});
afterAll(async () => {
  await browser?.close();
});

const signedIn = '[data-testid="identity-button"]';
const toasts = "[data-sonner-toast]";
const A4: [number, number] = [595.28, 841.89];

/** The snapshot as the edition stored it (memory in the demo, local storage in the local edition). */
function readSnapshot(page: Page): Promise<{ leads: { id: string; name: string }[]; [part: string]: unknown }> {
  return page.evaluate(() => {
    const area = (globalThis as { memoriaCRM?: Storage }).memoriaCRM ?? localStorage;
    return JSON.parse(area.getItem("valdoranta-crm-data.json") ?? "null");
  });
}

async function openTripFile(page: Page, leadId: string): Promise<void> {
  await section(page, "Expedientes");
  await (await page.waitForSelector(`[data-trip-row="${leadId}"]`, { timeout: 10_000 }))!.click();
  await page.waitForSelector('[data-testid="trip-file"]');
}

describe("files in Firefox", () => {
  it("the Plan tab's quote PDF downloads under its Spanish name as a one-page A4 with the version's lines", async () => {
    const { page, context, errors, start } = await openInFirefox(browser, "Ver-demo.html");
    await page.waitForSelector(signedIn);
    // Gabriel Borrador: the sample lead with a saved version.
    await openTripFile(page, "l8");
    const path = await download(browser, () => press(page, "Cotización PDF", '[data-testid="plan-actions"]'));
    expect(basename(path)).toBe("Cotización-V-L8-v1.pdf");
    const pdf = readPdf(path);
    expect(pdf.pages).toBe(1);
    expect(pdf.size[0]).toBeCloseTo(A4[0], 1);
    expect(pdf.size[1]).toBeCloseTo(A4[1], 1);
    expect(pdf.check).toContain("No syntax or stream encoding errors found");
    const travel = addDays(limaDate(start), 20);
    expectInOrder(pdf.pageTexts[0], [
      "COTIZACIÓN",
      "Valdoranta V-L8 / v1",
      "Cusco y Valle Sagrado",
      "Para Gabriel Borrador · 2 viajeros",
      `${formatDate(travel)} al ${formatDate(addDays(travel, 2))}`,
      "Dos noches en Cusco",
      "Pisac y Ollantaytambo",
      "Total del grupo S/ 830.00",
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it.skipIf(!officeAvailable())(
    "the local edition's workbook export is read by LibreOffice; imported through Ajustes in either edition, its worker starts and the edition takes its data",
    async () => {
      // The sample agency plus a lead of our own, stored in the local edition.
      const agency = sampleAgency();
      agency.leads.push(storedLead({ name: "Zoë Ñahui Firefox", stage: "seguimiento", value: 1234.5, currency: "PEN", origin: "Web" }));
      const local = await openLocalSignedIn(browser, agency, ADMIN);
      const stored = await readSnapshot(local.page);
      const names = stored.leads.map((l) => l.name);
      expect(names).toContain("Zoë Ñahui Firefox");

      await local.page.click(signedIn);
      const path = await download(browser, () => press(local.page, "Exportar Excel", '[role="menu"]'));
      await waitForText(local.page, toasts, /Excel exportado con colores \(5 hojas\)/);
      // Named after the UTC date of the page clock.
      const now = await local.page.evaluate(() => Date.now());
      const days = [...new Set([local.start, now].map((ms) => new Date(ms).toISOString().slice(0, 10)))];
      expect(days.map((d) => `crm-agencias-turismo-${d}.xlsx`)).toContain(basename(path));
      const sheets = officeSheets(path);
      expect(Object.keys(sheets).sort()).toEqual(["Leads (Ventas)", "Pagos", "Pasajeros", "Salidas", "Tours"]);
      expect(sheets["Leads (Ventas)"].slice(1).map((row) => row[0])).toEqual(names);
      const ours = sheets["Leads (Ventas)"].find((row) => row[0] === "Zoë Ñahui Firefox")!;
      expect(ours.slice(3, 5)).toEqual(["Web", "Seguimiento"]);
      expect(sheets.Tours.slice(1).map((row) => row[0])).toEqual((stored.tours as { name: string }[]).map((t) => t.name));
      expect(sheets.Salidas.length - 1).toBe((stored.salidas as unknown[]).length);
      expect(local.errors).toEqual([]);
      await local.context.close();

      // Imported through Ajustes: into the demo, whose sample agency it replaces, and into a
      // local edition with an empty agency, which keeps it in local storage.
      const editions: [string, () => Promise<Opened>][] = [
        ["demo", () => openInFirefox(browser, "Ver-demo.html")],
        ["local", () => openLocalSignedIn(browser, { leads: [], tours: [], salidas: [], pagos: [], passengers: [] }, ADMIN)],
      ];
      for (const [edition, open] of editions) {
        const opened = await open();
        const { page } = opened;
        await page.waitForSelector(signedIn);
        await page.evaluate(() => {
          // Which workers the page starts, and from what kind of address.
          const started: string[] = [];
          (globalThis as { startedWorkers?: string[] }).startedWorkers = started;
          const Native = window.Worker;
          window.Worker = class extends Native {
            constructor(url: string | URL, options?: WorkerOptions) {
              super(url, options);
              started.push(`${String(url).split(":")[0]}:${options?.type ?? "classic"}`);
            }
          };
        });
        await section(page, "Ajustes");
        const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10_000 }), press(page, "Seleccionar Excel e importar")]);
        await chooser.accept([path]);
        await waitForText(page, '[role="dialog"]', new RegExp(`¿Importar ${basename(path).replace(/\./g, "\\.")}\\?`));
        if (edition === "demo") await screenshot(page, "firefox-workbook-import");
        await press(page, "Sí, importar", '[role="dialog"]');
        const toast = await waitForText(page, toasts, /^Excel importado: /);
        expect(toast, edition).toMatch(new RegExp(`^Excel importado: ${names.length} leads, \\d+ pasajeros, ${(stored.salidas as unknown[]).length} salidas, \\d+ pagos, ${(stored.tours as unknown[]).length} tours`));
        expect(await page.evaluate(() => (globalThis as { startedWorkers?: string[] }).startedWorkers), edition).toEqual(["blob:classic"]);
        await page.waitForSelector('[data-testid="sales-screen"]');
        await expect.poll(async () => (await readSnapshot(page)).leads.map((l) => l.name), { timeout: 10_000, message: edition }).toEqual(names);
        expect(opened.errors, edition).toEqual([]);
        await opened.context.close();
      }
    },
    120_000,
  );
});
