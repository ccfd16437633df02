// Shared set-up of the browser tests of dialogs, menus, forms and layout.
import { afterAll, beforeAll } from "vitest";
import type { Browser, Locator, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { answerNextDialog } from "./app-helpers";
import { goToSection } from "./sales-helpers";

/** Wednesday 30 September 2026, 10:00 in Lima: the longest written-out date of the year. */
export const NOW = "2026-09-30T15:00:00.000Z";

/** The themes and window sizes at which the screen tests take their screenshots. */
export const SCREENSHOT_VIEWS = [
  ["light", { width: 1440, height: 2000 }],
  ["dark", { width: 1440, height: 2000 }],
  ["light", { width: 390, height: 3200 }],
] as const;

/** One Chromium for all the tests of a file: the returned function gives it to each test. */
export function sharedBrowser(): () => Browser {
  let browser: Browser | undefined;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });
  return () => browser!;
}

/** "Ajustes" → "Reiniciar datos operativos…", yes to the browser's question: the reset dialog. */
export async function openResetDialog(page: Page): Promise<Locator> {
  await goToSection(page, "Ajustes");
  const question = answerNextDialog(page, true);
  await page.getByRole("button", { name: "Reiniciar datos operativos (mantener catálogo)" }).click();
  await question;
  const dialog = page.getByRole("dialog", { name: "Confirmar reinicio de datos operativos" });
  await dialog.waitFor();
  return dialog;
}
