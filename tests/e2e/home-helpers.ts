// Opening the local edition as any of the four roles, on "Mi día" (the first view).
import { pbkdf2Sync, randomUUID } from "node:crypto";
import type { Browser, Page } from "playwright-core";
import { newTestContext, payloadUrl, writeDiskStorage, type OpenOptions } from "./browser";
import { ADMIN, SELLER, SNAPSHOT_KEY, USERS_KEY, type Account } from "./sales-helpers";

export const OPERATIONS: Account = { id: "c3d5e7f9-0000-4000-8000-000000000002", name: "Óscar Salidas", username: "oscar", password: "clave-de-prueba-3", role: "operaciones" };
export const FINANCE: Account = { id: "d4e6f8a0-0000-4000-8000-000000000003", name: "Fabiola Cobros", username: "fabiola", password: "clave-de-prueba-4", role: "finanzas" };
export const EVERYONE: readonly Account[] = [ADMIN, SELLER, OPERATIONS, FINANCE];

// One hash per account for the whole run: the key derivation is deliberately slow.
const stored = new Map<string, unknown>();
function storedAccount(a: Account) {
  if (!stored.has(a.id)) {
    const salt = randomUUID();
    const hash = pbkdf2Sync(a.password, salt, 600_000, 32, "sha256").toString("hex");
    stored.set(a.id, { id: a.id, name: a.name, username: a.username, password: `pbkdf2:${salt}:${hash}`, role: a.role, active: true });
  }
  return stored.get(a.id);
}

/** The local edition signed in as `who` with the four accounts and the given stored snapshot. */
export async function openLocalHome(browser: Browser, who: Account, snapshot?: unknown, options: OpenOptions = {}) {
  const context = await newTestContext(browser, options);
  const page = await context.newPage();
  await writeDiskStorage(page, {
    [USERS_KEY]: JSON.stringify(EVERYONE.map(storedAccount)),
    [SNAPSHOT_KEY]: snapshot === undefined ? null : JSON.stringify(snapshot),
  });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(payloadUrl("CRM-local.html"));
  await page.getByPlaceholder("Tu usuario").fill(who.username);
  await page.getByPlaceholder("Tu contraseña").fill(who.password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
  await page.getByTestId("home-screen").waitFor();
  return { context, page, errors };
}

/** The attention list as [title, subtitle, badge] rows. */
export async function attentionRows(page: Page): Promise<string[][]> {
  return page
    .getByTestId("attention-entry")
    .evaluateAll((rows) => rows.map((row) => Array.from(row.querySelectorAll("[data-part]")).map((el) => (el.textContent ?? "").trim())));
}

/** The three counters as [count, label]. */
export async function counterRows(page: Page): Promise<string[][]> {
  return page
    .getByTestId("home-counters")
    .locator("button")
    .evaluateAll((buttons) => buttons.map((b) => Array.from(b.querySelectorAll("[data-part]")).map((s) => (s.textContent ?? "").trim())));
}
