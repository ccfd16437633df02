// Navigation state shared by the sales sections: one set of lead filters for "Ventas" and
// "Clientes", and the main area brought back to the top when a section is chosen again.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, screenshot } from "./browser";
import { ADMIN, createLead, goToSection, openLocalSales, storedLead, storedSnapshot, toast } from "./sales-helpers";

// Saturday evening in Lima, late enough that the UTC date is already the next day.
const NOW = "2026-12-19T23:30:00-05:00";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const summary = (page: Page) => page.getByTestId("sales-summary").innerText();
const clientCards = (page: Page) => page.locator("[data-client-card]").count();
const mainScroll = (page: Page) => page.getByTestId("section-content").evaluate((el) => el.scrollTop);

describe("lead filters shared by Ventas and Clientes (local edition)", () => {
  it("a tag chosen in Clientes still filters Ventas after a new client is created; the navigation empties it", async () => {
    const leads = [
      storedLead({ name: "Vip Uno", phone: "+51 911 000 001", tags: ["VIP"] }),
      storedLead({ name: "Vip Dos", phone: "+51 911 000 002", tags: ["VIP", "Familia"] }),
      storedLead({ name: "Sin Etiqueta", phone: "+51 911 000 003" }),
      storedLead({ name: "Familia Sola", phone: "+51 911 000 004", tags: ["Familia"] }),
    ];
    const { context, page, errors } = await openLocalSales(browser, ADMIN, storedSnapshot(leads), { now: NOW });
    await expect(summary(page)).resolves.toMatch(/^4 consultas/);

    await goToSection(page, "Clientes");
    await page.getByLabel("Etiqueta").selectOption("VIP");
    await expect.poll(() => clientCards(page)).toBe(2);

    // The contact form switches to "Ventas" without the navigation: the filters stay.
    await createLead(page, { name: "Cliente Nuevo", phone: "+51 911 000 005" });
    await expect.poll(() => toast(page, "Lead creado").count()).toBe(1);
    await page.getByTestId("sales-screen").waitFor();
    await expect.poll(() => summary(page)).toMatch(/^2 consultas/);
    const names = await page.locator("[data-lead-card]").allInnerTexts();
    expect(names.filter((t) => t.includes("Vip ")).length).toBe(2);
    expect(names.some((t) => t.includes("Sin Etiqueta"))).toBe(false);
    await screenshot(page, "store-filters-carried-to-sales");

    // Choosing either section in the navigation empties every filter.
    await goToSection(page, "Clientes");
    await expect(page.getByLabel("Etiqueta").inputValue()).resolves.toBe("");
    await expect.poll(() => clientCards(page)).toBe(5);
    await page.getByLabel("Etiqueta").selectOption("Familia");
    await goToSection(page, "Ventas");
    await expect.poll(() => summary(page)).toMatch(/^5 consultas/);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("choosing a section again (local edition)", () => {
  it("brings the main area back to the top, in the list view and in Clientes", async () => {
    const many = Array.from({ length: 40 }, (_, i) => storedLead({ name: `Cliente ${String(i).padStart(2, "0")}`, email: `c${i}@correo.pe` }));
    const { context, page, errors } = await openLocalSales(browser, ADMIN, storedSnapshot(many), { now: NOW });
    await page.getByTestId("view-switch").click();
    await expect.poll(() => page.locator("[data-lead-row]").count()).toBe(40);
    const main = page.getByTestId("section-content");
    for (const section of ["Ventas", "Clientes"]) {
      if (section === "Clientes") await goToSection(page, "Clientes");
      await main.evaluate((el) => el.scrollTo(0, el.scrollHeight));
      await expect.poll(() => mainScroll(page)).toBeGreaterThan(500);
      // The page itself does not scroll: the main area does.
      await expect(page.evaluate(() => document.scrollingElement!.scrollTop)).resolves.toBe(0);
      await goToSection(page, section);
      await expect.poll(() => mainScroll(page)).toBe(0);
    }
    await screenshot(page, "store-section-again-top");
    // Still the list: choosing the section again keeps the board/list switch.
    await goToSection(page, "Ventas");
    await expect(page.locator("[data-lead-row]").count()).resolves.toBe(40);
    expect(errors).toEqual([]);
    await context.close();
  });
});
