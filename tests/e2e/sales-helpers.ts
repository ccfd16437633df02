// Shared steps of the sales browser tests: opening an edition as a given person, reading the
// stored snapshot, waiting for toasts.
import { pbkdf2Sync, randomUUID } from "node:crypto";
import type { Browser, Page } from "playwright-core";
import { expect } from "vitest";
import { lead, storedSnapshot as recordsAsStored } from "../../payload/crm/core/app/testing/fixtures";
import { newTestContext, openPayload, payloadUrl, writeDiskStorage, type OpenOptions } from "./browser";

export const SNAPSHOT_KEY = "valdoranta-crm-data.json";
export const USERS_KEY = "valdoranta-users";

export interface Account {
  id: string;
  name: string;
  username: string;
  password: string;
  role: "admin" | "ventas" | "operaciones" | "finanzas";
}

export const ADMIN: Account = { id: "u1", name: "Gerencia", username: "admin", password: "clave-de-prueba-1", role: "admin" };
export const SELLER: Account = { id: "b2c4e6f8-0000-4000-8000-000000000001", name: "Sofía Ventas", username: "sofia", password: "clave-de-prueba-2", role: "ventas" };

/** The stored form of an account, hashed the way the CRM checks it. */
export function storedAccount(a: Account) {
  const salt = randomUUID();
  const hash = pbkdf2Sync(a.password, salt, 600_000, 32, "sha256").toString("hex");
  return { id: a.id, name: a.name, username: a.username, password: `pbkdf2:${salt}:${hash}`, role: a.role, active: true };
}

/**
 * Seeds the local edition's storage before its first start (as a copy already in use would
 * have it): the accounts and, optionally, a snapshot.
 */
export async function seedLocal(page: Page, accounts: Account[], snapshot?: unknown): Promise<void> {
  await writeDiskStorage(page, {
    [USERS_KEY]: JSON.stringify(accounts.map(storedAccount)),
    [SNAPSHOT_KEY]: snapshot === undefined ? null : JSON.stringify(snapshot),
  });
}

export async function goToSection(page: Page, label: string): Promise<void> {
  // On narrow screens the navigation rail slides in from its menu button.
  const menu = page.getByRole("button", { name: "Abrir menú" });
  if (await menu.isVisible()) await menu.click();
  await page.locator("nav").getByRole("button", { name: label, exact: true }).click();
  await page.locator(`[data-testid="section-content"]`).waitFor();
}

/** The demo edition on the sales section. */
export async function openDemoSales(browser: Browser, options: OpenOptions = {}) {
  const opened = await openPayload(browser, "Ver-demo.html", options);
  await goToSection(opened.page, "Ventas");
  await opened.page.getByTestId("sales-screen").waitFor();
  return opened;
}

/** The local edition signed in as `who`, with the given stored snapshot, on the sales section. */
export async function openLocalSales(browser: Browser, who: Account, snapshot?: unknown, options: OpenOptions = {}) {
  const context = await newTestContext(browser, options);
  const page = await context.newPage();
  await seedLocal(page, [ADMIN, SELLER], snapshot);
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  if (options.now) await page.clock.install({ time: new Date(options.now) });
  await page.goto(payloadUrl("CRM-local.html"));
  await page.getByPlaceholder("Tu usuario").fill(who.username);
  await page.getByPlaceholder("Tu contraseña").fill(who.password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
  await goToSection(page, "Ventas");
  await page.getByTestId("sales-screen").waitFor();
  return { context, page, errors };
}

/** The snapshot as the edition stored it (memory in the demo, local storage in the local edition). */
export async function readSnapshot(page: Page): Promise<{ leads: any[]; salidas: any[]; [key: string]: any }> {
  await page.waitForTimeout(50);
  const text = await page.evaluate((key) => {
    const area = (globalThis as { memoriaCRM?: { getItem(k: string): string | null } }).memoriaCRM ?? localStorage;
    return area.getItem(key);
  }, SNAPSHOT_KEY);
  if (!text) throw new Error("no hay snapshot guardado");
  return JSON.parse(text);
}

export async function leadByName(page: Page, name: string): Promise<any> {
  await expect.poll(async () => (await readSnapshot(page)).leads.some((l) => l.name === name)).toBe(true);
  return (await readSnapshot(page)).leads.find((l) => l.name === name);
}

export function toast(page: Page, text: string) {
  return page.locator("[data-sonner-toast]", { hasText: text });
}

export function card(page: Page, name: string) {
  return page.locator("[data-lead-card]", { has: page.getByRole("button", { name, exact: true }) });
}

/** A press in `pressAsCardAppears`: a selector inside the card, or a rail button by its text. */
export type CardPress = { inCard: string } | { rail: string };

/**
 * Presses, in order and in one task of the page, as soon as the lead's card is drawn with
 * every button pressed here: before any timer of the sales screen has run (a test of what
 * happens in a screen's first moments cannot race it from outside the page).
 */
export async function pressAsCardAppears(page: Page, name: string, presses: CardPress[]): Promise<void> {
  await page.evaluate(
    ({ name, presses }) =>
      new Promise<void>((done) => {
        const target = (press: CardPress): HTMLElement | undefined => {
          const card = [...document.querySelectorAll("[data-lead-card]")].find((c) => c.textContent?.includes(name));
          if ("inCard" in press) return card?.querySelector<HTMLElement>(press.inCard) ?? undefined;
          return card && [...document.querySelectorAll<HTMLElement>("nav button")].find((b) => b.textContent?.trim() === press.rail);
        };
        const press = () => {
          if (!presses.every((p) => target(p))) return false;
          for (const p of presses) target(p)!.click();
          done();
          return true;
        };
        if (!press()) new MutationObserver((_, observer) => press() && observer.disconnect()).observe(document.body, { childList: true, subtree: true });
      }),
    { name, presses },
  );
}

/** Creates a lead through "Nuevo cliente" with the details hidden. */
export async function createLead(page: Page, fields: { name: string; phone?: string; email?: string }): Promise<void> {
  await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
  const form = page.getByRole("dialog", { name: "Nuevo cliente" });
  await form.getByPlaceholder("Nombre del cliente o grupo").fill(fields.name);
  if (fields.phone) await form.getByPlaceholder("+51 999 999 999").fill(fields.phone);
  if (fields.email) await form.getByLabel("Email (opcional)").fill(fields.email);
  await form.getByRole("button", { name: "Crear lead" }).click();
}

/** A minimal lead record as stored. */
export function storedLead(over: Record<string, unknown>) {
  return lead(randomUUID(), { name: "Cliente", createdAt: "2026-12-01T15:00:00.000Z", ...over });
}

export function storedSnapshot(leads: unknown[], extra: Record<string, unknown> = {}) {
  return recordsAsStored({ leads, tours: [{ id: "t1", name: "Valle Sagrado", durationDays: 2, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" }], ...extra });
}
