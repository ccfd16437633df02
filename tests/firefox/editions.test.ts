// Both editions in Firefox, opened from disk: start-up, the local edition's first access and
// sign-in, one screen of each section that has one, and the code loaded later.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "puppeteer-core";
import { writtenOut } from "../e2e/browser";
import { control, launchFirefox, openInFirefox, pageDates, press, screenshot, section, typeInto, waitForText } from "./firefox";

let browser: Browser;
beforeAll(async () => {
  browser = await launchFirefox();
});
afterAll(async () => {
  await browser?.close();
});

const DEMO = "Ver-demo.html";
const LOCAL = "CRM-local.html";
const PASSWORD = "clave-admin-firefox";

const signedIn = '[data-testid="identity-button"]';
const toasts = "[data-sonner-toast]";

describe("editions in Firefox", () => {
  it("the demo starts signed in, with the written-out date of the pinned clock", async () => {
    const opened = await openInFirefox(browser, DEMO);
    const { page, context, errors } = opened;
    expect(await page.title()).toBe("Valdoranta · Demostración");
    await page.waitForSelector(signedIn);
    await waitForText(page, '[data-testid="mode-note"]', "Demo · Datos ficticios");
    const written = await waitForText(page, '[data-testid="today-long"]', /\S/);
    expect((await pageDates(opened)).map(writtenOut)).toContain(written);
    // The demo keeps everything in memory.
    expect(await page.evaluate(() => localStorage.length)).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("the local edition creates the first access, keeps it, and signs in after a reload", async () => {
    const { page, context, errors } = await openInFirefox(browser, LOCAL);
    expect(await page.title()).toBe("Valdoranta · Piloto local");
    await waitForText(page, "h1", "Crea tu acceso");
    await typeInto(page, 'input[placeholder="Mínimo 10 caracteres"]', PASSWORD);
    await typeInto(page, 'input[autocomplete="new-password"]:not([placeholder])', PASSWORD);
    await press(page, "Crear acceso y entrar");
    await page.waitForSelector(signedIn, { timeout: 15_000 });
    const users = JSON.parse((await page.evaluate(() => localStorage.getItem("valdoranta-users")))!);
    expect(users).toEqual([
      { id: "u1", name: "Gerencia", username: "admin", role: "admin", active: true, password: expect.stringMatching(/^pbkdf2:[0-9a-f-]{36}:[0-9a-f]{64}$/) },
    ]);

    await page.reload();
    await waitForText(page, "h1", "Iniciar sesión");
    await screenshot(page, "firefox-sign-in");
    // A wrong password first: refused with the one answer for every failure.
    await typeInto(page, 'input[placeholder="Tu usuario"]', "admin");
    await typeInto(page, 'input[placeholder="Tu contraseña"]', "otra-clave-123");
    await press(page, "Entrar al CRM");
    await waitForText(page, toasts, /Usuario o contraseña incorrectos/);
    await typeInto(page, 'input[placeholder="Tu contraseña"]', PASSWORD);
    await press(page, "Entrar al CRM");
    await waitForText(page, toasts, /Bienvenido, Gerencia/);
    await page.waitForSelector(signedIn);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("opens the sales board and list, the contact form, the clients and the settings", async () => {
    const { page, context, errors } = await openInFirefox(browser, DEMO);
    await page.waitForSelector(signedIn);

    await section(page, "Ventas");
    await page.waitForSelector('[data-testid="sales-screen"] [data-column="nuevo"] [data-lead-card]');
    expect(await page.$$eval("[data-column]", (columns) => columns.length)).toBe(7);
    await screenshot(page, "firefox-sales-board");
    await press(page, "Vista Lista");
    await page.waitForSelector('[data-testid="lead-list"] [data-lead-row]');

    // The contact form: a new lead is stored and listed.
    await press(page, "Nuevo cliente");
    await page.waitForSelector('[role="dialog"] [data-testid="contact-form"]');
    await typeInto(page, 'input[placeholder="Nombre del cliente o grupo"]', "Zoe Firefox");
    await typeInto(page, 'input[placeholder="+51 999 999 999"]', "+51 955 000 111");
    await press(page, "Crear lead", '[role="dialog"]');
    await waitForText(page, toasts, /Lead creado/);
    await page.waitForFunction(() => !document.querySelector('[role="dialog"]'));
    const stored = await page.evaluate(() => JSON.parse((globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json")!));
    expect(stored.leads.find((l: { name: string }) => l.name === "Zoe Firefox")).toMatchObject({ phone: "+51 955 000 111", stage: "nuevo" });
    await waitForText(page, "[data-lead-row]", /Zoe Firefox/);

    await section(page, "Clientes");
    await waitForText(page, '[data-testid="clients-screen"] p', new RegExp(`^${stored.leads.length} contactos`));
    await control(page, "Zoe Firefox", '[data-testid="client-list"]');

    await section(page, "Ajustes");
    await waitForText(page, "main h2", "Gestión de datos");
    await control(page, "Reiniciar datos operativos (mantener catálogo)");
    await screenshot(page, "firefox-settings");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("the heavy-code loader loads each payload", async () => {
    const { page, context, errors } = await openInFirefox(browser, DEMO);
    await page.waitForSelector(signedIn);
    // Focus reaching an element marked for a payload starts loading it.
    await page.evaluate(() => {
      for (const name of ["pdf", "xlsx"]) {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.warm = name;
        button.textContent = "Precargar " + name;
        document.body.append(button);
      }
    });
    for (const name of ["pdf", "xlsx"]) await page.focus(`[data-warm="${name}"]`);
    const loaded = () =>
      page.evaluate(() =>
        ["pdf", "xlsx"].map((name) => {
          const mark = performance.getEntriesByName("valdoranta:loaded:" + name, "mark")[0] as PerformanceMark | undefined;
          return mark ? (mark.detail as { ms: number; exports: string[] }) : null;
        }),
      );
    await page
      .waitForFunction(() => ["pdf", "xlsx"].every((name) => performance.getEntriesByName("valdoranta:loaded:" + name, "mark").length > 0), { timeout: 10_000 })
      .catch(async () => {
        throw new Error(`sin marca de carga para cada payload tras el foco: ${JSON.stringify(await loaded())}`);
      });
    const [pdf, xlsx] = (await loaded()) as { ms: number; exports: string[] }[];
    expect(pdf.exports).toContain("jsPDF");
    expect(xlsx.exports).toContain("utils");
    for (const detail of [pdf, xlsx]) expect(detail.ms).toBeGreaterThan(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
