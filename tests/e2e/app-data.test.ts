import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { readFileSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { lead as record } from "../../payload/crm/core/app/testing/fixtures";
import { launchBrowser, pageClockSpan, pageDates, writeDiskStorage } from "./browser";
import { ADMIN_PASSWORD, DEMO, LOCAL, answerNextDialog, createAccess, expectToast, menuItem, openFresh, storedSnapshot } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const lead = (id: string) => record(id, { origin: "Web", createdAt: "2026-01-01T00:00:00.000Z" });
const tour = { id: "t-1", name: "Cusco Clásico", durationDays: 4, type: "Cultural", pricePEN: 0, priceUSD: 450, active: true, createdAt: "2026-01-01T00:00:00.000Z" };
const field = { id: "cf-1", label: "Talla de polo", type: "text", module: "pasajeros", required: false, createdAt: "2026-01-01T00:00:00.000Z" };
const threeLeads = { leads: [lead("a"), lead("b"), lead("c")], passengers: [], salidas: [], pagos: [], tours: [tour], custom_fields: [field], commissionPct: 12 };

async function chooseFile(page: Page, open: () => Promise<void>, name: string, content: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await open();
  await (await chooser).setFiles({ name, mimeType: "application/octet-stream", buffer: Buffer.from(content, "utf8") });
}

const importFromMenu = (page: Page) => () => menuItem(page, "Importar datos");

describe("backups and imports", () => {
  it("exports a backup and restores it, leaving the accounts alone", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const offer = answerNextDialog(page, true);
    await menuItem(page, "Cargar ejemplos");
    expect(await offer).toBe("¿Añadir datos ficticios a esta copia local vacía?");
    await page.waitForFunction(() => JSON.parse(localStorage.getItem("valdoranta-crm-data.json")!).leads.length > 0);
    const sample = await storedSnapshot(page);
    // The offer is gone once the agency has records.
    await page.getByTestId("identity-button").click();
    expect(await page.getByRole("menuitem", { name: "Cargar ejemplos" }).count()).toBe(0);
    await page.keyboard.press("Escape");

    const download = page.waitForEvent("download");
    await menuItem(page, "Respaldo JSON");
    const file = await download;
    expect((await pageDates(page)).map((date) => `Valdoranta-${date}.json`)).toContain(file.suggestedFilename());
    const text = readFileSync((await file.path())!, "utf8");
    const backup = JSON.parse(text);
    expect(text).toBe(JSON.stringify(backup, null, 2));
    expect(Object.keys(backup)).toEqual(["format", "version", "exportedAt", "data"]);
    // Written at the page clock's instant.
    const span = await pageClockSpan(page);
    expect(Date.parse(backup.exportedAt)).toBeGreaterThanOrEqual(span.from);
    expect(Date.parse(backup.exportedAt)).toBeLessThanOrEqual(span.to);
    expect(backup.format).toBe("Valdoranta");
    expect(backup.version).toBe(9);
    expect("teamUsers" in backup.data).toBe(false);
    await expectToast(page, "Respaldo de expedientes exportado sin cuentas de usuario.");

    // Replace everything with another file: the question counts its leads.
    let question = answerNextDialog(page, true);
    await chooseFile(page, importFromMenu(page), "otra.json", JSON.stringify(threeLeads));
    expect(await question).toBe("Se reemplazarán los datos del piloto por 3 expedientes. Conserva un respaldo previo. ¿Continuar?");
    await expectToast(page, "Datos importados correctamente. El CRM se actualizó.");
    expect((await storedSnapshot(page)).leads.map((l) => l.id)).toEqual(["a", "b", "c"]);

    const users = await page.evaluate(() => localStorage.getItem("valdoranta-users"));
    question = answerNextDialog(page, true);
    await chooseFile(page, importFromMenu(page), file.suggestedFilename(), text);
    expect(await question).toContain(`por ${sample.leads.length} expedientes.`);
    await expectToast(page, "Datos importados correctamente. El CRM se actualizó.");
    const restored = await storedSnapshot(page);
    expect(restored.leads).toEqual(sample.leads);
    expect(restored.tours).toEqual(sample.tours);
    expect(await page.evaluate(() => localStorage.getItem("valdoranta-users"))).toBe(users);
    await context.close();
  });

  it("rejects each invalid file with its message and keeps the data", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    let question = answerNextDialog(page, true);
    await chooseFile(page, importFromMenu(page), "base.json", JSON.stringify(threeLeads));
    await question;
    const before = await page.evaluate(() => localStorage.getItem("valdoranta-crm-data.json"));

    const cases: [string, string, string][] = [
      ["roto.json", "{ no es json", "Error al leer el archivo JSON"],
      ["datos.csv", "id;nombre\n1;Ana", "Error al leer el archivo JSON"],
      ["sin-tours.json", JSON.stringify({ format: "Valdoranta", version: 9, data: { leads: [] } }), "Archivo JSON no válido para CRM"],
      ["repetidos.json", JSON.stringify({ ...threeLeads, leads: [lead("a"), lead("a")] }), "Archivo JSON no válido para CRM"],
      ["mensaje.json", JSON.stringify({ ...threeLeads, conversations: [{ id: "c1", phone: "51987", at: "2026-01-01 10:00", leadId: "" }] }), "Archivo JSON no válido para CRM"],
      ["meta.json", JSON.stringify({ ...threeLeads, targets: { "2026-01-USD": 0 } }), "Archivo JSON no válido para CRM"],
      [
        "cupos.json",
        JSON.stringify({ ...threeLeads, allotments: [{ id: "al", provider: "Tren", service: "Vistadome", contact: "", date: "2026-02-01", capacity: 2, unit: "Asientos", holds: [{ id: "a", units: 3 }], rev: 1 }] }),
        "Archivo JSON no válido para CRM",
      ],
    ];
    for (const [name, content, message] of cases) {
      await chooseFile(page, importFromMenu(page), name, content);
      const toast = page.locator("[data-sonner-toast]", { hasText: message }).last();
      await toast.waitFor();
      await toast.getByRole("button", { name: "Cerrar aviso" }).click();
      await toast.waitFor({ state: "detached" });
    }
    // Declining the question changes nothing either.
    question = answerNextDialog(page, false);
    await chooseFile(page, importFromMenu(page), "valido.json", JSON.stringify({ ...threeLeads, leads: [lead("z")] }));
    expect(await question).toContain("por 1 expedientes.");
    await page.waitForTimeout(100);
    expect(await page.evaluate(() => localStorage.getItem("valdoranta-crm-data.json"))).toBe(before);

    // A workbook name goes to the workbook confirmation, whatever its case.
    await chooseFile(page, importFromMenu(page), "DATOS.XLSX", "PK-no-es-un-libro");
    const dialog = page.getByRole("dialog", { name: "Importar Excel" });
    await dialog.getByText("¿Importar DATOS.XLSX?").waitFor();
    await dialog.getByRole("button", { name: "Cancelar" }).click();
    await dialog.waitFor({ state: "detached" });
    await context.close();
  });

  it("resets operational data behind the administrator's password", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const question = answerNextDialog(page, true);
    await chooseFile(page, importFromMenu(page), "base.json", JSON.stringify(threeLeads));
    await question;
    await expectToast(page, "Datos importados correctamente. El CRM se actualizó.");
    await page.getByRole("button", { name: "Ajustes" }).click();

    const ask = answerNextDialog(page, true);
    await page.getByRole("button", { name: "Reiniciar datos operativos (mantener catálogo)" }).click();
    expect(await ask).toBe("¿Estás seguro de que quieres reiniciar los datos operativos? Esta acción requiere tu contraseña de administrador.");
    const dialog = page.getByRole("dialog", { name: "Confirmar reinicio de datos operativos" });
    const password = dialog.getByLabel("Ingresa tu contraseña de administrador para confirmar:");
    await dialog.getByRole("button", { name: "Confirmar reinicio" }).click();
    await expectToast(page, "Debes ingresar tu contraseña");
    await password.fill("no-es-la-clave");
    await password.press("Enter");
    await expectToast(page, "Contraseña incorrecta");
    expect((await storedSnapshot(page)).leads).toHaveLength(3);
    await password.fill(ADMIN_PASSWORD);
    await password.press("Enter");
    await expectToast(page, "Datos operativos reiniciados correctamente (catálogo y campos dinámicos conservados).");
    await dialog.waitFor({ state: "detached" });
    await page.waitForFunction(() => JSON.parse(localStorage.getItem("valdoranta-crm-data.json")!).leads.length === 0);
    const after = await storedSnapshot(page);
    expect(after).toMatchObject({ leads: [], pagos: [], salidas: [], passengers: [], notifications: [], commissionPct: 5 });
    expect(after.tours).toEqual([tour]);
    expect(after.custom_fields).toEqual([field]);
    await context.close();
  });
});

describe("storage limits", () => {
  it("offers the backup when storage is full and keeps the data on screen", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    await page.evaluate(() => {
      let size = 1 << 22;
      let i = 0;
      while (size >= 16) {
        try {
          localStorage.setItem("relleno-" + i++, "x".repeat(size));
        } catch {
          size >>= 1;
        }
      }
    });
    const offer = answerNextDialog(page, true);
    await menuItem(page, "Cargar ejemplos");
    await offer;
    const toast = page.locator("[data-sonner-toast]", { hasText: "No se pudo guardar la copia local. Revisa el espacio disponible." });
    await toast.waitFor();
    const download = page.waitForEvent("download");
    await toast.getByRole("button", { name: "Descargar respaldo" }).click();
    const backup = JSON.parse(readFileSync((await (await download).path())!, "utf8"));
    expect(backup.data.leads.length).toBeGreaterThan(0);
    // The sample data is still what the CRM works with: the offer stays gone.
    await page.getByTestId("identity-button").click();
    expect(await page.getByRole("menuitem", { name: "Cargar ejemplos" }).count()).toBe(0);
    await page.keyboard.press("Escape");
    // Once there is room again, the write on leaving the page catches up.
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith("relleno-")) localStorage.removeItem(key);
    });
    await page.reload();
    await page.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    expect((await storedSnapshot(page)).leads).toEqual(backup.data.leads);
    await context.close();
  });

  it("sets an unreadable stored document aside before starting empty", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    const url = page.url();
    // Closing writes the snapshot once more; the document is broken after that, by a page that
    // is not the CRM, so the next start is the first to read it.
    await page.close();
    const next = await context.newPage();
    await writeDiskStorage(next, { "valdoranta-crm-data.json": "{ roto" });
    await next.goto(url);
    await next.getByRole("heading", { name: "Iniciar sesión" }).waitFor();
    await next.waitForFunction(() => localStorage.getItem("valdoranta-crm-data.json") !== "{ roto");
    expect(await next.evaluate(() => localStorage.getItem("valdoranta-crm-data.ilegible.json"))).toBe("{ roto");
    expect((await storedSnapshot(next)).leads).toEqual([]);
    await context.close();
  });
});

describe("demo edition data", () => {
  it("forgets edits on Reiniciar demo and starts again from fresh sample data", async () => {
    const { context, page } = await openFresh(browser, DEMO);
    await page.getByTestId("identity-button").waitFor();
    const memory = () => page.evaluate(() => JSON.parse((globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json")!));
    await page.waitForFunction(() => (globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json") !== null);
    const sample = await memory();
    // No "Importar datos" in the demo's menu; the settings screen imports.
    await page.getByTestId("identity-button").click();
    expect(await page.getByRole("menuitem", { name: "Importar datos" }).count()).toBe(0);
    await expect(page.getByRole("menuitem", { name: "Reiniciar demo" }).count()).resolves.toBe(1);
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Ajustes" }).click();
    const question = answerNextDialog(page, true);
    await chooseFile(page, () => page.getByRole("button", { name: "Seleccionar Excel e importar" }).click(), "uno.json", JSON.stringify({ ...threeLeads, leads: [lead("solo")] }));
    await question;
    await page.waitForFunction(() => JSON.parse((globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json")!).leads.length === 1);

    await menuItem(page, "Reiniciar demo");
    await page.waitForFunction(() => (globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json") !== null);
    await page.getByTestId("identity-button").waitFor();
    const again = await memory();
    expect(again.leads.map((l: { id: string }) => l.id)).toEqual(sample.leads.map((l: { id: string }) => l.id));
    expect(await page.evaluate(() => localStorage.length)).toBe(0);
    await context.close();
  });
});
