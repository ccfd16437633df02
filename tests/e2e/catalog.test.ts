// The catalog section in both editions: administrators create, publish, duplicate and edit
// programs through the editor and keep them after a reload; sellers see the active programs
// and prepare campaign texts; the demo simulates a web enquiry; the older form adds and
// removes tours. Screenshots of the list and the editor go to build/screenshots/.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { answerNextDialog, createAccess, DEMO, LOCAL, menuItem, openFresh, signIn } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { openPayload, screenshot, type OpenOptions } from "./browser";
import { ADMIN, goToSection, openLocalSales, readSnapshot, SELLER, storedSnapshot } from "./sales-helpers";
import { sharedBrowser } from "./ui-suite";

const browser = sharedBrowser();

async function showCatalog(page: Page): Promise<void> {
  await goToSection(page, "Catálogo");
  await page.getByTestId("catalog-screen").waitFor();
}

async function openDemoCatalog(options: OpenOptions = {}) {
  const opened = await openPayload(browser(), DEMO, options);
  await showCatalog(opened.page);
  return opened;
}

/** The local edition with stored programs, signed in as `who`, on the catalog. */
async function openLocalCatalog(who: typeof ADMIN, tours: unknown[]) {
  const opened = await openLocalSales(browser(), who, storedSnapshot([], { tours }));
  await showCatalog(opened.page);
  return opened;
}

const cards = (page: Page) => page.locator("[data-program-card]");
const card = (page: Page, name: string) => page.locator("[data-program-card]", { has: page.getByRole("heading", { name, exact: true }) });
const notice = (page: Page) => page.getByTestId("catalog-notice");
const editor = (page: Page) => page.getByTestId("program-editor");

async function cardNames(page: Page): Promise<string[]> {
  return cards(page).locator("h2").allInnerTexts();
}

/** Fills the editor's main fields. */
async function fillProgram(page: Page, p: { name: string; description?: string; itinerary: string; soles?: string; dollars?: string }) {
  await page.getByLabel("Nombre del viaje").fill(p.name);
  if (p.description !== undefined) await page.getByLabel("Presentación para la web").fill(p.description);
  await page.getByLabel("Itinerario · una línea por día").fill(p.itinerary);
  if (p.soles !== undefined) await page.getByLabel("Soles por persona").fill(p.soles);
  if (p.dollars !== undefined) await page.getByLabel("Dólares por persona").fill(p.dollars);
}

const save = (page: Page) => editor(page).getByRole("button", { name: /^Guardar/ }).click();

const program = (id: string, over: Record<string, unknown> = {}) => ({
  id,
  name: "Programa " + id,
  durationDays: 1,
  type: "Cultural",
  pricePEN: 300,
  priceUSD: 0,
  costBase: 0,
  active: true,
  createdAt: "2026-01-01T00:00:00.000Z",
  ...over,
});

describe("catalog, administrator in the demo edition", () => {
  it("creates a published program, is refused publishing a mismatched itinerary, then duplicates and edits it", async () => {
    const { context, page, errors } = await openDemoCatalog();
    await expect.poll(() => page.getByTestId("catalog-count").innerText()).toBe(
      "5 programas · Guarda el itinerario una vez para cotizar, preparar tu web y crear campañas.",
    );

    await page.getByRole("button", { name: "Crear programa" }).click();
    await expect(editor(page).getByRole("heading", { name: "Nuevo programa" }).isVisible()).resolves.toBe(true);
    await fillProgram(page, {
      name: "  Lima gastronómica  ",
      description: "Mercados, huecas y cocina de autor en la capital.",
      itinerary: "Día 1: Mercado de Surquillo\nDia 2 - Barranco y cena",
      soles: "350",
    });
    // The itinerary sets the days; the hint counts lines and nights.
    await expect(page.getByLabel("Días").inputValue()).resolves.toBe("2");
    await expect(page.locator("#program-days-hint").innerText()).resolves.toBe("2 líneas · 1 noches");

    await page.getByLabel("Simular publicación web").check();
    await page.getByLabel("Días").fill("3");
    await save(page);
    const alert = editor(page).getByRole("alert");
    await expect.poll(() => alert.innerText()).toBe("Usa una línea por día y comprueba la duración.");
    await expect(page.getByLabel("Itinerario · una línea por día").getAttribute("aria-invalid")).resolves.toBe("true");
    expect((await readSnapshot(page)).tours.map((t: { name: string }) => t.name)).not.toContain("Lima gastronómica");

    // Any edit clears the message; with one line per day it saves, published, first in the list.
    await page.getByLabel("Días").fill("2");
    await expect(alert.count()).resolves.toBe(0);
    await save(page);
    await editor(page).waitFor({ state: "detached" });
    await expect.poll(() => notice(page).innerText()).toBe("Programa guardado. Ya puedes usarlo al cotizar.");
    expect((await cardNames(page))[0]).toBe("Lima gastronómica");
    await expect(card(page, "Lima gastronómica").innerText()).resolves.toContain("Publicación simulada");
    await expect(card(page, "Lima gastronómica").innerText()).resolves.toContain("S/ 350.00 por persona");
    let tours = (await readSnapshot(page)).tours;
    const created = tours[0];
    expect(created).toMatchObject({ name: "Lima gastronómica", durationDays: 2, pricePEN: 350, priceUSD: 0, published: true, active: true, version: 1, type: "Cultural" });
    expect(tours).toHaveLength(6);

    // "Duplicar" opens an unsaved, unpublished copy.
    await card(page, "Lima gastronómica").getByRole("button", { name: "Duplicar" }).click();
    await expect(editor(page).getByRole("heading", { name: "Nuevo programa" }).isVisible()).resolves.toBe(true);
    await expect(page.getByLabel("Nombre del viaje").inputValue()).resolves.toBe("Lima gastronómica · Copia");
    await expect(page.getByLabel("Simular publicación web").isChecked()).resolves.toBe(false);
    await expect(page.getByLabel("Soles por persona").inputValue()).resolves.toBe("350.00");
    await save(page);
    await editor(page).waitFor({ state: "detached" });
    tours = (await readSnapshot(page)).tours;
    expect(tours.slice(0, 2).map((t: { name: string }) => t.name)).toEqual(["Lima gastronómica · Copia", "Lima gastronómica"]);
    expect(tours[0].id).not.toBe(created.id);
    expect(tours[0]).toMatchObject({ published: false, version: 1, webOwner: "" });

    // Editing the original raises its version by one and moves it back to the front.
    await card(page, "Lima gastronómica").getByRole("button", { name: "Editar" }).click();
    await expect(editor(page).getByRole("heading", { name: "Editar programa" }).isVisible()).resolves.toBe(true);
    await page.getByLabel("Dólares por persona").fill("99.5");
    await save(page);
    await editor(page).waitFor({ state: "detached" });
    tours = (await readSnapshot(page)).tours;
    expect(tours[0]).toMatchObject({ id: created.id, version: 2, priceUSD: 99.5, createdAt: created.createdAt });
    expect(await cardNames(page)).toEqual(tours.map((t: { name: string }) => t.name));
    expect(errors).toEqual([]);
    await context.close();
  });

  it("asks before leaving the editor, by the section rail and by its back button", async () => {
    const { context, page } = await openDemoCatalog();
    await page.getByRole("button", { name: "Crear programa" }).click();
    await page.getByLabel("Nombre del viaje").fill("Borrador");

    let question = answerNextDialog(page, false);
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    expect(await question).toBe("¿Salir sin guardar la propuesta?");
    await expect(page.getByLabel("Nombre del viaje").inputValue()).resolves.toBe("Borrador");

    question = answerNextDialog(page, false);
    await editor(page).getByRole("button", { name: "Catálogo", exact: true }).click();
    expect(await question).toBe("¿Volver al catálogo sin guardar los cambios?");
    await expect(editor(page).isVisible()).resolves.toBe(true);

    question = answerNextDialog(page, true);
    await editor(page).getByRole("button", { name: "Catálogo", exact: true }).click();
    await question;
    await editor(page).waitFor({ state: "detached" });
    // Back on the list nothing is marked as being edited any more: the rail leaves without asking.
    let asked = false;
    page.once("dialog", (d) => {
      asked = true;
      void d.dismiss();
    });
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await expect.poll(() => page.getByTestId("section-content").getAttribute("data-section")).toBe("dashboard");
    expect(asked).toBe(false);
    expect((await readSnapshot(page)).tours).toHaveLength(5);
    await context.close();
  });

  it("combines two programs into a new one that cannot be published until its days are written", async () => {
    const { context, page } = await openDemoCatalog();
    await page.getByRole("button", { name: "Crear programa" }).click();
    await page.getByRole("button", { name: "Combinar tours del catálogo" }).click();
    // Sample programs: Valle Sagrado (1 day, S/ 600, US$ 160) and Arequipa y Colca (3 days, S/ 820, US$ 220), no itineraries.
    await page.getByRole("button", { name: "Arequipa y Colca · 3 días" }).click();
    await page.getByRole("button", { name: "Valle Sagrado · 1 día" }).click();
    await expect(page.getByRole("button", { name: "1 Arequipa y Colca · 3 días" }).count()).resolves.toBe(1);
    await expect(page.getByTestId("combination-summary").innerText()).resolves.toBe(
      "4 días · S/ 1420.00 o US$ 380.00 por persona. Solo se suman las monedas con tarifa en todos los tours. Revisa lo que incluye cada uno.",
    );
    await page.getByRole("button", { name: "Usar selección" }).click();
    await expect(page.getByLabel("Nombre del viaje").inputValue()).resolves.toBe("Arequipa y Colca + Valle Sagrado");
    await expect(page.getByLabel("Itinerario · una línea por día").inputValue()).resolves.toBe(
      "Arequipa y Colca\nArequipa y Colca · Completar actividad\nArequipa y Colca · Completar actividad\nValle Sagrado",
    );
    await expect(page.getByLabel("Días").inputValue()).resolves.toBe("4");

    // Loading over typed text asks first; "no" keeps what is there.
    const question = answerNextDialog(page, false);
    await page.getByRole("button", { name: "Usar ejemplo" }).click();
    expect(await question).toBe("¿Sustituir lo escrito por el programa seleccionado?");
    await expect(page.getByLabel("Nombre del viaje").inputValue()).resolves.toBe("Arequipa y Colca + Valle Sagrado");

    await page.getByLabel("Presentación para la web").fill("Sur andino y valle en una sola salida.");
    await page.getByLabel("Simular publicación web").check();
    await save(page);
    await expect.poll(() => editor(page).getByRole("alert").innerText()).toBe("Completa la presentación y las actividades antes de publicar.");
    await context.close();
  });

  it("prepares a campaign text and simulates its web enquiry, which the inbox and the counts then show", async () => {
    const { context, page, errors } = await openDemoCatalog();
    await card(page, "Valle Sagrado").getByRole("button", { name: "Web y campaña" }).click();
    const view = page.getByTestId("program-campaign");
    await expect(view.getByLabel("Campaña").inputValue()).resolves.toBe("valle-sagrado");
    const text = await view.getByLabel("Texto sugerido").inputValue();
    expect(text.split("\n\n")).toEqual([
      "Valle Sagrado · Tu próxima escapada de 1 día.",
      "S/ 600.00 o US$ 160.00 por persona. Sujeto a disponibilidad.",
      "Escríbenos con tu fecha y número de viajeros para cotizar.",
    ]);
    await expect(view.getByTestId("campaign-link-note").innerText()).resolves.toBe("Vista de prueba. El enlace con seguimiento se genera en la oficina web.");
    await view.getByLabel("Canal").selectOption("whatsapp");
    await expect(view.getByLabel("Texto sugerido").inputValue()).resolves.toMatch(/^Te comparto el programa de Valle Sagrado para 1 día\./);
    await expect(view.getByText("Todavía no hay consultas atribuidas a este programa.").count()).resolves.toBe(1);

    // Copying puts the text on the clipboard; a refusing clipboard asks to copy by hand.
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await view.getByRole("button", { name: "Copiar texto" }).click();
    await expect.poll(() => notice(page).innerText()).toBe("Copiado.");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(await view.getByLabel("Texto sugerido").inputValue());
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException("denegado", "NotAllowedError"));
    });
    await view.getByRole("button", { name: "Copiar texto" }).click();
    await expect.poll(() => notice(page).innerText()).toBe("Selecciona el texto y usa Copiar en el menú del dispositivo.");

    await view.getByLabel("Campaña").fill("¡!");
    await expect(view.getByTestId("campaign-link-note").innerText()).resolves.toBe("Dale un nombre a la campaña.");
    await expect(view.getByRole("button", { name: "Simular consulta web" }).isDisabled()).resolves.toBe(true);

    await view.getByLabel("Campaña").fill("Verano Cusco 2025!");
    await view.getByRole("button", { name: "Simular consulta web" }).click();
    await expect.poll(() => page.getByTestId("section-content").getAttribute("data-section")).toBe("bandeja");
    const lead = (await readSnapshot(page)).leads[0];
    expect(lead).toMatchObject({
      name: "Familia Ejemplo · Prueba",
      origin: "WhatsApp",
      stage: "nuevo",
      tourId: "t0",
      tags: ["camp:verano-cusco-2025"],
      acquisition: { source: "whatsapp", tag: "verano-cusco-2025", offer: "t0", channel: "WhatsApp" },
    });

    await showCatalog(page);
    await card(page, "Valle Sagrado").getByRole("button", { name: "Web y campaña" }).click();
    const metrics = page.getByTestId("campaign-metrics");
    await expect(metrics.getByRole("listitem").allInnerTexts()).resolves.toEqual([expect.stringMatching(/^verano-cusco-2025 · whatsapp\s+1 consultas · 0 reservas · 0 %$/)]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("adds and removes a tour in the older form, refusing to remove one in use", async () => {
    const { context, page } = await openDemoCatalog();
    await page.getByRole("button", { name: "Opciones avanzadas · costos y traducciones" }).click();
    const advanced = page.getByTestId("advanced-programs");
    await expect(advanced.getByTestId("advanced-count").innerText()).resolves.toBe("5 tours · 5 activos");
    const used = advanced.locator("[data-advanced-card]", { hasText: "Valle Sagrado" });
    await expect(used.innerText()).resolves.toMatch(/Usado en [1-9]\d* leads\/salidas/);
    const refusal = answerNextDialog(page, true);
    await used.getByRole("button", { name: "Eliminar" }).click();
    expect(await refusal).toBe("Este programa ya se usa en la agencia. Desactívalo para conservar el historial.");

    await advanced.getByRole("button", { name: "Nuevo Tour" }).click();
    const form = page.getByRole("dialog", { name: "Nuevo Tour en Catálogo" });
    await form.getByLabel("Nombre", { exact: true }).fill("Islas Ballestas");
    await form.getByLabel("Costo Guía").fill("40");
    await form.getByLabel("Costo Transporte").fill("25.5");
    await expect(form.getByLabel("Costo base").inputValue()).resolves.toBe("65.5");
    await form.getByLabel("Duración (días)").fill("x");
    await form.getByLabel("Tipo").selectOption("Aventura");
    await form.getByRole("checkbox").uncheck();
    await form.getByRole("button", { name: "Guardar" }).click();
    await form.waitFor({ state: "detached" });
    let tours = (await readSnapshot(page)).tours;
    expect(tours).toHaveLength(6);
    expect(tours[5]).toMatchObject({ name: "Islas Ballestas", type: "Aventura", durationDays: 1, costBase: 65.5, priceUSD: 850, pricePEN: 3200, active: false, minPassengers: 2, maxPassengers: 20 });
    expect(tours[5].version).toBeUndefined();
    await expect(advanced.getByTestId("advanced-count").innerText()).resolves.toBe("6 tours · 5 activos");
    // The list above shows it as inactive (administrators see every program).
    await expect(card(page, "Islas Ballestas").innerText()).resolves.toContain("Inactivo");

    await advanced.getByLabel("Tipo de tour").selectOption("Aventura");
    await expect(advanced.locator("[data-advanced-card] h4").allInnerTexts()).resolves.toEqual(["Islas Ballestas"]);
    await advanced.getByLabel("Estado del tour").selectOption("activos");
    await expect(advanced.locator("[data-advanced-card]").count()).resolves.toBe(0);
    await advanced.getByRole("button", { name: "Limpiar filtros" }).click();
    await expect(advanced.locator("[data-advanced-card]").count()).resolves.toBe(6);
    await advanced.getByLabel("Estado del tour").selectOption("inactivos");
    await expect(advanced.locator("[data-advanced-card]").count()).resolves.toBe(1);
    const question = answerNextDialog(page, true);
    await advanced.locator("[data-advanced-card]").getByRole("button", { name: "Eliminar" }).click();
    expect(await question).toBe("¿Eliminar este tour del catálogo?");
    await expect.poll(async () => (await readSnapshot(page)).tours.length).toBe(5);
    await advanced.getByRole("button", { name: "Limpiar filtros" }).click();
    // The global search filters the older list by name or type.
    await page.getByPlaceholder("Buscar tour").fill("TITICACA");
    await expect(advanced.locator("[data-advanced-card] h4").allInnerTexts()).resolves.toEqual(["Lago Titicaca"]);
    await page.getByPlaceholder("Buscar tour").fill("cultural");
    await expect(advanced.locator("[data-advanced-card]").count()).resolves.toBe(5);
    await context.close();
  });
});

describe("catalog in the local edition", () => {
  it("keeps the programs an administrator creates and duplicates after a reload, and offers no web publication", async () => {
    const { context, page, errors } = await openFresh(browser(), LOCAL);
    await createAccess(page);
    await showCatalog(page);
    await expect(page.getByText("No hay programas en esta vista.").isVisible()).resolves.toBe(true);
    await page.getByRole("button", { name: "Crear programa" }).click();
    await expect(page.getByText("Combinar tours del catálogo").isVisible()).resolves.toBe(true);
    await expect(page.getByRole("button", { name: "Usar ejemplo" }).count()).resolves.toBe(0);
    await expect(page.getByLabel(/publicación web|catálogo web/).count()).resolves.toBe(0);
    await fillProgram(page, { name: "Paracas y Huacachina", itinerary: "Reserva de Paracas\nHuacachina al atardecer", dollars: "120" });
    await page.getByLabel("Disponible para cotizar").uncheck();
    await save(page);
    await expect.poll(() => notice(page).innerText()).toBe("Programa guardado como inactivo.");
    await card(page, "Paracas y Huacachina").getByRole("button", { name: "Duplicar" }).click();
    await save(page);
    await editor(page).waitFor({ state: "detached" });
    expect(await cardNames(page)).toEqual(["Paracas y Huacachina · Copia", "Paracas y Huacachina"]);

    await page.reload();
    await signIn(page, "admin", "clave-admin-2026");
    await showCatalog(page);
    expect(await cardNames(page)).toEqual(["Paracas y Huacachina · Copia", "Paracas y Huacachina"]);
    const stored = await readSnapshot(page);
    expect(stored.tours.map((t: { priceUSD: number; durationDays: number; active: boolean }) => [t.priceUSD, t.durationDays, t.active])).toEqual([
      [120, 2, false],
      [120, 2, false],
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("shows a seller only the active programs, without editing, and lets them prepare a campaign", async () => {
    const tours = [
      program("p1", { name: "Cañón del Colca", description: "Cóndores y aguas termales." }),
      program("p2", { name: "Ruta del Pisco", active: false }),
      program("p3", { name: "Nazca desde el aire", itineraryES: "Sobrevuelo de las líneas" }),
    ];
    const seller = await openLocalCatalog(SELLER, tours);
    const page = seller.page;
    expect(await cardNames(page)).toEqual(["Cañón del Colca", "Nazca desde el aire"]);
    await expect(page.getByTestId("catalog-count").innerText()).resolves.toMatch(/^2 programas · /);
    for (const name of ["Crear programa", "Editar", "Duplicar", "Opciones avanzadas · costos y traducciones"]) {
      await expect(page.getByRole("button", { name }).count(), name).resolves.toBe(0);
    }
    // The search ignores accents and letter case and looks into the itinerary too.
    await page.getByLabel("Buscar viaje o actividad").fill("CANON");
    expect(await cardNames(page)).toEqual(["Cañón del Colca"]);
    await page.getByLabel("Buscar viaje o actividad").fill("líneas");
    expect(await cardNames(page)).toEqual(["Nazca desde el aire"]);
    await page.getByLabel("Buscar viaje o actividad").fill("pisco");
    await expect(page.getByText("No hay programas en esta vista.").isVisible()).resolves.toBe(true);
    await page.getByLabel("Buscar viaje o actividad").fill("");
    await card(page, "Nazca desde el aire").getByRole("button", { name: "Web y campaña" }).click();
    const view = page.getByTestId("program-campaign");
    await expect(view.getByLabel("Texto sugerido").inputValue()).resolves.toContain("Sobrevuelo de las líneas");
    await expect(view.getByRole("button", { name: "Simular consulta web" }).count()).resolves.toBe(0);
    await expect(page.getByTestId("campaign-metrics").count()).resolves.toBe(0);
    expect(seller.errors).toEqual([]);
    await seller.context.close();

    // The administrator sees the inactive one too.
    const admin = await openLocalCatalog(ADMIN, tours);
    expect(await cardNames(admin.page)).toEqual(["Cañón del Colca", "Ruta del Pisco", "Nazca desde el aire"]);
    await expect(card(admin.page, "Ruta del Pisco").innerText()).resolves.toContain("Inactivo");
    await admin.context.close();
  });
  it("refuses to save an editor copy whose program changed meanwhile, and keeps the stored one", async () => {
    const admin = await openLocalCatalog(ADMIN, [program("p1", { name: "Cañón del Colca", version: 3 })]);
    const page = admin.page;
    await card(page, "Cañón del Colca").getByRole("button", { name: "Editar" }).click();
    await page.getByLabel("Soles por persona").fill("410");
    // While the editor is open, a backup with a newer copy of the program is imported.
    const newer = { leads: [], passengers: [], salidas: [], pagos: [], tours: [program("p1", { name: "Cañón del Colca", version: 5, pricePEN: 999 })] };
    const question = answerNextDialog(page, true);
    const chooser = page.waitForEvent("filechooser");
    await menuItem(page, "Importar datos");
    await (await chooser).setFiles({ name: "respaldo.json", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(newer), "utf8") });
    await question;
    await expect.poll(async () => (await readSnapshot(page)).tours[0].version).toBe(5);

    await save(page);
    await expect.poll(() => notice(page).innerText()).toBe("El programa cambió. Ábrelo otra vez.");
    await expect(editor(page).isVisible()).resolves.toBe(true);
    expect((await readSnapshot(page)).tours).toEqual([expect.objectContaining({ id: "p1", version: 5, pricePEN: 999 })]);
    // Opened again, the editor starts from the stored copy and saves it as version 6.
    const back = answerNextDialog(page, true);
    await editor(page).getByRole("button", { name: "Catálogo", exact: true }).click();
    await back;
    await card(page, "Cañón del Colca").getByRole("button", { name: "Editar" }).click();
    await expect(page.getByLabel("Soles por persona").inputValue()).resolves.toBe("999.00");
    await save(page);
    await editor(page).waitFor({ state: "detached" });
    expect((await readSnapshot(page)).tours[0]).toMatchObject({ id: "p1", version: 6, pricePEN: 999 });
    await admin.context.close();
  });
});

/** Screenshots of the section's top and, when it scrolls, of its end. */
async function shots(page: Page, name: string): Promise<void> {
  // Colours fade after a theme switch and chevrons turn: shoot once they have ended.
  await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
  const main = page.getByTestId("section-content");
  await main.evaluate((el) => el.scrollTo(0, 0));
  await screenshot(page, name + "-top");
  if (await main.evaluate((el) => el.scrollHeight > el.clientHeight)) {
    await main.evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await screenshot(page, name + "-end");
  }
}

describe("catalog screenshots and accessibility", () => {
  it.each([
    ["light", { width: 1440, height: 900 }],
    ["dark", { width: 1440, height: 900 }],
    ["light", { width: 390, height: 844 }],
    ["dark", { width: 390, height: 844 }],
  ] as const)("list, campaign view and editor in %s at %o", async (theme, viewport) => {
    const { context, page, errors } = await openDemoCatalog({ viewport, colorScheme: theme });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    await expect(page.evaluate(() => document.documentElement.classList.contains("dark"))).resolves.toBe(theme === "dark");
    const size = `${viewport.width}-${theme}`;
    await page.getByRole("button", { name: "Opciones avanzadas · costos y traducciones" }).click();
    await shots(page, `catalog-list-${size}`);
    await expectAccessibleInBothThemes(page, "catálogo");
    await page.getByRole("button", { name: "Nuevo Tour" }).click();
    await page.getByRole("dialog", { name: "Nuevo Tour en Catálogo" }).waitFor();
    await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
    await screenshot(page, `catalog-advanced-form-${size}`);
    await expectAccessibleInBothThemes(page, "formulario avanzado");
    await page.getByRole("dialog").getByRole("button", { name: "Cancelar" }).click();
    await card(page, "Machu Picchu").getByRole("button", { name: "Web y campaña" }).click();
    await shots(page, `catalog-campaign-${size}`);
    await expectAccessibleInBothThemes(page, "web y campaña");
    await page.getByTestId("program-campaign").getByRole("button", { name: "Catálogo", exact: true }).click();
    await page.getByRole("button", { name: "Crear programa" }).click();
    await page.getByRole("button", { name: "Usar ejemplo" }).click();
    await page.getByRole("button", { name: "Combinar tours del catálogo" }).click();
    await page.getByRole("button", { name: "Vista previa" }).click();
    await page.getByLabel("Simular publicación web").check();
    await page.getByRole("button", { name: "Valle Sagrado · 1 día" }).click();
    await shots(page, `catalog-editor-${size}`);
    await expectAccessibleInBothThemes(page, "editor de programas");
    await page.getByLabel("Días").fill("5");
    await save(page);
    await editor(page).getByRole("alert").waitFor();
    await shots(page, `catalog-editor-error-${size}`);
    await expectAccessibleInBothThemes(page, "editor con error");
    expect(errors).toEqual([]);
    await context.close();
  });
});
