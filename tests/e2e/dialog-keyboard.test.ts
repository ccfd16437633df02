// Dialogs, menus and the board by keyboard alone.
import { describe, expect, it } from "vitest";
import type { BrowserContext, Locator, Page } from "playwright-core";
import { openPayload } from "./browser";
import { NOW, sharedBrowser } from "./ui-suite";
import { DEMO, answerNextDialog } from "./app-helpers";
import { ADMIN, card, goToSection, openLocalSales, readSnapshot, storedLead, storedSnapshot } from "./sales-helpers";

const browser = sharedBrowser();

async function demo(): Promise<{ context: BrowserContext; page: Page }> {
  const opened = await openPayload(browser(), DEMO, { now: NOW });
  await opened.page.getByTestId("identity-button").waitFor();
  return opened;
}

/** Where the focus is: the dialog it is in (or ""), and a marker set on the element. */
function focus(page: Page) {
  return page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    return {
      onBody: !el || el === document.body,
      dialog: el?.closest('[role="dialog"]')?.getAttribute("aria-label") ?? "",
      opener: el?.hasAttribute("data-e2e-opener") ?? false,
      text: (el?.getAttribute("aria-label") || el?.textContent || "").trim(),
    };
  });
}

/** Focuses a control and presses Enter on it, the way a keyboard user opens a dialog. */
async function pressWithKeyboard(control: Locator): Promise<void> {
  await control.evaluate((el) => el.setAttribute("data-e2e-opener", ""));
  await control.focus();
  await control.press("Enter");
}

interface DialogCase {
  name: string;
  /** Brings the page to where the opener is and returns it. */
  opener: (page: Page) => Promise<Locator>;
  /** What the opener asks first: the browser's yes/no question, or a file. */
  asks?: "question" | "file";
}

const dialogs: DialogCase[] = [
  {
    name: "Nuevo cliente",
    opener: async (page) => {
      await goToSection(page, "Ventas");
      return page.getByRole("button", { name: "Nuevo cliente" });
    },
  },
  {
    name: "Editar cliente",
    opener: async (page) => {
      await goToSection(page, "Ventas");
      await page.getByTestId("view-switch").click();
      return page.locator("[data-lead-row]").first().getByRole("button", { name: "Editar" });
    },
  },
  {
    name: "Perfil de contacto",
    opener: async (page) => {
      await goToSection(page, "Clientes");
      return page.locator("[data-client-card]").first().getByRole("button").first();
    },
  },
  {
    name: "Accesos del equipo",
    opener: async (page) => page.locator("nav").getByRole("button", { name: "Equipo" }),
  },
  {
    name: "Confirmar reinicio de datos operativos",
    opener: async (page) => {
      await goToSection(page, "Ajustes");
      return page.getByRole("button", { name: "Reiniciar datos operativos (mantener catálogo)" });
    },
    asks: "question",
  },
  {
    name: "Importar Excel",
    opener: async (page) => {
      await goToSection(page, "Ajustes");
      return page.getByRole("button", { name: "Seleccionar Excel e importar" });
    },
    asks: "file",
  },
];

describe("dialogs by keyboard", () => {
  it.each(dialogs)("$name: focus moves in, Tab and Shift+Tab stay inside, Escape closes and returns it", async ({ name, opener, asks }) => {
    const { context, page } = await demo();
    const control = await opener(page);
    const chooser = asks === "file" ? page.waitForEvent("filechooser") : undefined;
    const question = asks === "question" ? answerNextDialog(page, true) : undefined;
    await pressWithKeyboard(control);
    await question;
    await (await chooser)?.setFiles({ name: "datos.xlsx", mimeType: "application/octet-stream", buffer: Buffer.from("PK") });
    const dialog = page.getByRole("dialog", { name });
    await dialog.waitFor();
    expect((await focus(page)).dialog).toBe(name);

    const visited = new Set<string>();
    for (const key of ["Tab", "Shift+Tab"]) {
      for (let i = 0; i < 40; i++) {
        await page.keyboard.press(key);
        const now = await focus(page);
        expect(now.dialog, `${key} n.º ${i + 1}`).toBe(name);
        visited.add(now.text);
      }
    }
    // The cycle went through the dialog's controls, not one of them over and over.
    expect(visited.size).toBeGreaterThan(1);

    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    expect(await focus(page)).toMatchObject({ opener: true, dialog: "" });
    await context.close();
  });

  it("a control that disappears inside a dialog leaves the focus in it: '+ Más detalles', the team forms", async () => {
    const { context, page } = await demo();
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Nuevo cliente" }).click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    await form.getByRole("button", { name: /Más detalles/ }).focus();
    await page.keyboard.press("Enter");
    await form.getByTestId("form-details").waitFor();
    // The focus went on to the first detail, and Tab goes on from there.
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe("cf-stage");
    await page.keyboard.press("Tab");
    expect((await focus(page)).dialog).toBe("Nuevo cliente");
    await page.keyboard.press("Escape");
    await form.waitFor({ state: "detached" });

    await page.locator("nav").getByRole("button", { name: "Equipo" }).click();
    const team = page.getByRole("dialog", { name: "Accesos del equipo" });
    const sellers = team.getByRole("region", { name: "Vendedor", exact: true });
    await sellers.getByRole("button", { name: "+ Agregar" }).click();
    await sellers.getByRole("button", { name: "Cancelar" }).focus();
    await page.keyboard.press("Enter");
    expect(await focus(page)).toMatchObject({ dialog: "Accesos del equipo", text: "+ Agregar" });
    await sellers.getByRole("button", { name: "+ Agregar" }).press("Enter");
    await sellers.getByLabel("Nombre completo").fill("Ana Ramos");
    await sellers.getByLabel("Nombre completo").press("Enter");
    await team.getByTestId("credentials-panel").waitFor();
    expect(await focus(page)).toMatchObject({ dialog: "Accesos del equipo", text: "Copiar" });
    await team.getByTestId("credentials-panel").getByRole("button", { name: "Cerrar", exact: true }).press("Enter");
    await team.getByTestId("credentials-panel").waitFor({ state: "detached" });
    expect(await focus(page)).toMatchObject({ onBody: false, dialog: "Accesos del equipo" });
    await context.close();
  });
});

/** The text of the focused menu item. */
const focusedItem = (page: Page) => page.evaluate(() => (document.activeElement?.getAttribute("role") === "menuitem" ? document.activeElement.textContent?.trim() : null));

/** Presses each key in turn and checks which item has the focus after it (by its start). */
async function walkMenu(page: Page, steps: readonly (readonly [string, string])[]): Promise<void> {
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    const item = await focusedItem(page);
    expect(item?.startsWith(expected), `${key}: ${item}`).toBe(true);
  }
}

describe("menus by keyboard", () => {
  it("account menu: opens on its first item, Up/Down/Home/End move, Escape returns to the button", async () => {
    const { context, page } = await demo();
    const button = page.getByTestId("identity-button");
    await button.focus();
    await page.keyboard.press("Enter");
    const menu = page.getByRole("menu", { name: "Menú de la cuenta" });
    await menu.waitFor();
    const items = (await menu.getByRole("menuitem").allInnerTexts()).map((t) => t.trim());
    expect(items[0]).toBe("Modo oscuro");
    expect(items.at(-1)).toBe("Reiniciar demo");
    expect(await focusedItem(page)).toBe(items[0]);
    const last = items[items.length - 1];
    await walkMenu(page, [
      ["ArrowDown", items[1]],
      ["ArrowDown", items[2]],
      ["ArrowUp", items[1]],
      ["End", last],
      ["ArrowDown", items[0]],
      ["ArrowUp", last],
      ["Home", items[0]],
    ]);
    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
    expect(await button.evaluate((el) => el === document.activeElement)).toBe(true);
    // Down on the closed button opens it too; choosing an item gives the focus back.
    await page.keyboard.press("ArrowDown");
    await menu.waitFor();
    await page.keyboard.press("Enter");
    await menu.waitFor({ state: "detached" });
    expect(await page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(true);
    expect(await button.evaluate((el) => el === document.activeElement)).toBe(true);
    await context.close();
  });

  it("quick replies: the same keys; inside the contact profile Escape closes the menu first, then the dialog", async () => {
    const { context, page } = await demo();
    await goToSection(page, "Clientes");
    const withPhone = page.locator("[data-client-card]", { has: page.locator('[data-testid="qc-whatsapp-menu"]:not([data-unavailable])') }).first();
    const arrow = withPhone.getByTestId("qc-whatsapp-menu");
    await arrow.focus();
    await page.keyboard.press("Enter");
    const menu = page.getByRole("menu", { name: "Respuestas rápidas" });
    await menu.waitFor();
    const labels = ["Hola inicial", "Envío de cotización", "Seguimiento", "Pedido de adelanto", "Confirmación de reserva"];
    // Each item is the template's label followed by the start of its message.
    expect(await focusedItem(page)).toMatch(/^Hola inicial/);
    await walkMenu(page, [
      ["ArrowDown", labels[1]],
      ["End", labels[4]],
      ["ArrowDown", labels[0]],
      ["ArrowUp", labels[4]],
      ["Home", labels[0]],
    ]);
    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
    expect(await arrow.evaluate((el) => el === document.activeElement)).toBe(true);

    await withPhone.getByRole("button").first().click();
    const profile = page.getByRole("dialog", { name: "Perfil de contacto" });
    await profile.getByTestId("qc-whatsapp-menu").focus();
    await page.keyboard.press("Enter");
    await profile.getByRole("menu").waitFor();
    await page.keyboard.press("Escape");
    await profile.getByRole("menu").waitFor({ state: "detached" });
    expect(await profile.isVisible()).toBe(true);
    expect(await profile.getByTestId("qc-whatsapp-menu").evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.press("Escape");
    await profile.waitFor({ state: "detached" });
    await context.close();
  });
});

describe("board by keyboard", () => {
  it("a card's drag handle holds no control; Enter opens it, Space-arrow-Space moves it", async () => {
    const seed = storedSnapshot([storedLead({ name: "Teclado Uno", phone: "+51 911 222 333", stage: "nuevo" })]);
    const { context, page } = await openLocalSales(browser(), ADMIN, seed);
    const handle = page.locator("[data-rfd-drag-handle-draggable-id]", { hasText: "Teclado Uno" });
    expect(await handle.evaluate((el) => el.querySelectorAll("button, a, input, select, textarea, [tabindex]").length)).toBe(0);
    expect(await page.locator("[data-rfd-drag-handle-draggable-id] button").count()).toBe(0);

    await handle.focus();
    await page.keyboard.press("Enter");
    await card(page, "Teclado Uno").getByRole("button", { name: "Contraer" }).waitFor();
    await page.keyboard.press("Enter");
    await card(page, "Teclado Uno").getByRole("button", { name: "Más opciones" }).waitFor();

    await page.keyboard.press("Space");
    await page.waitForTimeout(200);
    await page.keyboard.press("ArrowRight");
    await page.waitForTimeout(300);
    await page.keyboard.press("Space");
    await expect.poll(async () => (await readSnapshot(page)).leads[0].stage).toBe("cotizacion_enviada");
    await page.locator('[data-column="cotizacion_enviada"]').getByText("Teclado Uno").waitFor();
    await context.close();
  });
});
