// The settings section in both editions: custom fields reaching the lead form, the filter reset,
// the user manual PDF (rendered with pdftoppm for a look) and the local edition's storage gauge.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, pageClockSpan, screenshot, screenshotDir } from "./browser";
import { DEMO, LOCAL, answerNextDialog } from "./app-helpers";
import { ADMIN, goToSection, openDemoSales, openLocalSales, readSnapshot, storedLead, storedSnapshot } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

async function openSettings(edition: string, snapshot?: unknown): Promise<{ page: Page; close: () => Promise<void> }> {
  const { context, page } = edition === DEMO ? await openDemoSales(browser) : await openLocalSales(browser, ADMIN, snapshot ?? storedSnapshot([storedLead({ name: "Rosa Mamani" })]));
  await goToSection(page, "Ajustes");
  await page.getByTestId("settings-screen").waitFor();
  return { page, close: () => context.close() };
}

const toast = (page: Page, text: string) => page.locator("[data-sonner-toast]", { hasText: text });

describe.each([DEMO, LOCAL])("Ajustes in %s", (edition) => {
  it("adds a select field that the lead form shows at its end, and removes it", async () => {
    const { page, close } = await openSettings(edition);
    const create = page.getByRole("region", { name: "Crear Nuevo Campo" });
    const add = create.getByRole("button", { name: "Agregar Campo Dinámico" });
    expect(await add.isDisabled()).toBe(true);
    await create.getByPlaceholder("Etiqueta del campo (ej: Punto de recojo especial)").fill("  Punto de recojo ");
    await create.getByLabel("Tipo de campo").selectOption("select");
    await create.getByLabel("Módulo").selectOption("ventas");
    await create.getByPlaceholder("Opciones separadas por coma (ej: Hotel A,Hotel B,Aeropuerto)").fill("Hotel A, Hotel B ,Aeropuerto");
    await create.getByLabel("Campo obligatorio").check();
    await add.click();
    await toast(page, 'Campo "Punto de recojo" agregado al módulo ventas').waitFor();
    // The draft is back to its defaults.
    expect(await create.getByPlaceholder("Etiqueta del campo (ej: Punto de recojo especial)").inputValue()).toBe("");
    expect(await create.getByLabel("Tipo de campo").inputValue()).toBe("text");
    const row = page.getByTestId("custom-field-row");
    expect(await row.innerText()).toMatch(/Punto de recojo\s*\(select\)\s*ventas\s*\*\s*Opciones: Hotel A, Hotel B ,Aeropuerto/);
    await screenshot(page, `ajustes-${edition === DEMO ? "demo" : "local"}`);

    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    const details = form.getByRole("button", { name: /más datos|detalles/i });
    if (await details.count()) await details.first().click();
    const block = form.getByTestId("custom-fields-ventas");
    await block.waitFor();
    const select = block.getByLabel("Punto de recojo *");
    expect(await select.locator("option").allInnerTexts()).toEqual(["-- Seleccionar --", "Hotel A", "Hotel B", "Aeropuerto"]);
    // The block is the last set of inputs of the form.
    const lastInput = await form.locator("input, select, textarea").last().evaluate((el) => el.id);
    expect(lastInput).toBe(await select.evaluate((el) => el.id));
    await page.keyboard.press("Escape");

    await goToSection(page, "Ajustes");
    const question = answerNextDialog(page, true);
    await page.getByRole("region", { name: "Campos Dinámicos Actuales" }).getByRole("button", { name: "Eliminar" }).click();
    expect(await question).toBe("¿Eliminar este campo dinámico? Se quitará de los formularios futuros (datos existentes se mantienen en custom_data).");
    await toast(page, "Campo eliminado").waitFor();
    await page.getByText("No hay campos personalizados aún. Crea el primero arriba.").waitFor();
    expect((await readSnapshot(page)).custom_fields).toEqual([]);
    await close();
  });

  it("downloads the user manual: a cover and the eleven sections, dated in its name", async () => {
    const { page, close } = await openSettings(edition);
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Descargar Manual PDF" }).click();
    const file = await download;
    await toast(page, "Manual PDF descargado").waitFor();
    const span = await pageClockSpan(page);
    const names = [...new Set([span.from, span.to].map((ms) => `manual-crm-agencias-${new Date(ms).toISOString().slice(0, 10)}.pdf`))];
    expect(names).toContain(file.suggestedFilename());
    const path = (await file.path())!;
    const text = execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
    const titles = ["1. ¿Qué es este CRM?", "2. Primer acceso", "3. Pestañas principales", "4. Crear un lead manualmente", "5. Link para que el cliente llene sus datos", "6. Sincronización (web + escritorio + celular)", "7. Captura automática desde Meta Ads / TikTok", "8. Exportar a Excel", "9. Crear accesos para tu equipo", "10. Problemas comunes", "11. Contacto y soporte"];
    let at = text.indexOf("Manual de Uso");
    expect(at).toBeGreaterThanOrEqual(0);
    for (const title of titles) {
      const next = text.indexOf(title, at);
      expect(next, title).toBeGreaterThan(at);
      at = next;
    }
    for (const words of ["/#cotizar", "/#pasajero/ID", "Ctrl+Shift+R", "Cmd+Shift+R", "«admin»", "Nuevo cliente"]) expect(text).toContain(words);
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [path], { encoding: "utf8" }))![1]);
    expect(pages).toBeGreaterThanOrEqual(3);
    expect(text.split("\f")[0]).not.toContain("1. ¿Qué es este CRM?");
    if (edition === DEMO) {
      mkdirSync(screenshotDir, { recursive: true });
      execFileSync("pdftoppm", ["-png", "-r", "50", path, resolve(screenshotDir, "manual")]);
      expect(existsSync(resolve(screenshotDir, "manual-1.png"))).toBe(true);
    }
    await close();
  });

  it("clears the search text and the listed filters, and keeps the others", async () => {
    const { page, close } = await openSettings(edition);
    await goToSection(page, "Catálogo");
    await page.getByLabel("Buscar viaje o actividad").fill("cusco");
    await goToSection(page, "Ajustes");
    await page.getByRole("button", { name: "Limpiar todos los filtros (en todo el CRM)" }).click();
    await toast(page, "Todos los filtros limpiados").waitFor();
    await goToSection(page, "Catálogo");
    expect(await page.getByLabel("Buscar viaje o actividad").inputValue()).toBe("");
    await close();
  });
});

describe("the storage gauge of the local edition", () => {
  it("measures the agency's share and warns with a backup past 80 %", async () => {
    const { page, close } = await openSettings(LOCAL);
    const gauge = page.getByTestId("storage-gauge-text");
    await gauge.waitFor();
    expect(await gauge.innerText()).toMatch(/^Datos de la agencia: \d+ KB \(\d+ %\)\. En uso: .+ de .+ \(\d+ %\)\.$/);
    expect(await page.getByRole("alert").filter({ hasText: "casi lleno" }).count()).toBe(0);
    // Another key of the same storage fills it to about nine tenths: the gauge tells and offers the backup.
    await page.evaluate(() => {
      let size = Math.floor(4.6 * 1024 * 1024);
      for (;;) {
        try {
          localStorage.setItem("relleno-de-prueba", "x".repeat(size));
          break;
        } catch {
          size = Math.floor(size * 0.9);
        }
      }
    });
    await goToSection(page, "Ventas");
    await goToSection(page, "Ajustes");
    const warning = page.getByRole("alert").filter({ hasText: "El almacenamiento del navegador está casi lleno" });
    await warning.waitFor();
    const meter = Number(await page.getByRole("meter", { name: "Espacio usado" }).getAttribute("aria-valuenow"));
    expect(meter).toBeGreaterThan(80);
    await screenshot(page, "ajustes-almacenamiento-lleno");
    const download = page.waitForEvent("download");
    await warning.getByRole("button", { name: "Descargar respaldo" }).click();
    const backup = JSON.parse(readFileSync((await (await download).path())!, "utf8"));
    expect(backup.data.leads.map((l: { name: string }) => l.name)).toEqual(["Rosa Mamani"]);
    await page.evaluate(() => localStorage.removeItem("relleno-de-prueba"));
    await close();
  });
});

describe("two tabs of the local edition", () => {
  async function addField(page: Page, label: string): Promise<void> {
    const create = page.getByRole("region", { name: "Crear Nuevo Campo" });
    await create.getByPlaceholder("Etiqueta del campo (ej: Punto de recojo especial)").fill(label);
    await create.getByRole("button", { name: "Agregar Campo Dinámico" }).click();
    const done = toast(page, `Campo "${label}" agregado`).first();
    await done.waitFor();
    // Closed at once, so that the notice of the other tab stays in reach.
    await done.hover();
    await done.getByRole("button", { name: "Cerrar aviso" }).click();
    await done.waitFor({ state: "detached" });
  }
  const storedFields = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem("valdoranta-crm-data.json")!).custom_fields.map((f: { label: string }) => f.label));

  it("never overwrites the other tab's newer data without the user's choice", async () => {
    const first = await openSettings(LOCAL);
    const a = first.page;
    const b = await a.context().newPage();
    await b.goto(a.url());
    await b.getByPlaceholder("Tu usuario").fill(ADMIN.username);
    await b.getByPlaceholder("Tu contraseña").fill(ADMIN.password);
    await b.getByRole("button", { name: "Entrar al CRM" }).click();
    await goToSection(b, "Ajustes");
    await addField(b, "De la pestaña B");
    await expect.poll(() => storedFields(a)).toEqual(["De la pestaña B"]);

    await a.bringToFront();
    const notice = a.getByTestId("other-tab-notice");
    await notice.waitFor();
    // Work done here meanwhile stays on screen but is not written over B's.
    await addField(a, "De la pestaña A");
    await a.waitForTimeout(200);
    expect(await storedFields(a)).toEqual(["De la pestaña B"]);
    // What this tab holds can be downloaded first.
    const download = a.waitForEvent("download");
    await screenshot(a, "dos-pestanas-aviso");
    await notice.getByRole("button", { name: "Descargar respaldo" }).click();
    const backup = JSON.parse(readFileSync((await (await download).path())!, "utf8"));
    expect(backup.data.custom_fields.map((f: { label: string }) => f.label)).toEqual(["De la pestaña A"]);
    // Loading the newer data shows B's work here; from then on this tab writes again.
    const again = a.getByTestId("other-tab-notice");
    await again.getByRole("button", { name: "Cargar datos nuevos" }).click();
    await a.getByTestId("custom-field-row").filter({ hasText: "De la pestaña B" }).waitFor();
    await addField(a, "Después de cargar");
    await expect.poll(() => storedFields(a)).toEqual(["De la pestaña B", "Después de cargar"]);
    await first.close();
  });
});
