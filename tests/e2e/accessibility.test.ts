// Every screen, dialog and menu the browser suite opens, checked by axe-core in the light and
// the dark theme, and a few of them at phone width.
import { describe, it } from "vitest";
import type { Page } from "playwright-core";
import { openPayload } from "./browser";
import { NOW, openResetDialog, sharedBrowser } from "./ui-suite";
import { createAccess, DEMO, LOCAL, openAccountMenu, signIn } from "./app-helpers";
import { expectAccessibleInBothThemes, expectNoAxeViolations } from "./axe";
import { goToSection } from "./sales-helpers";

const PHONE = { width: 390, height: 844 };
const browser = sharedBrowser();

const open = (file: string, options: { suffix?: string; viewport?: { width: number; height: number } } = {}) =>
  openPayload(browser(), file, { now: NOW, ...options });

async function demoShell(viewport?: { width: number; height: number }) {
  const opened = await open(DEMO, { viewport });
  await opened.page.getByTestId("identity-button").waitFor({ state: "attached" });
  return opened;
}

async function openSales(page: Page) {
  await goToSection(page, "Ventas");
  await page.getByTestId("sales-screen").waitFor();
}

describe("accessibility (axe-core, light and dark)", () => {
  it("pages before the shell: create access, sign in, password change (local edition)", async () => {
    const { context, page } = await open(LOCAL);
    await page.getByRole("heading", { name: "Crea tu acceso" }).waitFor();
    await expectAccessibleInBothThemes(page, "crear acceso");
    await createAccess(page);

    // A new seller account, to reach the forced password change.
    await page.locator("nav").getByRole("button", { name: "Equipo" }).click();
    const team = page.getByRole("dialog", { name: "Accesos del equipo" });
    await team.locator('section[aria-label="Vendedor"]').getByRole("button", { name: "+ Agregar" }).click();
    await team.getByLabel("Nombre completo").fill("Rosa Quispe");
    await team.getByRole("button", { name: "Crear acceso" }).click();
    const panel = page.getByTestId("credentials-panel");
    await panel.waitFor();
    await expectAccessibleInBothThemes(page, "equipo con credenciales (local)");
    const lines = await panel.locator(".font-mono div").allInnerTexts();
    const username = lines[0].replace("Usuario: ", "");
    const password = lines[1].replace("Contraseña: ", "");

    await page.reload();
    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    await expectAccessibleInBothThemes(page, "iniciar sesión");
    await signIn(page, username, password);
    await page.getByRole("heading", { name: "Cambia tu contraseña" }).waitFor();
    await expectAccessibleInBothThemes(page, "cambio de contraseña");
    await context.close();
  });

  it("the access page (one theme of its own)", async () => {
    const { context, page } = await open("Inicio.html");
    await page.getByRole("heading", { level: 1 }).waitFor();
    await expectNoAxeViolations(page, "Inicio");
    await context.close();
  });

  it("the local edition's own pages: storage fallback, quote request, passenger registration", async () => {
    const fallback = await open(LOCAL);
    await fallback.context.addInitScript({ content: `Storage.prototype.setItem = function () { throw new DOMException("denied", "SecurityError"); };` });
    await fallback.page.reload();
    await fallback.page.getByRole("heading", { name: "El piloto necesita almacenamiento local" }).waitFor();
    await expectAccessibleInBothThemes(fallback.page, "sin almacenamiento local");
    await fallback.context.close();

    for (const [suffix, heading] of [
      ["#/COTIZAR", "Solicitud de cotización"],
      ["#pasajero/S-1", "Link no válido"],
    ]) {
      const { context, page } = await open(LOCAL, { suffix });
      await page.getByRole("heading", { name: heading }).waitFor();
      await expectAccessibleInBothThemes(page, heading);
      await context.close();
    }
  });

  it("the shell on every section of the administrator, the account menu and the failure overlay", async () => {
    const { context, page } = await demoShell();
    const labels = await page.locator("aside nav [role=group] button").allInnerTexts();
    for (const label of labels.filter((l) => l !== "Equipo")) {
      await page.locator("aside nav").getByRole("button", { name: label, exact: true }).click();
      await page.locator(`main h1`).first().waitFor();
      await expectAccessibleInBothThemes(page, "sección " + label);
    }
    await openAccountMenu(page);
    await expectAccessibleInBothThemes(page, "menú de la cuenta");
    // The last-resort overlay over everything.
    await page.evaluate(() => void Promise.reject(new Error("fallo de prueba")));
    await page.locator("#fatal-error-overlay").waitFor();
    await expectAccessibleInBothThemes(page, "Error al cargar");
    await context.close();
  });

  it("Ventas: board, open card, quick replies, list; Clientes", async () => {
    const { context, page } = await demoShell();
    await openSales(page);
    await page.getByTestId("pipeline-board").waitFor();
    await expectAccessibleInBothThemes(page, "tablero de ventas");
    const first = page.locator("[data-lead-card]").first();
    await first.getByRole("button", { name: "Más opciones" }).click();
    await first.getByRole("button", { name: "Perfil" }).waitFor();
    await expectAccessibleInBothThemes(page, "tarjeta abierta");
    await first.getByTestId("qc-whatsapp-menu").click();
    await page.getByRole("menu", { name: "Respuestas rápidas" }).waitFor();
    await expectAccessibleInBothThemes(page, "respuestas rápidas");
    await page.keyboard.press("Escape");
    await page.getByTestId("view-switch").click();
    await page.getByTestId("lead-list").waitFor();
    await expectAccessibleInBothThemes(page, "lista de ventas");
    await goToSection(page, "Clientes");
    await page.getByTestId("clients-screen").waitFor();
    await expectAccessibleInBothThemes(page, "clientes");
    await context.close();
  });

  it("dialogs: contact form new and edited, profile, team, reset and workbook import", async () => {
    const { context, page } = await demoShell();
    await openSales(page);
    await page.getByRole("button", { name: "Nuevo cliente" }).click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    await expectAccessibleInBothThemes(page, "nuevo cliente");
    await form.getByRole("button", { name: /Más detalles/ }).click();
    await form.getByTestId("form-details").waitFor();
    await expectAccessibleInBothThemes(page, "nuevo cliente con detalles");
    await page.keyboard.press("Escape");

    const first = page.locator("[data-lead-card]").first();
    await first.getByRole("button", { name: "Más opciones" }).click();
    await first.getByRole("button", { name: "Editar" }).click();
    await page.getByRole("dialog", { name: "Editar cliente" }).waitFor();
    await expectAccessibleInBothThemes(page, "editar cliente");
    await page.keyboard.press("Escape");
    await first.getByRole("button", { name: "Perfil" }).click();
    await page.getByRole("dialog", { name: "Perfil de contacto" }).waitFor();
    await expectAccessibleInBothThemes(page, "perfil de contacto");
    await page.keyboard.press("Escape");

    await page.locator("nav").getByRole("button", { name: "Equipo" }).click();
    const team = page.getByRole("dialog", { name: "Accesos del equipo" });
    await expectAccessibleInBothThemes(page, "equipo");
    await team.locator('section[aria-label="Operaciones"]').getByRole("button", { name: "+ Agregar" }).click();
    await expectAccessibleInBothThemes(page, "equipo, nueva cuenta");
    await team.getByLabel("Nombre completo").fill("Iván Torres");
    await team.getByRole("button", { name: "Crear acceso" }).click();
    await page.getByTestId("credentials-panel").waitFor();
    await expectAccessibleInBothThemes(page, "equipo con credenciales");
    await page.keyboard.press("Escape");

    await openResetDialog(page);
    await expectAccessibleInBothThemes(page, "reinicio (demo)");
    await page.keyboard.press("Escape");

    await page.getByTestId("import-file").setInputFiles({ name: "datos.xlsx", mimeType: "application/octet-stream", buffer: Buffer.from("PK") });
    await page.getByRole("dialog", { name: "Importar Excel" }).waitFor();
    await expectAccessibleInBothThemes(page, "importar Excel");
    await context.close();
  });

  it("the local edition's reset dialog asks for the password", async () => {
    const { context, page } = await open(LOCAL);
    await createAccess(page);
    await openResetDialog(page);
    await expectAccessibleInBothThemes(page, "reinicio (local)");
    await context.close();
  });

  it("at phone width: shell, open rail, Ventas list, Clientes, contact form", async () => {
    const { context, page } = await demoShell(PHONE);
    await expectAccessibleInBothThemes(page, "móvil: mi día");
    await page.getByRole("button", { name: "Abrir menú" }).click();
    await expectAccessibleInBothThemes(page, "móvil: menú abierto");
    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await page.getByTestId("sales-screen").waitFor();
    await page.getByTestId("view-switch").click();
    await page.getByTestId("lead-list").waitFor();
    await expectAccessibleInBothThemes(page, "móvil: lista de ventas");
    await page.getByRole("button", { name: "Nuevo cliente" }).click();
    await page.getByRole("dialog", { name: "Nuevo cliente" }).waitFor();
    await expectAccessibleInBothThemes(page, "móvil: nuevo cliente");
    await page.keyboard.press("Escape");
    await goToSection(page, "Clientes");
    await page.getByTestId("clients-screen").waitFor();
    await expectAccessibleInBothThemes(page, "móvil: clientes");
    await context.close();
  });
});
