// Every section and every tab of a booked trip file in Firefox, in both editions, as the
// administrator: each shows its heading and its content without a page or console error.
// The local edition holds the sample agency, stored as a copy in use would hold it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "puppeteer-core";
import { SECTIONS } from "../../payload/crm/core/app/accounts/roles";
import { ADMIN } from "../e2e/sales-helpers";
import { launchFirefox, openInFirefox, openLocalSignedIn, press, sampleAgency, screenshot, type Opened } from "./firefox";

let browser: Browser;
beforeAll(async () => {
  browser = await launchFirefox();
});
afterAll(async () => {
  await browser?.close();
});

async function openEdition(edition: "demo" | "local"): Promise<Opened> {
  if (edition === "local") return openLocalSignedIn(browser, sampleAgency(), ADMIN);
  const opened = await openInFirefox(browser, "Ver-demo.html");
  await opened.page.waitForSelector('[data-testid="identity-button"]');
  return opened;
}

interface Shown {
  /** The page heading, when it is not the section's name. */
  heading?: string;
  /** data-testid of the screen's root. */
  screen: string;
  /** A text of the sample agency the screen shows. */
  shows: string;
}

/** What each section shows; `null`: no screen yet, the section shows its name only. */
const SECTION_CONTENT: Record<string, Shown | null> = {
  "Mi día": { screen: "home-screen", shows: "Carolina Ejemplo · Vence antes de terminar el viaje" },
  Bandeja: { screen: "inbox-screen", shows: "3 sin asignar" },
  Expedientes: { screen: "trip-file-list", shows: "Carolina Ejemplo" },
  Clientes: { screen: "clients-screen", shows: "Carolina Ejemplo" },
  Ventas: { screen: "sales-screen", shows: "Carolina Ejemplo" },
  Servicios: { screen: "services-screen", shows: "Hotel en Urubamba" },
  Salidas: { screen: "departures-screen", shows: "PER-041 · Valle Sagrado" },
  Pasajeros: { screen: "passengers-screen", shows: "Carolina Ejemplo" },
  Catálogo: { heading: "Tours y paquetes", screen: "catalog-screen", shows: "Valle Sagrado" },
  Gerencia: { heading: "Resumen de gerencia", screen: "management-summary", shows: "Meta mensual" },
  Cobros: { screen: "finance-screen", shows: "Cobrado PEN: S/ 240.00" },
  Reportes: { screen: "reports-screen", shows: "Rentabilidad por viaje" },
  Ajustes: { screen: "settings-screen", shows: "Importar desde Excel" },
};

/** What each tab of the booked sample file (Carolina Ejemplo) shows; `null`: its name only. */
const BOOKED_TABS: Record<string, { heading: string; shows: string } | null> = {
  Plan: { heading: "Valle Sagrado", shows: "Itinerario PDF" },
  Notificaciones: { heading: "Preparar notificación", shows: "Mensaje para Carolina Ejemplo" },
  WhatsApp: { heading: "WhatsApp automático", shows: "Simulación · Sin envíos" },
  Portal: { heading: "Portal del viajero", shows: "Hola, Carolina" },
  Cupos: { heading: "Proveedores y cupos", shows: "Nuevo cupo" },
  "Cobros y facturas": { heading: "Cobros", shows: "Registrar cobro" },
  Rentabilidad: { heading: "Margen estimado del viaje", shows: "Gastos del viaje" },
};

/** What the main area shows now, in the terms of SECTION_CONTENT. */
function readSection(page: Page): Promise<{ section: string; heading: string; screen: string | null; text: string }> {
  return page.evaluate(() => {
    const main = document.querySelector<HTMLElement>('[data-testid="section-content"]');
    return {
      section: main?.dataset.section ?? "",
      heading: main?.querySelector("h1")?.textContent ?? "",
      screen: (main?.firstElementChild as HTMLElement | null)?.dataset.testid ?? null,
      text: main?.innerText.trim() ?? "",
    };
  });
}

function readTab(page: Page): Promise<{ selected: string[]; panel: string; heading: string; text: string }> {
  return page.evaluate(() => {
    const panel = document.querySelector<HTMLElement>("#trip-tab-panel");
    return {
      selected: Array.from(document.querySelectorAll('[role="tab"][aria-selected="true"]'), (t) => t.textContent ?? ""),
      panel: panel?.dataset.tab ?? "",
      heading: panel?.querySelector("h2, h3")?.textContent ?? "",
      text: panel?.innerText.trim() ?? "",
    };
  });
}

describe.each(["demo", "local"] as const)("the %s edition in Firefox, as administrator", (edition) => {
  it("opens every section, then every tab of a booked trip file", async () => {
    expect(Object.keys(SECTION_CONTENT)).toEqual(SECTIONS.map((s) => s.label));
    const { page, context, errors } = await openEdition(edition);

    for (const section of SECTIONS) {
      await press(page, section.label, "aside nav");
      const shown = SECTION_CONTENT[section.label];
      const heading = shown?.heading ?? section.label;
      await expect
        .poll(
          async () => {
            const now = await readSection(page);
            // Only whether the sample text is there: the rest of the screen is the screen's own.
            return { ...now, text: shown ? now.text.includes(shown.shows) : now.text };
          },
          { timeout: 10_000, message: section.label },
        )
        .toEqual({ section: section.key, heading, screen: shown?.screen ?? null, text: shown ? true : section.label });
      if (edition === "demo" && ["Bandeja", "Servicios", "Salidas", "Pasajeros", "Cobros"].includes(section.label)) await screenshot(page, `firefox-${section.key}`);
    }

    await press(page, "Expedientes", "aside nav");
    await (await page.waitForSelector('[data-trip-row="l0"]', { timeout: 10_000 }))!.click();
    await page.waitForSelector('[data-testid="trip-file"]');
    expect(await page.$eval('[data-testid="trip-file"] h1', (h) => h.textContent)).toBe("Carolina Ejemplo");
    expect(await page.$$eval('[role="tab"]', (tabs) => tabs.map((t) => t.textContent))).toEqual(Object.keys(BOOKED_TABS));
    for (const [tab, shown] of Object.entries(BOOKED_TABS)) {
      await press(page, tab, '[role="tablist"]');
      const expected = { selected: [tab], panel: tab, heading: shown?.heading ?? tab, text: shown ? true : tab };
      await expect
        .poll(
          async () => {
            const now = await readTab(page);
            return { ...now, text: shown ? now.text.includes(shown.shows) : now.text };
          },
          { timeout: 10_000, message: tab },
        )
        .toEqual(expected);
      if (edition === "local" && ["Plan", "Cupos", "Cobros y facturas", "Rentabilidad"].includes(tab)) await screenshot(page, `firefox-trip-${tab.toLowerCase().replace(/ /g, "-")}`);
    }
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("the demo in Firefox on a phone", () => {
  /** How far the main area scrolls sideways (0: it fits). */
  /** Presses a section of the rail, which slides in from its menu button on phones. */
  async function goTo(page: Page, label: string): Promise<void> {
    await press(page, "Abrir menú");
    await press(page, label, '[aria-label="Cerrar menú"] ~ aside nav');
  }
  const overflow = (page: Page) => page.evaluate(() => Math.max(0, document.querySelector("main")!.scrollWidth - document.querySelector("main")!.clientWidth));

  it("at 360 px every section and every tab of the booked trip file fit the width", async () => {
    const { page, context, errors } = await openEdition("demo");
    await page.setViewport({ width: 360, height: 780 });
    const wide: Record<string, number> = {};
    for (const section of SECTIONS) {
      await goTo(page, section.label);
      const screen = SECTION_CONTENT[section.label]?.screen ?? null;
      await expect.poll(() => readSection(page).then((s) => [s.section, s.screen]), { timeout: 10_000, message: section.label }).toEqual([section.key, screen]);
      wide[section.label] = await overflow(page);
    }
    await goTo(page, "Expedientes");
    await (await page.waitForSelector('[data-trip-row="l0"]', { timeout: 10_000 }))!.click();
    for (const tab of Object.keys(BOOKED_TABS)) {
      await press(page, tab, '[role="tablist"]');
      await expect.poll(() => readTab(page).then((t) => t.panel), { timeout: 10_000, message: tab }).toBe(tab);
      wide[tab] = await overflow(page);
      if (tab === "Plan" || tab === "WhatsApp") await screenshot(page, `firefox-phone-trip-${tab.toLowerCase()}`);
    }
    expect(Object.entries(wide).filter(([, px]) => px > 0)).toEqual([]);
    expect(errors).toEqual([]);
    await context.close();
  });
});
