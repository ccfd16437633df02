// Helpers shared by the CRM application's browser tests.
import type { Browser, BrowserContext, Dialog, Page } from "playwright-core";
import { expect } from "vitest";
import { newTestContext, payloadUrl, type OpenOptions } from "./browser";

export const DEMO = "Ver-demo.html";
export const LOCAL = "CRM-local.html";
export const ADMIN_PASSWORD = "clave-admin-2026";

/**
 * A fresh context and page, the page clock pinned like every test page (`now`, else TEST_NOW);
 * `init` runs in the page before any of its scripts (to plant stored data, use writeDiskStorage
 * instead: local storage touched that early may not show what is stored).
 */
export async function openFresh(
  browser: Browser,
  file: string,
  options: OpenOptions & { suffix?: string; init?: string } = {},
): Promise<{ context: BrowserContext; page: Page; errors: string[]; dialogs: string[] }> {
  const context = await newTestContext(browser, options);
  if (options.init) await context.addInitScript({ content: options.init });
  const page = await context.newPage();
  const errors: string[] = [];
  const dialogs: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(payloadUrl(file, options.suffix));
  return { context, page, errors, dialogs };
}

/** Answers the next browser question with yes or no and returns its text. */
export function answerNextDialog(page: Page, accept: boolean): Promise<string> {
  return new Promise((resolve) => {
    page.once("dialog", (dialog: Dialog) => {
      resolve(dialog.message());
      void (accept ? dialog.accept() : dialog.dismiss());
    });
  });
}

export async function createAccess(page: Page, password = ADMIN_PASSWORD): Promise<void> {
  await page.getByLabel("Contraseña", { exact: true }).fill(password);
  await page.getByLabel("Repite la contraseña").fill(password.trim());
  await page.getByRole("button", { name: "Crear acceso y entrar" }).click();
  await page.getByTestId("identity-button").waitFor();
}

export async function signIn(page: Page, username: string, password: string): Promise<void> {
  await page.getByLabel("Usuario").fill(username);
  await page.getByLabel("Contraseña", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
}

export async function openAccountMenu(page: Page): Promise<void> {
  await page.getByTestId("identity-button").click();
  await page.getByRole("menu", { name: "Menú de la cuenta" }).waitFor();
}

export async function menuItem(page: Page, name: string): Promise<void> {
  await openAccountMenu(page);
  await page.getByRole("menuitem", { name }).click();
}

/** Text of the toasts currently shown. */
export async function toastTexts(page: Page): Promise<string[]> {
  return page.locator("[data-sonner-toast]").allInnerTexts();
}

export async function expectToast(page: Page, text: string): Promise<void> {
  await page.locator("[data-sonner-toast]", { hasText: text }).first().waitFor({ timeout: 5000 });
}

/** The stored snapshot of the local edition. */
export async function storedSnapshot(page: Page): Promise<Record<string, unknown> & { leads: { id: string; name: string }[] }> {
  const text = await page.evaluate(() => localStorage.getItem("valdoranta-crm-data.json"));
  expect(text).toBeTruthy();
  return JSON.parse(text!);
}

/** The labels of the navigation rail, by group. */
export async function railGroups(page: Page): Promise<string[][]> {
  return page.locator('aside nav [role="group"]').evaluateAll((groups) =>
    groups.map((g) => [g.getAttribute("aria-label") ?? "", ...Array.from(g.querySelectorAll("button"), (b) => b.textContent ?? "")]),
  );
}

/** How far the section's content is wider than its pane (0 when nothing sticks out sideways). */
export function sectionOverflow(page: Page): Promise<number> {
  return page.evaluate(() => {
    const main = document.querySelector('[data-testid="section-content"]')!;
    return main.scrollWidth - main.clientWidth;
  });
}
