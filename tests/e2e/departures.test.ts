// Section "Salidas" in both editions: creating a departure with a generated code, the refusals
// of the form, the filters, two quick checklist ticks, deleting a departure that has passengers,
// the custom fields of the departure form, and screenshots of the screen and the form.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { addDays, limaDate } from "../../payload/crm/core/dates";
import { answerNextDialog, DEMO, LOCAL, sectionOverflow } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { openPayload, screenshot, TEST_NOW, type OpenOptions } from "./browser";
import { ADMIN, goToSection, openLocalSales, readSnapshot, storedSnapshot, toast } from "./sales-helpers";
import { sharedBrowser } from "./ui-suite";

const browser = sharedBrowser();
/** The Lima date of the pinned page clock (tests finish well within the day they start). */
const TODAY = limaDate(Date.parse(TEST_NOW));
const day = (n: number) => addDays(TODAY, n);
const digits = (date: string) => date.replace(/-/g, "");

const tour = (id: string, name: string) => ({ id, name, durationDays: 1, type: "Cultural", pricePEN: 300, priceUSD: 90, costBase: 40, active: true, createdAt: "2026-01-01T00:00:00.000Z" });
const departure = (id: string, fields: Record<string, unknown>) => ({
  id,
  tourId: "t0",
  type: "Salida programada",
  status: "Planificada",
  capacity: 12,
  createdAt: "2026-01-01T00:00:00.000Z",
  ...fields,
});
const travellers = (salidaId: string, n: number) =>
  Array.from({ length: n }, (_, i) => ({ id: `${salidaId}-p${i}`, name: `Viajero ${salidaId}${i}`, nationality: "Chile", salidaId, createdAt: "2026-01-01T00:00:00.000Z" }));

/**
 * The local edition's agency: like the demo's, s0 (tomorrow, one passenger) and s1 (in three
 * days, program Machu Picchu, guide Julián), plus departures at the capacity limits: a (8 of
 * 10), b (10 of 10), c (10 passengers, no capacity: 12 seats assumed) and a cancelled one.
 */
const LOCAL_AGENCY = storedSnapshot([], {
  tours: [tour("t0", "Valle Sagrado"), tour("t1", "Machu Picchu"), tour("t2", "Ñandú Trek")],
  salidas: [
    departure("s0", { code: "PER-041", departureDate: day(1), status: "Confirmada", guide: "Rosa" }),
    departure("s1", { code: "PER-042", tourId: "t1", departureDate: day(3), status: "Confirmada", guide: "Julián" }),
    departure("a", { code: `VAL-${digits(day(2))}-G1`, departureDate: day(2), capacity: 10, train_provider: "Tren Andino", pickupHotel: "Hotel Sol" }),
    departure("b", { code: "NAN-LLENA", tourId: "t2", departureDate: day(4), capacity: 10 }),
    departure("c", { code: "PRIV-SIN-CUPO", tourId: "t1", departureDate: day(12), capacity: 0, custom_data: { programa: "Machu Picchu privado" } }),
    departure("x", { code: "CANCELADA-1", departureDate: day(1), status: "Cancelada", capacity: 6 }),
  ],
  passengers: [
    { id: "demo-p", name: "Lucía Fernández", language: "Español", salidaId: "s0", createdAt: "2026-01-01T00:00:00.000Z" },
    ...travellers("a", 8),
    ...travellers("b", 10),
    ...travellers("c", 10),
  ],
  custom_fields: [
    { id: "cf-salidas", label: "Punto de encuentro", type: "text", module: "salidas", required: true, createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "cf-bus", label: "Bus con baño", type: "checkbox", module: "salidas", required: false, createdAt: "2026-01-01T00:00:00.000Z" },
    { id: "cf-ventas", label: "Canal preferido", type: "text", module: "ventas", required: false, createdAt: "2026-01-01T00:00:00.000Z" },
  ],
});

async function showDepartures(page: Page): Promise<void> {
  await goToSection(page, "Salidas");
  await page.getByTestId("departures-screen").waitFor();
}

async function openEdition(edition: string, options: OpenOptions = {}) {
  const opened = edition === DEMO ? await openPayload(browser(), DEMO, options) : await openLocalSales(browser(), ADMIN, LOCAL_AGENCY, options);
  await showDepartures(opened.page);
  return opened;
}

const cardOf = (page: Page, id: string) => page.locator(`[data-departure-card="${id}"]`);
const listedIds = (page: Page) => page.locator("[data-departure-card]").evaluateAll((cards) => cards.map((c) => c.getAttribute("data-departure-card")));
const countLine = (page: Page) => page.getByTestId("departures-count").innerText();
const form = (page: Page, title = "Nueva salida") => page.getByRole("dialog", { name: title });

async function stored(page: Page, id: string) {
  return (await readSnapshot(page)).salidas.find((s: { id: string }) => s.id === id);
}

describe.each([DEMO, LOCAL])("departures in %s", (edition) => {
  it("creates a departure with a generated code after the form's two refusals", async () => {
    const { context, page, errors } = await openEdition(edition);
    const before = (await readSnapshot(page)).salidas.length;
    await page.getByRole("button", { name: "Nueva salida" }).click();
    const dialog = form(page);
    await dialog.waitFor();

    // "Generar" needs a program and a date.
    let alert = answerNextDialog(page, true);
    await dialog.getByRole("button", { name: "Generar" }).click();
    expect(await alert).toBe("Selecciona tour y fecha de salida primero para generar el código");
    await dialog.getByLabel("Tour").selectOption({ label: "Machu Picchu" });
    alert = answerNextDialog(page, true);
    await dialog.getByRole("button", { name: "Generar" }).click();
    expect(await alert).toBe("Selecciona tour y fecha de salida primero para generar el código");

    // s1 leaves that day with a code of its own: it still holds group 1.
    await dialog.getByLabel("Fecha salida").fill(day(3));
    await dialog.getByRole("button", { name: "Generar" }).click();
    const code = `MAC-${digits(day(3))}-G2`;
    await expect.poll(() => dialog.getByLabel("Código de la salida (se puede generar automáticamente)").inputValue()).toBe(code);

    // A code of spaces only is refused and nothing is saved.
    await dialog.getByLabel("Código de la salida (se puede generar automáticamente)").fill("   ");
    alert = answerNextDialog(page, true);
    await dialog.getByRole("button", { name: "Guardar Salida" }).click();
    expect(await alert).toBe("Código y tour requeridos");
    expect((await readSnapshot(page)).salidas).toHaveLength(before);

    await dialog.getByRole("button", { name: "Generar" }).click();
    await dialog.getByLabel("Fecha regreso").fill(day(4));
    await dialog.getByLabel("Estado").selectOption("Confirmada");
    await dialog.getByLabel("Guía", { exact: true }).fill("Elena");
    await dialog.getByLabel("Transporte / Hotel pickup").fill("Hotel Plaza");
    await dialog.getByLabel("Proveedor Tren / Bus").fill("Tren Andino");
    await dialog.getByRole("button", { name: "Guardar Salida" }).click();
    await dialog.waitFor({ state: "detached" });

    const salidas = (await readSnapshot(page)).salidas;
    expect(salidas).toHaveLength(before + 1);
    expect(salidas[before]).toMatchObject({
      code,
      tourId: "t1",
      departureDate: day(3),
      returnDate: day(4),
      type: "Salida programada",
      status: "Confirmada",
      guide: "Elena",
      transport: "Hotel Plaza",
      pickupHotel: "Hotel Plaza",
      train_provider: "Tren Andino",
      capacity: 12,
    });
    const created = cardOf(page, salidas[before].id);
    await expect(created.innerText()).resolves.toContain("Machu Picchu · Salida programada");
    await expect(created.innerText()).resolves.toContain("Capacidad: 0 / 12 (0%)");
    await expect(created.innerText()).resolves.toContain("Sin pasajeros registrados aún.");

    // Editing keeps the stored capacity; clearing the return date removes it.
    await created.getByRole("button", { name: "Editar" }).click();
    const edit = form(page, "Editar Salida");
    await expect(edit.getByLabel("Transporte / Hotel pickup").inputValue()).resolves.toBe("Hotel Plaza");
    await edit.getByLabel("Fecha regreso").fill("");
    await edit.getByLabel("Guía", { exact: true }).fill("Tomás");
    await edit.getByRole("button", { name: "Guardar Salida" }).click();
    await edit.waitFor({ state: "detached" });
    const edited = await stored(page, salidas[before].id);
    expect(edited).toMatchObject({ guide: "Tomás", capacity: 12, code });
    expect(edited).not.toHaveProperty("returnDate");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("filters by search, dates, status, program and provider, and clears them", async () => {
    const { context, page, errors } = await openEdition(edition);
    const all = await listedIds(page);
    expect(all.length).toBeGreaterThanOrEqual(4);
    const total = all.length;
    await expect(countLine(page)).resolves.toMatch(new RegExp(`^${total} salidas · \\d+ activas$`));

    await page.getByPlaceholder("Buscar salida").fill("per-042");
    await expect.poll(() => listedIds(page)).toEqual(["s1"]);
    const traveller = (await readSnapshot(page)).passengers.find((p: { id: string }) => p.id === "demo-p");
    await page.getByPlaceholder("Buscar salida").fill(traveller.name.toUpperCase());
    await expect.poll(() => listedIds(page)).toEqual(["s0"]); // a passenger's name
    await page.getByPlaceholder("Buscar salida").fill("Cusco");
    await expect.poll(() => page.getByTestId("departures-empty").innerText()).toBe(
      'No hay salidas que coincidan con la búsqueda "Cusco". Prueba en la pestaña Ventas o ajusta el filtro.',
    );
    await page.getByRole("button", { name: "Limpiar búsqueda" }).click();

    const filters = page.getByTestId("departures-filters");
    await filters.getByLabel("Tour").selectOption({ label: "Machu Picchu" });
    await filters.getByPlaceholder("Buscar proveedor (guía, tren, hotel)").fill("JULIÁN");
    await expect.poll(() => listedIds(page)).toEqual(["s1"]);
    await expect(countLine(page)).resolves.toMatch(/^1 salidas · \d+ activas$/);
    await filters.getByRole("button", { name: "Limpiar filtros" }).click();
    await expect.poll(() => listedIds(page)).toEqual(all);

    await filters.getByLabel("Estado").selectOption("Planificada");
    const planned = await listedIds(page);
    expect(planned).not.toContain("s0");
    await filters.getByLabel("Estado").selectOption("");

    // From today to today + 7: s0 (tomorrow) stays; the departure in nine or twelve days goes.
    await filters.getByRole("button", { name: "Próximas 7 días" }).click();
    await expect(filters.getByLabel("Desde (salida)").inputValue()).resolves.toBe(TODAY);
    await expect(filters.getByLabel("Hasta").inputValue()).resolves.toBe(day(7));
    const week = await listedIds(page);
    expect(week).toContain("s0");
    expect(week).not.toContain(edition === DEMO ? "s3" : "c");
    await filters.getByLabel("Desde (salida)").fill(day(2));
    await expect.poll(async () => (await listedIds(page)).includes("s0")).toBe(false);

    // The filters live as long as the page: they are still set after another section.
    await goToSection(page, "Mi día");
    await showDepartures(page);
    await expect(page.getByTestId("departures-filters").getByLabel("Desde (salida)").inputValue()).resolves.toBe(day(2));
    expect(errors).toEqual([]);
    await context.close();
  });

  it("keeps two checklist ticks given in the same moment, and a third click unticks", async () => {
    const { context, page, errors } = await openEdition(edition);
    const widgetCard = page.locator('[data-widget-departure="s0"]');
    await widgetCard.waitFor();
    // Both clicks land before the screen draws again.
    await widgetCard.evaluate((card) => {
      (card.querySelector('[data-checklist="pasaportes"]') as HTMLElement).click();
      (card.querySelector('[data-checklist="guia_confirmado"]') as HTMLElement).click();
    });
    await expect.poll(async () => (await stored(page, "s0")).checklist).toEqual({ pasaportes: true, guia_confirmado: true });
    await expect(widgetCard.locator('[data-checklist="pasaportes"]').innerText()).resolves.toBe("✓ Pasaportes");
    await expect(widgetCard.locator('[data-checklist="guia_confirmado"]').getAttribute("aria-pressed")).resolves.toBe("true");

    await widgetCard.locator('[data-checklist="pasaportes"]').click();
    await expect.poll(async () => (await stored(page, "s0")).checklist).toEqual({ pasaportes: false, guia_confirmado: true });
    await expect(widgetCard.locator('[data-checklist="pasaportes"]').innerText()).resolves.toBe("Pasaportes");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("deletes a departure after the question and keeps its passengers", async () => {
    const { context, page, errors } = await openEdition(edition);
    const before = await readSnapshot(page);
    const passenger = before.passengers.find((p: { id: string }) => p.id === "demo-p");
    expect(passenger.salidaId).toBe("s0");
    await expect(cardOf(page, "s0").innerText()).resolves.toContain("Pasajeros de esta salida (1)");

    let question = answerNextDialog(page, false);
    await cardOf(page, "s0").getByRole("button", { name: "Eliminar" }).click();
    expect(await question).toBe("¿Eliminar esta salida? (los pasajeros asignados quedarán sin salida)");
    expect((await readSnapshot(page)).salidas).toEqual(before.salidas);

    question = answerNextDialog(page, true);
    await cardOf(page, "s0").getByRole("button", { name: "Eliminar" }).click();
    await question;
    await cardOf(page, "s0").waitFor({ state: "detached" });
    await expect(page.locator('[data-widget-departure="s0"]').count()).resolves.toBe(0);
    const after = await readSnapshot(page);
    expect(after.salidas.map((s: { id: string }) => s.id)).toEqual(before.salidas.map((s: { id: string }) => s.id).filter((id: string) => id !== "s0"));
    expect(after.passengers).toEqual(before.passengers);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("copies the passenger link of a card", async () => {
    const { context, page, errors } = await openEdition(edition);
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await cardOf(page, "s1").getByRole("button", { name: "Link Pasajero" }).click();
    await expect.poll(() => toast(page, "Link pasajero copiado (PER-042)").count()).toBe(1);
    await expect(page.evaluate(() => navigator.clipboard.readText())).resolves.toMatch(/\/#pasajero\/s1$/);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("departures of the local edition", () => {
  it("capacity toggles: 8 of 10 is almost full, 10 of 10 full, 10 without capacity counts against 12 seats", async () => {
    const { context, page, errors } = await openEdition(LOCAL);
    const filters = page.getByTestId("departures-filters");
    const toggle = (name: string) => filters.getByRole("button", { name, exact: true });
    await toggle("Casi llenas (80%+)").click();
    await expect.poll(() => listedIds(page)).toEqual(["a", "c"]);
    await toggle("Llenas").click(); // one at a time
    await expect.poll(() => listedIds(page)).toEqual(["b"]);
    await expect(toggle("Casi llenas (80%+)").getAttribute("aria-pressed")).resolves.toBe("false");
    await toggle("Con capacidad disponible").click();
    await expect.poll(() => listedIds(page)).toEqual(["s0", "s1", "a", "c", "x"]);
    await toggle("Con capacidad disponible").click(); // the selected one again clears it
    await expect.poll(() => listedIds(page)).toEqual(["s0", "s1", "a", "b", "c", "x"]);

    // The card of a departure without capacity shows 0 %; stored order is kept, cancelled included.
    await expect(cardOf(page, "c").innerText()).resolves.toContain("Capacidad: 10 / 0 (0%)");
    await expect(countLine(page)).resolves.toBe("6 salidas · 5 activas");

    // The widget: this week's departures or the next seven days', never the cancelled one; the
    // bar of a (8 of 10) stays green, b's (10 of 10) is red.
    const widget = page.getByTestId("departures-widget");
    await expect(widget.locator('[data-widget-departure="x"]').count()).resolves.toBe(0);
    for (const [id, seats, state] of [["a", "8/10 pax", "ok"], ["b", "10/10 pax", "full"]] as const) {
      const item = widget.locator(`[data-widget-departure="${id}"]`);
      if ((await item.count()) === 0) continue; // outside this week when today is late in it
      await expect(item.getByTestId("widget-seats").innerText()).resolves.toBe(seats);
      await expect(item.locator("[data-occupancy]").getAttribute("data-occupancy")).resolves.toBe(state);
    }
    expect(errors).toEqual([]);
    await context.close();
  });

  it("the form shows the custom fields of module salidas only and stores their values", async () => {
    const { context, page, errors } = await openEdition(LOCAL);
    await page.getByRole("button", { name: "Nueva salida" }).click();
    const dialog = form(page);
    await expect(dialog.getByLabel("Punto de encuentro *").isVisible()).resolves.toBe(true);
    await expect(dialog.getByText("Canal preferido").count()).resolves.toBe(0);
    await dialog.getByLabel("Código de la salida (se puede generar automáticamente)").fill("GRUPO-COLEGIO");
    await dialog.getByLabel("Tour").selectOption({ label: "Ñandú Trek" });
    await dialog.getByLabel("Punto de encuentro *").fill("Plaza de Armas");
    await dialog.getByLabel("Bus con baño").check();
    await dialog.getByRole("button", { name: "Guardar Salida" }).click();
    await dialog.waitFor({ state: "detached" });
    const created = (await readSnapshot(page)).salidas.at(-1);
    expect(created).toMatchObject({ code: "GRUPO-COLEGIO", tourId: "t2", departureDate: "", custom_data: { "cf-salidas": "Plaza de Armas", "cf-bus": true } });

    // An existing departure's form shows the stored value; a booked program title stands in
    // for the program.
    await cardOf(page, "c").getByRole("button", { name: "Editar" }).click();
    const edit = form(page, "Editar Salida");
    await edit.getByLabel("Tour").selectOption("");
    await edit.getByLabel("Punto de encuentro *").fill("Aeropuerto");
    await edit.getByRole("button", { name: "Guardar Salida" }).click();
    await edit.waitFor({ state: "detached" });
    expect(await stored(page, "c")).toMatchObject({ tourId: "", capacity: 0, custom_data: { programa: "Machu Picchu privado", "cf-salidas": "Aeropuerto" } });
    expect(errors).toEqual([]);
    await context.close();
  });

  it("takes a passenger off a departure after the question; the passenger stays", async () => {
    const { context, page, errors } = await openEdition(LOCAL);
    const row = cardOf(page, "s0").getByRole("listitem");
    await expect(row.innerText()).resolves.toContain("Lucía Fernández · Español");
    const question = answerNextDialog(page, true);
    await row.getByRole("button", { name: "quitar" }).click();
    expect(await question).toBe("Quitar este pasajero de la salida?");
    await expect.poll(() => cardOf(page, "s0").innerText()).toContain("Sin pasajeros registrados aún.");
    const passenger = (await readSnapshot(page)).passengers.find((p: { id: string }) => p.id === "demo-p");
    expect(passenger).toMatchObject({ id: "demo-p", name: "Lucía Fernández" });
    expect(passenger).not.toHaveProperty("salidaId");
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("departures screenshots and accessibility", () => {
  it.each([
    ["light", { width: 1440, height: 900 }],
    ["dark", { width: 1440, height: 900 }],
    ["light", { width: 390, height: 844 }],
  ] as const)("screen and form in %s at %o", async (theme, viewport) => {
    // Signed in at full width (the rail is in view), then narrowed to the phone's width.
    const { context, page, errors } = await openEdition(LOCAL, { colorScheme: theme });
    await page.setViewportSize(viewport);
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
    const size = `${viewport.width}-${theme}`;
    await screenshot(page, `departures-${size}-top`);
    // The section scrolls inside its own pane: the list, then its end.
    const main = page.getByTestId("section-content");
    await page.getByTestId("departures-filters").evaluate((el) => el.scrollIntoView());
    await screenshot(page, `departures-${size}-list`);
    await main.evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await screenshot(page, `departures-${size}-end`);
    expect(await sectionOverflow(page)).toBe(0);
    await expectAccessibleInBothThemes(page, "salidas");
    await cardOf(page, "a").getByRole("button", { name: "Editar" }).click();
    await form(page, "Editar Salida").waitFor();
    await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
    await screenshot(page, `departure-form-${size}`);
    expect(await page.getByTestId("departure-form").evaluate((el) => el.scrollWidth - el.clientWidth)).toBe(0);
    await expectAccessibleInBothThemes(page, "formulario de salida");
    expect(errors).toEqual([]);
    await context.close();
  });
});
