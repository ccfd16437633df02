// A refused form shows one message at a time and marks the field at fault; the reset dialog
// of each edition.
import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { openPayload, screenshot } from "./browser";
import { NOW, openResetDialog, sharedBrowser } from "./ui-suite";
import { ADMIN_PASSWORD, DEMO, LOCAL, createAccess, menuItem, signIn } from "./app-helpers";
import { goToSection, toast } from "./sales-helpers";

const browser = sharedBrowser();

/**
 * How a field shows itself: marked invalid, focused, and whether the marking is drawn (its
 * border and ring with aria-invalid differ from the same field without it).
 */
function look(field: Locator) {
  return field.evaluate((el: HTMLElement) => {
    el.style.transition = "none";
    const drawn = () => {
      const style = getComputedStyle(el);
      return style.borderTopColor + " " + style.boxShadow;
    };
    const mark = el.getAttribute("aria-invalid");
    const marked = drawn();
    el.removeAttribute("aria-invalid");
    const plain = drawn();
    if (mark !== null) el.setAttribute("aria-invalid", mark);
    drawn(); // settled before transitions come back, so nothing fades in again
    el.style.transition = "";
    return { invalid: mark === "true", focused: el === document.activeElement, drawn: marked !== plain };
  });
}

async function expectRefused(field: Locator, focused = true) {
  expect(await look(field)).toEqual({ invalid: true, focused, drawn: true });
}

/** The error toasts on screen, by their text. */
async function errorToasts(page: Page): Promise<string[]> {
  return page.locator('[data-sonner-toast][data-type="error"]').evaluateAll((ts) => ts.map((t) => t.querySelector("[data-title]")?.textContent ?? ""));
}

/** This error is the one toast on screen, and no copy of it follows. */
async function expectOnlyError(page: Page, text: string): Promise<void> {
  await expect.poll(() => errorToasts(page)).toEqual([text]);
  await page.waitForTimeout(300);
  expect(await errorToasts(page)).toEqual([text]);
}

describe("refused forms", () => {
  it("contact form: one message at a time, the field at fault marked and focused", async () => {
    const { context, page } = await openPayload(browser(), DEMO, { now: NOW });
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Nuevo cliente" }).click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    const name = form.getByLabel("Nombre *");
    const phone = form.getByLabel("Teléfono / WhatsApp *");
    const email = form.getByLabel("Email (opcional)");
    const create = form.getByRole("button", { name: "Crear lead" });

    for (let i = 0; i < 3; i++) await create.click();
    await expectOnlyError(page, "Nombre requerido");
    await expectRefused(name);

    await name.fill("Sin Contacto");
    expect((await look(name)).invalid).toBe(false);
    await create.click();
    await create.click();
    // The next refusal replaces the first one over the form.
    await expectOnlyError(page, "Agrega al menos teléfono o email para poder contactar");
    await expectRefused(phone);
    await expectRefused(email, false);
    await screenshot(page, "contact-form-refused");
    await email.fill("sin@contacto.pe");
    expect([(await look(phone)).invalid, (await look(email)).invalid]).toEqual([false, false]);
    await context.close();
  });

  it("team dialog: an empty name is refused once, on the name field", async () => {
    const { context, page } = await openPayload(browser(), DEMO, { now: NOW });
    await page.locator("nav").getByRole("button", { name: "Equipo" }).click();
    const team = page.getByRole("dialog", { name: "Accesos del equipo" });
    const sellers = team.getByRole("region", { name: "Vendedor", exact: true });
    await sellers.getByRole("button", { name: "+ Agregar" }).click();
    const field = sellers.getByLabel("Nombre completo");
    await field.fill("   ");
    await sellers.getByRole("button", { name: "Crear acceso" }).click();
    await field.press("Enter");
    await expectOnlyError(page, "Escribe el nombre de la persona");
    await expectRefused(field);
    await field.fill("Ana");
    expect((await look(field)).invalid).toBe(false);
    await context.close();
  });

  it("access pages: create access, sign in and the password change mark the field at fault", async () => {
    const { context, page } = await openPayload(browser(), LOCAL, { now: NOW });
    const first = page.getByLabel("Contraseña", { exact: true });
    const repeat = page.getByLabel("Repite la contraseña");
    const submit = page.getByRole("button", { name: "Crear acceso y entrar" });
    await first.fill("corta");
    await repeat.fill("corta");
    await submit.click();
    await expectRefused(first);
    // A good first password with a different repetition: the repetition is at fault.
    await first.fill(ADMIN_PASSWORD);
    await repeat.fill(ADMIN_PASSWORD + "x");
    await submit.click();
    await expectRefused(repeat);
    expect((await look(first)).invalid).toBe(false);
    await repeat.fill(ADMIN_PASSWORD);
    await submit.click();
    await page.getByTestId("identity-button").waitFor();

    // A seller who must change the password at the first sign-in.
    await page.locator("nav").getByRole("button", { name: "Equipo" }).click();
    const sellers = page.getByRole("dialog", { name: "Accesos del equipo" }).getByRole("region", { name: "Vendedor", exact: true });
    await sellers.getByRole("button", { name: "+ Agregar" }).click();
    await sellers.getByLabel("Nombre completo").fill("Rosa Quispe");
    await sellers.getByLabel("Nombre completo").press("Enter");
    const panel = await page.getByTestId("credentials-panel").innerText();
    const username = /Usuario: (\S+)/.exec(panel)![1];
    const password = /Contraseña: (\S+)/.exec(panel)![1];
    await page.keyboard.press("Escape");
    await menuItem(page, "Cerrar sesión");

    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    const user = page.getByLabel("Usuario");
    const secret = page.getByLabel("Contraseña", { exact: true });
    await signIn(page, username, "equivocada-1");
    await expect.poll(() => errorToasts(page)).toEqual(["Usuario o contraseña incorrectos"]);
    await signIn(page, username, "equivocada-2");
    await expect.poll(() => look(secret).then((l) => l.focused)).toBe(true);
    await expectOnlyError(page, "Usuario o contraseña incorrectos");
    await expectRefused(secret);
    expect((await look(user)).invalid).toBe(true);

    await signIn(page, username, password);
    await page.getByRole("heading", { name: "Cambia tu contraseña" }).waitFor();
    const fresh = page.getByLabel("Nueva contraseña");
    await fresh.fill("corta");
    await fresh.press("Enter");
    await page.getByText("Mínimo 10 caracteres").waitFor();
    await expectRefused(fresh);
    await context.close();
  });
});

describe("operational reset dialog", () => {
  it("the demo says that it has no password and how to start over, with nothing to type", async () => {
    const { context, page } = await openPayload(browser(), DEMO, { now: NOW });
    await page.getByTestId("identity-button").waitFor();
    const dialog = await openResetDialog(page);
    await expect(dialog.getByTestId("demo-reset-note").innerText()).resolves.toBe(
      "En la demo no hay contraseña: para volver a los datos de ejemplo usa «Reiniciar demo» en el menú de tu cuenta.",
    );
    expect(await dialog.locator("input").count()).toBe(0);
    expect(await dialog.getByRole("button", { name: "Confirmar reinicio" }).count()).toBe(0);
    await dialog.getByRole("button", { name: "Entendido" }).click();
    await dialog.waitFor({ state: "detached" });
    expect(await errorToasts(page)).toEqual([]);
    await context.close();
  });

  it("the local edition asks for the password and marks a wrong one", async () => {
    const { context, page } = await openPayload(browser(), LOCAL, { now: NOW });
    await createAccess(page);
    const dialog = await openResetDialog(page);
    expect(await dialog.getByTestId("demo-reset-note").count()).toBe(0);
    const field = dialog.locator('input[type="password"]');
    await field.fill("no-es-esta");
    await field.press("Enter");
    await expect.poll(() => look(field).then((l) => l.focused)).toBe(true);
    await field.press("Enter");
    await expectOnlyError(page, "Contraseña incorrecta");
    await expectRefused(field);
    await field.fill(ADMIN_PASSWORD);
    await field.press("Enter");
    await dialog.waitFor({ state: "detached" });
    await toast(page, "Datos operativos reiniciados correctamente").waitFor();
    await context.close();
  });
});
