import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, screenshot } from "./browser";
import { ADMIN_PASSWORD, LOCAL, answerNextDialog, createAccess, expectToast, menuItem, openFresh, railGroups, signIn } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** Creates an account of the role in the team dialog and returns its one-time credentials. */
async function addAccount(page: Page, roleTitle: string, name: string): Promise<{ username: string; password: string }> {
  await page.getByRole("button", { name: "Equipo" }).click();
  const dialog = page.getByRole("dialog", { name: "Accesos del equipo" });
  const card = dialog.getByRole("region", { name: roleTitle, exact: true });
  await card.getByRole("button", { name: "+ Agregar" }).click();
  await card.getByLabel("Nombre completo").fill(name);
  await card.getByLabel("Nombre completo").press("Enter");
  const panel = dialog.getByTestId("credentials-panel");
  await panel.waitFor();
  const text = await panel.innerText();
  const username = /Usuario: (\S+)/.exec(text)![1];
  const password = /Contraseña: (\S+)/.exec(text)![1];
  await dialog.getByRole("button", { name: "Cerrar", exact: true }).first().click();
  return { username, password };
}

describe("local edition accounts", () => {
  it("creates the first access, keeps the data and asks to sign in after a reload", async () => {
    const { context, page, errors } = await openFresh(browser, LOCAL);
    await page.getByRole("heading", { name: "Crea tu acceso" }).waitFor();
    const first = page.getByLabel("Contraseña", { exact: true });
    const repeat = page.getByLabel("Repite la contraseña");
    const submit = page.getByRole("button", { name: "Crear acceso y entrar" });
    const rule = page.getByText("Usa al menos 10 caracteres y repite la misma contraseña.");

    await first.fill("corta");
    await repeat.fill("corta");
    await submit.click();
    await rule.waitFor();
    // Ten spaces plus text: accepted only when the repeat holds the trimmed text.
    await first.fill("          clave-admin");
    await repeat.fill("          clave-admin");
    await submit.click();
    await rule.waitFor();
    await repeat.fill("clave-admin");
    await submit.click();
    await page.getByTestId("identity-button").waitFor();
    await expect(page.getByTestId("identity-button").innerText()).resolves.toContain("Gerencia");
    await expect(page.getByTestId("mode-note").innerText()).resolves.toBe("Piloto local");

    const users = JSON.parse((await page.evaluate(() => localStorage.getItem("valdoranta-users")))!);
    expect(users).toEqual([{ id: "u1", name: "Gerencia", username: "admin", role: "admin", active: true, password: expect.stringMatching(/^pbkdf2:[0-9a-f-]{36}:[0-9a-f]{64}$/) }]);
    expect(await page.evaluate(() => localStorage.getItem("valdoranta-crm-data.json"))).toBeTruthy();

    await page.reload();
    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    await screenshot(page, "app-sign-in");
    await signIn(page, "  admin  ", "clave-admin");
    await expectToast(page, "Bienvenido, Gerencia");
    await page.getByTestId("identity-button").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("gives the same answer for an unknown user, a wrong password and an inactive account", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const seller = await addAccount(page, "Vendedor", "Ana Ruiz");
    await page.evaluate(() => {
      const users = JSON.parse(localStorage.getItem("valdoranta-users")!);
      users[1].active = false;
      localStorage.setItem("valdoranta-users", JSON.stringify(users));
    });
    await page.reload();
    for (const [user, password] of [
      ["nadie", ADMIN_PASSWORD],
      ["admin", "otra-clave-123"],
      ["Admin", ADMIN_PASSWORD],
      [seller.username, seller.password],
    ]) {
      await signIn(page, user, password);
      const toast = page.locator("[data-sonner-toast]", { hasText: "Usuario o contraseña incorrectos" });
      await toast.waitFor();
      await toast.getByRole("button", { name: "Cerrar aviso" }).click();
      await toast.waitFor({ state: "detached" });
      await expect(page.getByRole("heading", { name: "Iniciar sesión" }).count()).resolves.toBe(1);
    }
    await context.close();
  });

  it("makes a new account change its password at first sign-in, then never again", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const seller = await addAccount(page, "Vendedor", "Íñigo Ávila Peña");
    expect(seller.username).toMatch(/^inigo\.avila\.pena\d\d$/);
    await menuItem(page, "Cerrar sesión");
    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    await signIn(page, seller.username, seller.password);
    await page.getByRole("heading", { name: "Cambia tu contraseña" }).waitFor();
    await page.getByText("Hola Íñigo Ávila Peña: es tu primer acceso o te dieron una clave temporal.").waitFor();
    const field = page.getByPlaceholder("Nueva contraseña (mín. 10)");
    await field.fill("corta");
    await field.press("Enter");
    await page.getByText("Mínimo 10 caracteres").waitFor();
    await field.fill("  mi-clave-nueva  ");
    await field.press("Enter");
    await expectToast(page, "Contraseña actualizada");
    await page.getByTestId("identity-button").waitFor();
    expect(await railGroups(page)).toEqual([
      ["Principal", "Mi día", "Bandeja", "Expedientes", "Clientes", "Ventas"],
      ["Viajes", "Servicios", "Catálogo"],
    ]);
    const stored = JSON.parse((await page.evaluate(() => localStorage.getItem("valdoranta-users")))!);
    expect(stored[1].mustChangePassword).toBeUndefined();
    await page.reload();
    await signIn(page, seller.username, "mi-clave-nueva");
    await page.getByTestId("identity-button").waitFor();
    await context.close();
  });

  it("shows the operations role exactly its rail, and keeps the last administrator", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const ops = await addAccount(page, "Operaciones", "Olga Campos");

    await page.getByRole("button", { name: "Equipo" }).click();
    const dialog = page.getByRole("dialog", { name: "Accesos del equipo" });
    // u1 and the signed-in account offer no removal; an operations account does.
    expect(await dialog.locator('[data-account="admin"]').getByRole("button", { name: "Quitar acceso" }).count()).toBe(0);
    const question = answerNextDialog(page, true);
    await dialog.locator(`[data-account="${ops.username}"]`).getByRole("button", { name: "Quitar acceso" }).click();
    expect(await question).toBe("¿Quitar acceso de Olga Campos?");
    await expectToast(page, "Olga Campos ya no puede entrar");
    await dialog.getByRole("button", { name: "Cerrar", exact: true }).click();

    const ops2 = await addAccount(page, "Operaciones", "Olga Campos");
    await menuItem(page, "Cerrar sesión");
    await signIn(page, ops2.username, ops2.password);
    const field = page.getByPlaceholder("Nueva contraseña (mín. 10)");
    await field.fill("clave-operaciones");
    await field.press("Enter");
    await page.getByTestId("identity-button").waitFor();
    expect(await railGroups(page)).toEqual([
      ["Principal", "Mi día", "Expedientes"],
      ["Viajes", "Servicios", "Salidas", "Pasajeros"],
    ]);
    await expect(page.getByTestId("identity-button").innerText()).resolves.toContain("Operaciones");
    await context.close();
  });
});
