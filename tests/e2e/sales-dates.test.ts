// Calendar dates on the sales screens are written dd/mm/yyyy, as everywhere else in the CRM.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { lead, storedSnapshot } from "../../payload/crm/core/app/testing/fixtures";
import { LOCAL, createAccess, openFresh } from "./app-helpers";
import { launchBrowser } from "./browser";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe("travel dates on the lead list", () => {
  it("show as dd/mm/yyyy, also for a date stored with its time", async () => {
    const stored = storedSnapshot({
      leads: [
        lead("a", { name: "Ana Fecha", travelDate: "2026-12-20" }),
        // Late evening in Lima is already the next day in UTC: the stored date part is what shows.
        lead("b", { name: "Beto Instante", travelDate: "2027-01-05T03:30:00.000Z" }),
        lead("c", { name: "Carla Sin Fecha" }),
      ],
    });
    const { context, page, errors } = await openFresh(browser, LOCAL, {
      init: `localStorage.setItem("valdoranta-crm-data.json", ${JSON.stringify(JSON.stringify(stored))});`,
    });
    await page.clock.install({ time: new Date("2026-11-20T15:00:00.000Z") });
    await page.reload();
    await createAccess(page);
    await page.locator("aside nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await page.getByRole("button", { name: "Vista Lista" }).click();
    const row = (name: string) => page.locator("[data-lead-row]", { hasText: name });
    await expect.poll(() => row("Ana Fecha").innerText()).toContain("Viaje: 20/12/2026");
    expect(await row("Beto Instante").innerText()).toContain("Viaje: 05/01/2027");
    expect(await row("Carla Sin Fecha").innerText()).not.toContain("Viaje:");
    expect(await page.getByTestId("lead-list").innerText()).not.toMatch(/\d{4}-\d{2}-\d{2}/);
    expect(errors).toEqual([]);
    await context.close();
  });
});
