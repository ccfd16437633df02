// "Reportes" in both editions: campaigns with their spend, the commission rate, the sellers'
// ranking, the date filter; screenshots in light, dark and at 390 px.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { lead, payment, storedSnapshot } from "../../payload/crm/core/app/testing/fixtures";
import { launchBrowser, openPayload, screenshot } from "./browser";
import { ADMIN, goToSection, readSnapshot } from "./sales-helpers";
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

  it("shows finance only its booked trips", async () => {
    const { page, context, errors } = await openLocalHome(browser, FINANCE, agency);
    await openReports(page);
    await expect(page.getByTestId("report-stages").innerText()).resolves.toContain("Reserva Confirmada: 2");
    await expect(page.getByTestId("report-stages").innerText()).resolves.toContain("Nuevo Lead: 0");
    expect((await sellerRows(page)).map((r) => r[0])).toEqual(["1Sofía Ventas", "2Sin asignar"]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it.each([
    ["light", { width: 1440, height: 900 }],
    ["dark", { width: 1440, height: 900 }],
    ["390", { width: 390, height: 844 }],
  ] as const)("demo reports in %s", async (look, viewport) => {
    const { page, context, errors } = await openPayload(browser, "Ver-demo.html", { viewport });
    await openReports(page);
    if (look === "dark") await page.getByTitle("Cambiar apariencia").click();
    await expect(page.getByTestId("report-sellers").locator("tbody tr").count()).resolves.toBeGreaterThan(0);
    await page.setViewportSize({ width: viewport.width, height: await page.evaluate(() => document.querySelector("main")!.scrollHeight + 64) });
    await screenshot(page, `reports-${look}`);
    if (look === "390") await expect(page.evaluate(() => document.querySelector("main")!.scrollWidth)).resolves.toBeLessThanOrEqual(390);
    expect(errors).toEqual([]);
    await context.close();
  });
});
