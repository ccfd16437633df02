import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser, screenshot } from "./browser";
import { DEMO, LOCAL, createAccess, menuItem, openFresh } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const isDark = (page: import("playwright-core").Page) => page.evaluate(() => document.documentElement.classList.contains("dark"));

describe("application shell", () => {
  it("shows the administrator's rail, search per section and the shortcuts", async () => {
    const { context, page, errors } = await openFresh(browser, DEMO);
    await page.getByTestId("identity-button").waitFor();
    const rail = page.locator("aside nav");
    const groups = await rail.locator('[role="group"]').evaluateAll((gs) => gs.map((g) => g.getAttribute("aria-label")));
    expect(groups).toEqual(["Principal", "Viajes", "Gestión"]);
    await expect(rail.getByRole("group", { name: "Gestión" }).locator("button").allInnerTexts()).resolves.toEqual([
      "Gerencia",
      "Cobros",
      "Reportes",
      "Ajustes",
      "Equipo",
    ]);
    await expect(page.getByTestId("identity-button").innerText()).resolves.toMatch(/^LD\s/);
    // "Mi día" has no search: the date written out.
    await expect(page.getByTestId("today-long").innerText()).resolves.toMatch(/^[A-ZÁÉ][a-záé]+, \d{1,2} de [a-z]+$/);
    await screenshot(page, "app-shell-light");

    await rail.getByRole("button", { name: "Catálogo" }).click();
    const search = page.getByPlaceholder("Buscar tour");
    await expect(page.getByText("Ctrl K").count()).resolves.toBe(1);
    await page.locator("main").click();
    await page.keyboard.press("Control+k");
    await expect(search.evaluate((el) => el === document.activeElement)).resolves.toBe(true);
    await page.keyboard.type("cusco");
    await page.getByRole("button", { name: "Limpiar búsqueda" }).click();
    await expect(search.inputValue()).resolves.toBe("");
    await search.fill("machu");
    // A section change clears the shared search text.
    await rail.getByRole("button", { name: "Pasajeros" }).click();
    await expect(page.getByPlaceholder("Buscar pasajero").inputValue()).resolves.toBe("");
    await expect(page.locator("main h1").innerText()).resolves.toBe("Pasajeros");

    // Escape closes the account menu.
    await page.getByTestId("identity-button").click();
    await page.getByRole("menu").waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("menu").waitFor({ state: "detached" });

    // The team dialog opens from the rail.
    await rail.getByRole("button", { name: "Equipo" }).click();
    const dialog = page.getByRole("dialog", { name: "Accesos del equipo" });
    await dialog.getByText("Conectado como Lucía Demo (Administrador)").waitFor();
    await expect(dialog.getByRole("region").evaluateAll((cards) => cards.map((c) => c.getAttribute("aria-label")))).resolves.toEqual([
      "Vendedor",
      "Operaciones",
      "Contabilidad",
      "Administrador",
    ]);
    await screenshot(page, "app-team-dialog");
    await page.keyboard.press("Control+k");
    await dialog.getByRole("button", { name: "Cerrar", exact: true }).click();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("switches to dark and keeps the choice across reloads", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    expect(await isDark(page)).toBe(false);
    await page.getByRole("button", { name: "Cambiar apariencia" }).click();
    expect(await isDark(page)).toBe(true);
    expect(await page.evaluate(() => localStorage.getItem("crm-theme"))).toBe("dark");
    await page.reload();
    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    expect(await isDark(page)).toBe(true);
    await screenshot(page, "app-sign-in-dark");
    await page.getByRole("button", { name: "Modo claro" }).click();
    expect(await isDark(page)).toBe(false);
    expect(await page.evaluate(() => localStorage.getItem("crm-theme"))).toBe("light");
    await context.close();
  });

  it("looks right in dark mode and at phone width", async () => {
    const { context, page } = await openFresh(browser, DEMO);
    await page.getByTestId("identity-button").waitFor();
    await menuItem(page, "Modo oscuro");
    expect(await isDark(page)).toBe(true);
    await page.getByTestId("identity-button").click();
    await screenshot(page, "app-shell-dark-menu");
    await page.keyboard.press("Escape");
    await screenshot(page, "app-shell-dark");
    await context.close();

    const phone = await openFresh(browser, DEMO, { viewport: { width: 390, height: 844 } });
    await phone.page.getByRole("button", { name: "Abrir menú" }).waitFor();
    expect(await phone.page.getByTestId("identity-button").isVisible()).toBe(false);
    await screenshot(phone.page, "app-shell-phone");
    await phone.page.getByRole("button", { name: "Abrir menú" }).click();
    await screenshot(phone.page, "app-shell-phone-menu");
    await phone.page.getByRole("button", { name: "Salidas" }).click();
    await expect(phone.page.locator("main h1").innerText()).resolves.toBe("Salidas");
    expect(await phone.page.getByRole("button", { name: "Cerrar menú" }).count()).toBe(0);
    await phone.page.getByRole("button", { name: "Abrir menú" }).click();
    await phone.page.keyboard.press("Escape");
    expect(await phone.page.getByRole("button", { name: "Cerrar menú" }).count()).toBe(0);
    await phone.context.close();
  });
});
