// Screenshots of the sales screens in light and dark, for the eye (build/screenshots/).
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser, screenshot } from "./browser";
import { card, openDemoSales } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe("sales screens", () => {
  it.each(["light", "dark"] as const)("board, list, form and profile in %s", async (theme) => {
    const { context, page, errors } = await openDemoSales(browser, { viewport: { width: 1440, height: 900 } });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    await expect(page.evaluate(() => document.documentElement.classList.contains("dark"))).resolves.toBe(theme === "dark");
    await card(page, "Ramiro Supuesto").getByRole("button", { name: "Más opciones" }).click();
    await screenshot(page, `sales-board-${theme}`);
    await page.getByRole("button", { name: "Vista Lista" }).click();
    await page.getByTestId("lead-list").waitFor();
    await screenshot(page, `sales-list-${theme}`);
    await page.getByRole("button", { name: "Nuevo cliente" }).click();
    await page.getByRole("button", { name: /Más detalles/ }).click();
    await screenshot(page, `sales-form-${theme}`);
    await page.getByRole("button", { name: "Cancelar" }).click();
    await page.locator("[data-lead-row]").filter({ hasText: "Carolina Ejemplo" }).getByRole("button", { name: "Perfil" }).click();
    await page.getByRole("dialog", { name: "Perfil de contacto" }).getByRole("button", { name: "+ VIP" }).click();
    await screenshot(page, `sales-profile-${theme}`);
    await page.getByRole("button", { name: "Cerrar", exact: true }).click();
    await page.locator("nav").getByRole("button", { name: "Clientes", exact: true }).click();
    await screenshot(page, `sales-clients-${theme}`);
    expect(errors).toEqual([]);
    await context.close();
  });
});
