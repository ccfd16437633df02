// "Reportes" in both editions: campaigns with their spend, the commission rate, the sellers'
// ranking, the date filter; screenshots in light, dark and at 390 px.
import { readFileSync } from "node:fs";
import XLSX from "xlsx-js-style";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { lead, payment, storedSnapshot } from "../../payload/crm/core/app/testing/fixtures";
import { launchBrowser, openPayload, pageDates, screenshot } from "./browser";
import { expectAccessibleInBothThemes } from "./axe";
import { ADMIN, goToSection, readSnapshot, toast } from "./sales-helpers";
import { FINANCE, openLocalHome } from "./home-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const booked = { stage: "reserva_confirmada" as const };
/** Four leads of one campaign (one booked and paid), one seller with nothing booked, two unassigned. */
const agency = storedSnapshot({
  leads: [
    lead("v1", { tags: ["camp:verano"], assignedTo: "Sofía Ventas", ...booked, value: 400, travelDate: "2026-12-20" }),
    lead("v2", { tags: ["camp:verano"], assignedTo: "Sofía Ventas", travelDate: "2026-12-22" }),
    lead("v3", { tags: ["camp:verano"], assignedTo: "Sofía Ventas", travelDate: "2027-01-10" }),
    lead("v4", { tags: ["camp:verano"], assignedTo: "Sofía Ventas", travelDate: "2027-01-12" }),
    lead("p1", { origin: "Web", assignedTo: "Pedro Nuevo", travelDate: "2026-12-21" }),
    lead("n1", { origin: "Oficina", assignedTo: "", ...booked, value: 100, travelDate: "2026-12-23" }),
    lead("n2", { origin: "Oficina", assignedTo: "  ", travelDate: "2026-12-24" }),
  ],
  pagos: [payment("v1", 200, { date: "2026-12-10" })],
  commissionPct: 5,
});

async function openReports(page: Page) {
  await goToSection(page, "Reportes");
  await page.getByTestId("reports-screen").waitFor();
}

/** Presses an export button and reads the downloaded workbook's one sheet back as rows. */
async function exported(page: Page, press: () => Promise<void>): Promise<{ file: string; sheets: string[]; rows: Record<string, unknown>[] }> {
  const download = page.waitForEvent("download");
  await press();
  const file = await download;
  const book = XLSX.read(readFileSync((await file.path())!), { type: "buffer" });
  return { file: file.suggestedFilename(), sheets: book.SheetNames, rows: XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], { defval: "" }) };
}

async function sellerRows(page: Page): Promise<string[][]> {
  return page.getByTestId("report-sellers").locator("tbody tr").evaluateAll((rows) => rows.map((r) => Array.from(r.querySelectorAll("td")).map((td) => (td.textContent ?? "").trim())));
}

describe("Reportes", () => {
  it("turns campaign spend into cost per lead, clamps the commission rate and ranks every seller", async () => {
    const { page, context, errors } = await openLocalHome(browser, ADMIN, agency);
    await openReports(page);
    const campaigns = page.getByTestId("report-campaigns");
    const verano = campaigns.locator('tr[data-campaign="verano"]');
    await expect(verano.getByTestId("cost-per-lead").innerText()).resolves.toBe("—");
    await verano.getByLabel("Gasto ads verano").fill("300");
    await verano.getByLabel("Gasto ads verano").press("Enter");
    await expect.poll(() => verano.getByTestId("cost-per-lead").innerText()).toBe("US$ 75.00");
    await expect.poll(async () => (await readSnapshot(page)).campaignSpend).toEqual({ verano: 300 });
    await expect(campaigns.locator('tr[data-campaign="Web"]').getByTestId("cost-per-lead").innerText()).resolves.toBe("—");
    const sheet = await exported(page, () => campaigns.getByRole("button", { name: "Excel" }).click());
    expect([sheet.file, sheet.sheets]).toEqual(["campanas-roi-crm.xlsx", ["Datos"]]);
    expect(sheet.rows).toEqual([
      { Campaña: "verano", Leads: 4, Reservas: 1, "Conversión %": 25, "Pipeline USD": 400, "Gasto ads USD": 300, "Costo/lead": 75, ROI: 100 },
      { Campaña: "Oficina", Leads: 2, Reservas: 1, "Conversión %": 50, "Pipeline USD": 100, "Gasto ads USD": 0, "Costo/lead": "", ROI: "" },
      { Campaña: "Web", Leads: 1, Reservas: 0, "Conversión %": 0, "Pipeline USD": 0, "Gasto ads USD": 0, "Costo/lead": "", ROI: "" },
    ]);
    await toast(page, "Excel exportado con formato de colores").waitFor();

    expect(await sellerRows(page)).toEqual([
      ["1Sofía Ventas", "4", "1", "US$ 200.00", "US$ 10.00"],
      ["2Sin asignar", "2", "1", "US$ 0.00", "US$ 0.00"],
      ["3Pedro Nuevo", "1", "0", "US$ 0.00", "US$ 0.00"],
    ]);
    const rate = page.getByLabel("% comisión");
    await rate.fill("80");
    await rate.press("Enter");
    await expect.poll(async () => (await readSnapshot(page)).commissionPct).toBe(50);
    await expect(rate.inputValue()).resolves.toBe("50");
    await expect(page.getByTestId("report-sellers").innerText()).resolves.toContain("Estimación al 50% sobre cobros.");
    expect((await sellerRows(page))[0]).toEqual(["1Sofía Ventas", "4", "1", "US$ 200.00", "US$ 100.00"]);

    // The date range narrows every card; undated records would stay.
    await page.getByTestId("reports-screen").getByLabel("Desde").fill("2027-01-01");
    await expect.poll(() => sellerRows(page)).toEqual([["1Sofía Ventas", "2", "0", "US$ 0.00", "US$ 0.00"]]);
    await expect(page.getByTestId("report-stages").innerText()).resolves.toContain("Nuevo Lead: 2");
    await page.getByRole("button", { name: "Limpiar fechas" }).click();
    await expect.poll(async () => (await sellerRows(page)).length).toBe(3);

    // Stored after a reload: the local edition keeps the spend and the rate.
    await page.reload();
    await page.getByPlaceholder("Tu usuario").fill(ADMIN.username);
    await page.getByPlaceholder("Tu contraseña").fill(ADMIN.password);
    await page.getByRole("button", { name: "Entrar al CRM" }).click();
    await openReports(page);
    await expect(page.getByTestId("report-campaigns").locator('tr[data-campaign="verano"]').getByTestId("cost-per-lead").innerText()).resolves.toBe("US$ 75.00");
    await expect(page.getByLabel("% comisión").inputValue()).resolves.toBe("50");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("exports the demo's departures and stages, and refuses an empty report", async () => {
    const { page, context, errors } = await openPayload(browser, "Ver-demo.html");
    await openReports(page);
    const seats = await exported(page, () => page.getByTestId("report-occupancy").getByRole("button", { name: "Exportar Excel" }).click());
    expect(seats.file).toBe("ocupacion-salidas.xlsx");
    expect(seats.rows[0]).toEqual({ Código: "PER-041", Capacidad: 12, Pasajeros: 1, Ocupación: "8%" });
    expect(seats.rows.map((r) => r["Código"])).toEqual(["PER-041", "PER-042", "PER-043", "PER-044"]);
    const stages = await exported(page, () => page.getByTestId("report-stages").getByRole("button", { name: "Exportar Excel" }).click());
    expect(stages.file).toBe("leads-por-etapa.xlsx");
    expect(stages.rows.reduce((n, r) => n + Number(r.Cantidad), 0)).toBe((await readSnapshot(page)).leads.length);
    // A range with nothing in it: the export says so and writes no file.
    await page.getByTestId("reports-screen").getByLabel("Desde").fill("2090-01-01");
    await page.getByTestId("reports-screen").getByLabel("Hasta").fill("2090-01-31");
    await expect.poll(() => page.getByTestId("totals-cobros-por-metodo").innerText()).toContain("Sin movimientos en estas fechas.");
    const alert = new Promise<string>((done) => page.once("dialog", (d) => void d.accept().then(() => done(d.message()))));
    let downloads = 0;
    page.on("download", () => (downloads += 1));
    await page.getByTestId("totals-cobros-por-metodo").getByRole("button", { name: "Exportar Excel" }).click();
    await expect(alert).resolves.toBe("No hay datos para exportar");
    expect(downloads).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("shows finance only its booked trips", async () => {
    const { page, context, errors } = await openLocalHome(browser, FINANCE, agency);
    await openReports(page);
    await expect(page.getByTestId("report-stages").innerText()).resolves.toContain("Reserva Confirmada: 2");
    await expect(page.getByTestId("report-stages").innerText()).resolves.toContain("Nuevo Lead: 0");
    expect((await sellerRows(page)).map((r) => r[0])).toEqual(["1Sofía Ventas", "2Sin asignar"]);
    expect(errors).toEqual([]);
    await context.close();
  });

});

async function openManagement(page: Page) {
  await goToSection(page, "Gerencia");
  await page.getByTestId("management-summary").waitFor();
}

describe("Gerencia", () => {
  it("saves a goal through the goal command and shows the month's progress against it", async () => {
    const probe = await openPayload(browser, "Ver-demo.html");
    const day = (await pageDates(probe.page)).at(-1)!;
    await probe.context.close();
    const month = day.slice(0, 7);
    const sold = storedSnapshot({
      leads: [
        lead("soles", { name: "Viaje en soles", ...booked, travelDate: day, value: 12500, currency: "PEN" }),
        lead("dolares", { name: "Viaje en dólares", ...booked, travelDate: day, value: 300, currency: "USD" }),
      ],
    });
    const { page, context, errors } = await openLocalHome(browser, ADMIN, sold);
    await openManagement(page);
    const summary = page.getByTestId("management-summary");
    await expect(page.getByLabel("Mes", { exact: true }).inputValue()).resolves.toBe(month);
    await expect(page.getByTestId("goal-badge").innerText()).resolves.toBe("Sin meta definida");
    await expect(page.getByRole("progressbar").count()).resolves.toBe(0);
    await expect(page.getByTestId("month-total").innerText()).resolves.toBe("S/ 12,500.00");
    await expect(page.getByTestId("month-results").innerText()).resolves.not.toContain("Viaje en dólares");

    for (const typed of ["0", "abc", "0.001"]) {
      await page.getByLabel("Meta mensual").fill(typed);
      await page.getByRole("button", { name: "Guardar meta" }).click();
      await expect(summary.getByRole("alert").innerText()).resolves.toBe("Indica una meta positiva.");
    }
    expect((await readSnapshot(page)).targets).toEqual({});

    await page.getByLabel("Meta mensual").fill("10000");
    await page.getByRole("button", { name: "Guardar meta" }).click();
    await toast(page, "Meta guardada.").waitFor();
    await expect.poll(() => page.getByTestId("goal-badge").innerText()).toBe("125 % de la meta");
    await expect(page.getByRole("progressbar", { name: "Avance de ventas" }).isVisible()).resolves.toBe(true);
    await expect(page.getByTestId("goal-line").innerText()).resolves.toBe("Meta alcanzada · Meta mensual S/ 10,000.00");
    await expect(page.getByLabel("Meta mensual").inputValue()).resolves.toBe("10000.00");
    await expect.poll(async () => (await readSnapshot(page)).targets).toEqual({ [`${month}-PEN`]: 1_000_000 });

    // The dollar view counts only the dollar trip and has a goal of its own.
    await page.getByLabel("Moneda del reporte").selectOption("USD");
    await expect(page.getByTestId("month-total").innerText()).resolves.toBe("US$ 300.00");
    await expect(page.getByTestId("goal-badge").innerText()).resolves.toBe("Sin meta definida");
    await expect(page.getByTestId("month-results").innerText()).resolves.toContain("Faltan gastos");
    await expect(page.getByTestId("month-figures").innerText()).resolves.toContain("Sin calcular");
    await expectAccessibleInBothThemes(page, "Gerencia");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("opens on the month and currency of the address, and in the demo keeps a goal until reload", async () => {
    const { page, context, errors } = await openPayload(browser, "Ver-demo.html", { suffix: "?period=2031-02&cc=USD" });
    await openManagement(page);
    await expect(page.getByLabel("Mes", { exact: true }).inputValue()).resolves.toBe("2031-02");
    await expect(page.getByLabel("Moneda del reporte").inputValue()).resolves.toBe("USD");
    await page.getByLabel("Meta mensual").fill("2500,5");
    await page.getByRole("button", { name: "Guardar meta" }).click();
    await toast(page, "Meta guardada.").waitFor();
    await expect.poll(() => page.getByTestId("goal-badge").innerText()).toBe("0 % de la meta");
    await expect(page.getByTestId("goal-line").innerText()).resolves.toBe("Faltan US$ 2,500.50 · Meta mensual US$ 2,500.50");
    expect(errors).toEqual([]);
    await context.close();
  });

});

describe("screenshots", () => {
  const looks = [
    ["light", { width: 1440, height: 900 }],
    ["dark", { width: 1440, height: 900 }],
    ["390", { width: 390, height: 844 }],
  ] as const;
  it.each([
    ["reports", openReports],
    ["management", openManagement],
  ] as const)("demo %s in light, dark and at 390 px", async (name, open) => {
    for (const [look, viewport] of looks) {
      const { page, context, errors } = await openPayload(browser, "Ver-demo.html", { viewport });
      await open(page);
      if (look === "dark") await page.getByTitle("Cambiar apariencia").click();
      await page.setViewportSize({ width: viewport.width, height: await page.evaluate(() => document.querySelector("main")!.scrollHeight + 64) });
      await screenshot(page, `${name}-${look}`);
      // Nothing sticks out sideways on a phone (wide tables scroll inside their card).
      if (look === "390") await expect(page.evaluate(() => document.querySelector("main")!.scrollWidth)).resolves.toBeLessThanOrEqual(390);
      expect(errors).toEqual([]);
      await context.close();
    }
  });
});
