// The shell and the sales screens on phones from 360 to 414 pixels wide.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openPayload, screenshot } from "./browser";
import { NOW, sharedBrowser } from "./ui-suite";
import { DEMO, LOCAL, createAccess } from "./app-helpers";
import { goToSection } from "./sales-helpers";

const browser = sharedBrowser();

/** What the layout checks read: the main area's sideways overflow and the top bar's pieces. */
function measure(page: Page) {
  return page.evaluate(() => {
    const main = document.querySelector("main")!;
    const search = document.querySelector<HTMLElement>('header input[type="search"]');
    const date = document.querySelector<HTMLElement>('[data-testid="today-long"]');
    const note = document.querySelector<HTMLElement>('[data-testid="mode-note"]')!.getBoundingClientRect();
    const box = date?.getBoundingClientRect();
    return {
      overflow: main.scrollWidth - main.clientWidth,
      searchWidth: search ? search.getBoundingClientRect().width : null,
      // The date is fully drawn: nothing clipped inside it, nothing under the mode note.
      dateCut: date ? date.scrollWidth > date.clientWidth || date.scrollHeight > date.clientHeight || box!.right > note.left : null,
    };
  });
}

async function expectFits(page: Page, where: string) {
  const m = await measure(page);
  expect(m.overflow, `${where}: el área principal se desplaza de lado`).toBeLessThanOrEqual(0);
  if (m.searchWidth !== null) expect(m.searchWidth, `${where}: ancho de la búsqueda`).toBeGreaterThanOrEqual(160);
  if (m.dateCut !== null) expect(m.dateCut, `${where}: fecha cortada`).toBe(false);
}

describe.each([360, 390, 414])("at %i px", (width) => {
  it("Mi día, Clientes, Ventas as board and as list fit the screen; search usable, date whole", async () => {
    const { context, page } = await openPayload(browser(), DEMO, { now: NOW, viewport: { width, height: 844 } });
    await page.getByRole("button", { name: "Abrir menú" }).waitFor();
    await expect(page.getByTestId("today-long").innerText()).resolves.toBe("Miércoles, 30 de septiembre");
    await expectFits(page, "Mi día");
    await goToSection(page, "Clientes");
    await page.getByTestId("clients-screen").waitFor();
    await expectFits(page, "Clientes");
    await goToSection(page, "Ventas");
    await page.getByTestId("pipeline-board").waitFor();
    await expectFits(page, "Ventas (tablero)");
    await page.getByTestId("view-switch").click();
    await page.getByTestId("lead-list").waitFor();
    await expectFits(page, "Ventas (lista)");
    if (width === 390) {
      for (const theme of ["light", "dark"]) {
        await page.evaluate((dark) => document.documentElement.classList.toggle("dark", dark), theme === "dark");
        await screenshot(page, `phone-390-ventas-${theme}`);
        await goToSection(page, "Clientes");
        await page.getByTestId("clients-screen").waitFor();
        await screenshot(page, `phone-390-clientes-${theme}`);
        await goToSection(page, "Mi día");
        await screenshot(page, `phone-390-mi-dia-${theme}`);
        await goToSection(page, "Ventas");
      }
    }
    await context.close();
  });
});

describe("local edition at 360 px", () => {
  it("keeps its mode note short and the search field usable", async () => {
    const { context, page } = await openPayload(browser(), LOCAL, { now: NOW });
    await createAccess(page);
    await page.setViewportSize({ width: 360, height: 780 });
    await expect(page.getByTestId("mode-note").innerText()).resolves.toBe("Local");
    await goToSection(page, "Clientes");
    await expectFits(page, "Clientes (local)");
    await context.close();
  });
});
