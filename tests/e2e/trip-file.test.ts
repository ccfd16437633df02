// The trip file in both editions: the list by role, quoting with the request assistant, saved
// versions and what they rewrite on the lead, refused saves, the draft questions, the stage
// redirects of the board, accessibility and screenshots of the quote tab.
import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { answerNextDialog, sectionOverflow } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { TEST_NOW, screenshot, screenshotDir } from "./browser";
import { SELLER, card, goToSection, openDemoSales, openLocalSales, readSnapshot, storedLead, storedSnapshot } from "./sales-helpers";
import { sharedBrowser } from "./ui-suite";

const browser = sharedBrowser();
/** The Lima date of the pinned page clock (tests finish well within the day they start). */
const TODAY = limaDate(Date.parse(TEST_NOW));

async function openExpedientes(page: Page): Promise<void> {
  await goToSection(page, "Expedientes");
  await page.getByTestId("trip-file-list").waitFor();
}

async function openRow(page: Page, leadId: string): Promise<void> {
  await page.locator(`[data-trip-row="${leadId}"]`).click();
  await page.getByTestId("trip-file").waitFor();
}

function statusLine(page: Page) {
  return page.getByTestId("trip-status");
}

async function leadById(page: Page, id: string) {
  return (await readSnapshot(page)).leads.find((l) => l.id === id);
}

/** Types a request into the assistant, prepares it and takes the result after the question. */
async function useAssistant(page: Page, request: string): Promise<string> {
  await page.getByLabel("Solicitud del viaje").fill(request);
  await page.getByRole("button", { name: "Preparar con catálogo" }).click();
  const result = page.getByTestId("assistant-result");
  await result.waitFor();
  const text = await result.innerText();
  const question = answerNextDialog(page, true);
  await result.getByRole("button", { name: "Usar este borrador" }).click();
  expect(await question).toBe("¿Reemplazar los servicios del borrador? Puedes editarlos antes de guardar.");
  await result.waitFor({ state: "detached" });
  return text;
}

describe("quoting in the demo edition", () => {
  it("builds v1 from two programs with the assistant, rewrites the lead, then saves v2 from a new version", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    await openExpedientes(page);
    // Ramiro Supuesto: in follow-up, no version yet: the trip file opens straight in the editor.
    await openRow(page, "l5");
    await page.getByTestId("quote-editor").waitFor();
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("Sin plan");
    const before = await leadById(page, "l5");
    expect(before.stage).toBe("seguimiento");

    // The assistant keeps the editor's dates and currency and chains the two programs.
    const result = await useAssistant(page, "Quieren Valle Sagrado y luego Machu Picchu para 4 personas");
    // Sample prices in soles: Valle Sagrado 600, Machu Picchu 710, per person.
    expect(result).toContain("Valle Sagrado + Machu Picchu");
    expect(result).toContain("S/ 5,240.00");
    expect(result).toContain("4 viajeros · 2 días consecutivos · Revisa tarifas, traslados y disponibilidad.");
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("Valle Sagrado + Machu Picchu");
    await expect(page.getByTestId("quote-item").count()).resolves.toBe(2);
    const start = before.travelDate;
    await expect(page.getByTestId("quote-item").nth(1).getByRole("heading").innerText()).resolves.toBe(`Día 2 · ${formatDate(addDays(start, 1))}`);
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain("Total del grupo · 4 viajeros");
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain(`Regreso el ${formatDate(addDays(start, 1))}`);

    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Propuesta guardada. ×");
    await expect(page.getByTestId("quote-editor").count()).resolves.toBe(0);
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("v1 · Preparada");
    await expect(page.getByRole("tab", { name: "Plan" }).getAttribute("aria-selected")).resolves.toBe("true");
    await expect(page.getByTestId("quote-preview").textContent()).resolves.toContain("Propuesta · v1");

    const quoted = await leadById(page, "l5");
    expect(quoted).toMatchObject({ stage: "nuevo", value: 5240, numPassengers: 4, currency: "PEN", travelDate: start });
    expect(quoted.tourId).toBeUndefined();
    expect(quoted.nextFollowUp).toBeUndefined();
    expect(quoted.interactions[0]).toMatchObject({ type: "nota", notes: "Cotización v1 · Valle Sagrado + Machu Picchu", createdBy: "Lucía Demo" });
    expect(quoted.trip.quotes).toHaveLength(1);
    expect(quoted.trip.quotes[0].valid).toBe(addDays(TODAY, 3));

    // The status line goes away on a click.
    await statusLine(page).click();
    await expect(statusLine(page).count()).resolves.toBe(0);

    // The sales list and the contact profile show what the version wrote on the lead.
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Vista Lista" }).click();
    const row = page.locator('[data-lead-row="l5"]');
    await expect(row.innerText()).resolves.toContain("S/ 5,240.00 · 4 pax");
    await expect(row.innerText()).resolves.toContain("Viaje: " + formatDate(start));
    await expect(row.innerText()).resolves.toContain("Valle Sagrado + Machu Picchu");
    await row.getByRole("button", { name: "Perfil" }).click();
    const profile = page.getByRole("dialog", { name: "Perfil de contacto" });
    await expect(profile.innerText()).resolves.toContain("Cotización v1 · Valle Sagrado + Machu Picchu");
    await profile.getByRole("button", { name: "Cerrar", exact: true }).click();

    // v2: a copy of v1 with one traveller less.
    await openExpedientes(page);
    await expect(page.locator('[data-trip-row="l5"]').innerText()).resolves.toContain("Cotización v1");
    await openRow(page, "l5");
    await page.getByRole("button", { name: "Crear nueva versión" }).click();
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("Valle Sagrado + Machu Picchu");
    await page.getByLabel("Viajeros").fill("3");
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain("S/ 3,930.00");
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Propuesta guardada. ×");
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("v2 · Preparada");
    const versions = page.getByLabel("Versión");
    await expect(versions.locator("option").allInnerTexts()).resolves.toEqual(["v1 · S/ 5,240.00", "v2 · S/ 3,930.00"]);
    await versions.selectOption({ label: "v1 · S/ 5,240.00" });
    await expect(page.getByTestId("quote-preview").textContent()).resolves.toContain("Propuesta · v1");
    // "Compartir" only while the latest version is shown.
    await expect(page.getByRole("button", { name: "Compartir", exact: true }).count()).resolves.toBe(0);
    await versions.selectOption({ label: "v2 · S/ 3,930.00" });

    // The client view: the agency's heading, no action row and no status line.
    await page.getByRole("button", { name: "Vista del cliente" }).click();
    await expect(page.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Valdoranta · Ramiro Supuesto");
    await expect(page.getByTestId("plan-actions").count()).resolves.toBe(0);
    await expect(statusLine(page).count()).resolves.toBe(0);
    await expect(page.getByTestId("quote-preview").textContent()).resolves.toContain("Propuesta · v2");
    await page.getByRole("button", { name: "Volver al expediente" }).click();
    await expect(page.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Ramiro Supuesto");
    await page.getByRole("button", { name: "Compartir", exact: true }).click();
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Notificaciones");
    const twice = await leadById(page, "l5");
    expect(twice).toMatchObject({ stage: "nuevo", value: 3930, numPassengers: 3 });
    expect(twice.interactions.slice(0, 2).map((n: { notes: string }) => n.notes)).toEqual([
      "Cotización v2 · Valle Sagrado + Machu Picchu",
      "Cotización v1 · Valle Sagrado + Machu Picchu",
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a refused save shows its message in the status line and changes nothing", async () => {
    const { context, page } = await openDemoSales(browser());
    await openExpedientes(page);
    await openRow(page, "l6");
    await page.getByTestId("quote-editor").waitFor();
    const stored = JSON.stringify(await readSnapshot(page));

    await page.getByLabel("Destino o ruta").fill("   ");
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Escribe un destino o nombre para el viaje. ×");

    await page.getByLabel("Destino o ruta").fill("Arequipa");
    const price = page.getByLabel("Precio en PEN");
    await price.fill("12,5x");
    await expect(page.getByTestId("quote-item").first().innerText()).resolves.toContain("Revisar precio");
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Revisa la tarifa del servicio 1. ×");

    await price.fill("120");
    await page.getByLabel("Oferta válida hasta").fill(addDays(TODAY, -1));
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("La vigencia debe estar entre hoy y el inicio del viaje. ×");

    expect(JSON.stringify(await readSnapshot(page))).toBe(stored);
    await expect(page.getByTestId("quote-editor").count()).resolves.toBe(1);
    await context.close();
  });

  it("asks before an unsaved draft is left by section, tab or back button", async () => {
    const { context, page } = await openDemoSales(browser());
    await openExpedientes(page);
    await openRow(page, "l6");
    // Untouched draft: switching tab asks nothing.
    await page.getByRole("tab", { name: "Cupos" }).click();
    await expect(page.getByRole("tabpanel").getAttribute("data-tab")).resolves.toBe("Cupos");
    await page.getByRole("tab", { name: "Plan" }).click();
    await page.getByRole("button", { name: "Armar plan" }).click();
    await expect(page.getByTestId("trip-file").getAttribute("data-editing")).resolves.toBeNull();
    await page.getByLabel("Destino o ruta").fill("Arequipa y Colca privado");
    await expect(page.getByTestId("trip-file").getAttribute("data-editing")).resolves.toBe("true");
    // Closing the page asks too (the browser's own question); staying keeps the draft.
    const unload = new Promise<string>((resolve) => page.once("dialog", (d) => (resolve(d.type()), void d.dismiss())));
    await page.close({ runBeforeUnload: true });
    expect(await unload).toBe("beforeunload");
    expect(page.isClosed()).toBe(false);

    let question = answerNextDialog(page, false);
    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    expect(await question).toBe("¿Salir sin guardar la propuesta?");
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("Arequipa y Colca privado");

    question = answerNextDialog(page, false);
    await page.getByRole("tab", { name: "Notificaciones" }).click();
    expect(await question).toBe("¿Descartar los cambios del itinerario?");
    await expect(page.getByRole("tab", { name: "Plan" }).getAttribute("aria-selected")).resolves.toBe("true");

    question = answerNextDialog(page, false);
    await page.getByRole("button", { name: "Cancelar" }).click();
    expect(await question).toBe("¿Descartar los cambios del itinerario?");
    await expect(page.getByTestId("quote-editor").count()).resolves.toBe(1);

    question = answerNextDialog(page, true);
    await page.getByTestId("trip-file").getByRole("button", { name: "Expedientes", exact: true }).click();
    expect(await question).toBe("¿Descartar los cambios del itinerario?");
    await page.getByTestId("trip-file-list").waitFor();
    // Discarded: leaving the section no longer asks.
    await goToSection(page, "Ventas");
    await page.getByTestId("sales-screen").waitFor();
    expect((await leadById(page, "l6")).trip).toBeUndefined();
    await context.close();
  });

  it("editor: amounts, lines, days, dates, currency and program questions", async () => {
    const { context, page } = await openDemoSales(browser());
    await openExpedientes(page);
    // Familia Modelo: value S/ 1,080 for the group, travelling in 18 days; no version yet.
    await openRow(page, "l6");
    const start = (await leadById(page, "l6")).travelDate;
    const items = page.getByTestId("quote-item");
    const price = items.first().getByLabel("Precio en PEN");
    await expect(price.inputValue()).resolves.toBe("1080.00");
    await price.fill("95.5");
    await expect(page.getByTestId("quote-item").first().innerText()).resolves.toContain("S/ 95.50");
    await price.blur();
    await expect(price.inputValue()).resolves.toBe("95.50");

    await page.getByRole("button", { name: "Otro servicio" }).click();
    await page.getByRole("button", { name: "Agregar día" }).click();
    await expect(items.count()).resolves.toBe(3);
    await expect(items.nth(1).getByRole("heading").innerText()).resolves.toBe(`Día 1 · ${formatDate(start)}`);
    await expect(items.nth(2).getByRole("heading").innerText()).resolves.toBe(`Día 2 · ${formatDate(addDays(start, 1))}`);
    await expect(items.nth(2).innerText()).resolves.toContain("Incluido");
    await page.getByRole("button", { name: "Quitar servicio 3" }).click();
    await expect(items.count()).resolves.toBe(2);
    // A one-day line moves its last day with its first.
    await items.nth(1).getByLabel("Día de inicio").fill("3");
    await expect(items.nth(1).getByLabel("Día de fin").inputValue()).resolves.toBe("3");
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain(`Regreso el ${formatDate(addDays(start, 2))}`);

    // A start before the offer's last day lowers it to the start.
    await expect(page.getByLabel("Oferta válida hasta").inputValue()).resolves.toBe(addDays(TODAY, 3));
    await page.getByLabel("Inicio del viaje").fill(addDays(TODAY, 2));
    await expect(page.getByLabel("Oferta válida hasta").inputValue()).resolves.toBe(addDays(TODAY, 2));

    let question = answerNextDialog(page, false);
    await page.getByLabel("Moneda").selectOption({ label: "Dólares" });
    expect(await question).toBe("Al cambiar de moneda se reinician los precios. ¿Continuar?");
    await expect(page.getByLabel("Moneda").inputValue()).resolves.toBe("PEN");
    await expect(price.inputValue()).resolves.toBe("95.50");
    question = answerNextDialog(page, true);
    await page.getByLabel("Moneda").selectOption({ label: "Dólares" });
    await question;
    await expect(page.getByLabel("Precio en USD").first().inputValue()).resolves.toBe("0.00");
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain("US$ 0.00");

    question = answerNextDialog(page, true);
    await page.getByLabel("Usar programa del catálogo").selectOption({ label: "Valle Sagrado" });
    expect(await question).toBe("¿Reemplazar el itinerario y sus tarifas por este programa?");
    await expect(items.count()).resolves.toBe(1);
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("Valle Sagrado");
    // US$ 160 per person for the five travellers.
    await expect(page.getByLabel("Precio en USD").inputValue()).resolves.toBe("160.00");
    await expect(page.getByTestId("quote-summary").innerText()).resolves.toContain("US$ 800.00");
    await context.close();
  });

  it("stage redirects of the board open the trip file on the right tab", async () => {
    const { context, page } = await openDemoSales(browser());
    // A quoted lead moved to "Cotización enviada": its notices.
    await card(page, "Gabriel Borrador").getByRole("button", { name: "→ Cotización" }).click();
    await page.getByTestId("trip-file").waitFor();
    await expect(page.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Gabriel Borrador");
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Notificaciones");
    await expect(page.getByRole("tabpanel").getAttribute("data-tab")).resolves.toBe("Notificaciones");
    await expect(page.getByTestId("notices-tab").getByLabel("Motivo").inputValue()).resolves.toBe("Cotización");
    await expect(page.getByRole("searchbox").inputValue()).resolves.toBe("");

    // "✓ Confirmar reserva" on a quoted lead: its plan, to review before confirming.
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Vista Lista" }).click();
    await page.locator('[data-lead-row="l8"]').getByRole("button", { name: "✓ Confirmar reserva" }).click();
    await page.getByTestId("trip-file").waitFor();
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Plan");
    await expect(page.getByTestId("quote-preview").textContent()).resolves.toContain("Propuesta · v1");

    // A booked lead moved to "Pago completado" by an administrator: its collections.
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Vista Kanban (Drag & Drop)" }).click();
    await card(page, "Carolina Ejemplo").getByRole("button", { name: "→ Pago" }).click();
    await page.getByTestId("trip-file").waitFor();
    await expect(page.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Carolina Ejemplo");
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Cobros y facturas");
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("Confirmada");
    // Booked: the plan is shown, and no version can be made any more.
    await page.getByRole("tab", { name: "Plan" }).click();
    await expect(page.getByTestId("quote-preview").textContent()).resolves.toContain("Programa de viaje");
    await expect(page.getByTestId("plan-actions").getByRole("button").allInnerTexts()).resolves.toEqual(["Vista del cliente", "Itinerario PDF", "Compartir"]);
    await context.close();
  });
});

describe("quoting in the local edition", () => {
  const start = addDays(TODAY, 30);
  const v1 = {
    title: "Valle Sagrado",
    start,
    valid: addDays(TODAY, 2),
    people: 2,
    currency: "PEN",
    items: [{ kind: "Tour", time: "", title: "Valle Sagrado", detail: "", day: 1, until: 2, price: 60000, perPerson: true }],
    includes: "",
    excludes: "",
    terms: "",
  };
  const mine = storedLead({ id: "a1b2c3d4-0000-4000-8000-00000000000a", name: "Lucía Planificada", stage: "seguimiento", assignedTo: SELLER.name, travelDate: start, numPassengers: 2, value: 1200, currency: "PEN", trip: { quotes: [v1], notices: [] } });
  const fresh = storedLead({ id: "a1b2c3d4-0000-4000-8000-00000000000b", name: "Mario Nuevo", phone: "+51 987 000 111", assignedTo: SELLER.id, createdAt: "2026-12-02T15:00:00.000Z" });
  const others = storedLead({ id: "a1b2c3d4-0000-4000-8000-00000000000c", name: "Nadia Ajena", assignedTo: "Otra Persona" });
  const snapshot = storedSnapshot([mine, fresh, others], {
    tours: [
      { id: "t1", name: "Valle Sagrado", durationDays: 2, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
      { id: "t2", name: "Lago Titicaca", durationDays: 1, type: "Cultural", pricePEN: 450, priceUSD: 120, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
      { id: "t3", name: "Ruta cerrada", durationDays: 1, type: "Cultural", pricePEN: 300, priceUSD: 80, costBase: 80, active: false, createdAt: "2026-01-01T00:00:00.000Z" },
      { id: "t4", name: "Solo soles", durationDays: 1, type: "Cultural", pricePEN: 300, priceUSD: 0, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" },
    ],
  });

  it("a seller sees only her trip files and saves v2 of a lead in follow-up, which goes back to 'nuevo'", async () => {
    const { context, page, errors } = await openLocalSales(browser(), SELLER, snapshot);
    await openExpedientes(page);
    await expect(page.getByRole("heading", { name: /^Viajes y consultas/ }).innerText()).resolves.toBe("Viajes y consultas · 2");
    await expect(page.locator("[data-trip-row]").evaluateAll((rows) => rows.map((r) => r.getAttribute("data-trip-row")))).resolves.toEqual([fresh.id, mine.id]);
    await page.getByRole("searchbox").fill("valle");
    await expect(page.locator("[data-trip-row]").count()).resolves.toBe(1);
    await page.getByLabel("Filtrar expedientes").selectOption({ label: "Por cotizar" });
    await expect(page.getByText("Sin expedientes para este filtro.").count()).resolves.toBe(1);
    await page.getByLabel("Filtrar expedientes").selectOption({ label: "Cotizaciones" });

    await openRow(page, mine.id);
    await expect(page.getByRole("searchbox").inputValue()).resolves.toBe("");
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("v1 · Preparada");
    await page.getByRole("button", { name: "Crear nueva versión" }).click();
    // The copy's offer holds three days from today (earlier than its start).
    await expect(page.getByLabel("Oferta válida hasta").inputValue()).resolves.toBe(addDays(TODAY, 3));
    // Only active programs are offered.
    await expect(page.getByLabel("Usar programa del catálogo").locator("option").allInnerTexts()).resolves.toEqual(["Usar catálogo…", "Valle Sagrado", "Lago Titicaca", "Solo soles"]);
    await expect(page.getByLabel("Solicitud del viaje").getAttribute("placeholder")).resolves.toBe("Valle Sagrado y Lago Titicaca para 2 personas");

    // A request with children is refused in the assistant's own alert line.
    await page.getByLabel("Solicitud del viaje").fill("Valle Sagrado para 2 adultos y 1 niño");
    await page.getByRole("button", { name: "Preparar con catálogo" }).click();
    await expect.poll(() => page.getByRole("alert").innerText()).toBe("Revisa las tarifas por edad y arma este plan manualmente.");

    const result = await useAssistant(page, "valle sagrado, lago titicaca: 3 pasajeros");
    expect(result).toContain("S/ 3,150.00");
    expect(result).toContain("3 viajeros · 3 días consecutivos");
    await expect(page.getByTestId("quote-item").nth(1).getByRole("heading").innerText()).resolves.toBe(`Día 3 · ${formatDate(addDays(start, 2))}`);
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Propuesta guardada. ×");

    const saved = await leadById(page, mine.id);
    expect(saved).toMatchObject({ stage: "nuevo", value: 3150, numPassengers: 3, travelDate: start, currency: "PEN" });
    expect(saved.trip.quotes).toHaveLength(2);
    expect(saved.trip.quotes[0]).toEqual(v1);
    expect(saved.interactions[0]).toMatchObject({ notes: "Cotización v2 · Valle Sagrado + Lago Titicaca", createdBy: SELLER.name });
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("v2 · Preparada");

    // A lead without versions: cancelling the first plan leaves for the list.
    await page.getByTestId("trip-file").getByRole("button", { name: "Expedientes", exact: true }).click();
    await page.getByLabel("Filtrar expedientes").selectOption({ label: "Todos" });
    await openRow(page, fresh.id);
    await page.getByTestId("quote-editor").waitFor();
    await page.getByRole("button", { name: "Cancelar" }).click();
    await page.getByTestId("trip-file-list").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("the office form refuses what it cannot follow up, offers an open enquiry with the same phone, else creates one and opens its editor", async () => {
    const { context, page, errors } = await openLocalSales(browser(), SELLER, snapshot);
    await openExpedientes(page);
    await page.getByRole("button", { name: "Nueva cotización" }).click();
    await expect(page.getByRole("heading", { name: /^Clientes existentes/ }).innerText()).resolves.toBe("Clientes existentes · 2");
    const submit = page.getByRole("button", { name: "Crear cliente y armar plan" });
    await page.getByLabel("Nombre del cliente o grupo").fill("Cliente de mostrador");
    await submit.click();
    await expect.poll(() => page.getByRole("alert").innerText()).toBe("Anota un nombre y un teléfono o correo para hacer seguimiento.");
    await expect(page.getByLabel("WhatsApp").getAttribute("aria-invalid")).resolves.toBe("true");
    await expect(page.getByLabel("Nombre del cliente o grupo").getAttribute("aria-invalid")).resolves.toBeNull();
    await page.getByLabel("WhatsApp").fill("+51 987 ABC 111");
    await submit.click();
    await expect.poll(() => page.getByRole("alert").innerText()).toBe("Revisa el teléfono y su código de país.");
    // Mario Nuevo's number written another way.
    await page.getByLabel("WhatsApp").fill("51.987.000.111");
    const question = answerNextDialog(page, false);
    await submit.click();
    expect(await question).toBe("Ya hay una consulta de Mario Nuevo. ¿Abrir ese expediente?");
    await expect(page.getByTestId("trip-file").count()).resolves.toBe(0);
    await expect(submit.isVisible()).resolves.toBe(true);

    await page.getByLabel("WhatsApp").fill("+51 900 000 222");
    await submit.click();
    await page.getByTestId("quote-editor").waitFor();
    await expect(page.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Cliente de mostrador");
    const stored = (await readSnapshot(page)).leads[0];
    expect(stored).toMatchObject({ name: "Cliente de mostrador", phone: "+51 900 000 222", origin: "Oficina", stage: "nuevo", value: 0, currency: "PEN", numPassengers: 1, assignedTo: SELLER.name });
    expect(errors).toEqual([]);
    await context.close();
  });

  it("draws long lists a page at a time", async () => {
    const many = Array.from({ length: 55 }, (_, i) =>
      storedLead({ name: `Cliente ${String(i + 1).padStart(2, "0")}`, assignedTo: SELLER.name, createdAt: new Date(Date.UTC(2026, 10, 1, 12) + i * 60_000).toISOString() }),
    );
    const { context, page } = await openLocalSales(browser(), SELLER, storedSnapshot(many));
    await openExpedientes(page);
    await expect(page.getByRole("heading", { name: /^Viajes y consultas/ }).innerText()).resolves.toBe("Viajes y consultas · 55");
    const rows = page.locator("[data-trip-row]");
    await expect(rows.count()).resolves.toBe(50);
    await expect(rows.first().innerText()).resolves.toContain("Cliente 55");
    await page.getByRole("button", { name: "Mostrar 5 más · quedan 5" }).click();
    await expect(rows.count()).resolves.toBe(55);
    await expect(rows.last().innerText()).resolves.toContain("Cliente 01");
    await context.close();
  });

  it("a program without a price in the draft's currency is refused with an alert; a priced one fills the draft", async () => {
    const { context, page } = await openLocalSales(browser(), SELLER, snapshot);
    await openExpedientes(page);
    await openRow(page, fresh.id);
    await page.getByTestId("quote-editor").waitFor();
    // Nothing priced yet: the currency changes without a question.
    await page.getByLabel("Moneda").selectOption({ label: "Dólares" });
    await expect(page.getByText("Precio en USD").count()).resolves.toBe(1);
    const alert = answerNextDialog(page, true);
    await page.getByLabel("Usar programa del catálogo").selectOption({ label: "Solo soles" });
    expect(await alert).toBe("Falta la tarifa en USD. Revisa la moneda o completa el precio en el catálogo.");
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("");
    await expect(page.getByLabel("Usar programa del catálogo").inputValue()).resolves.toBe("");
    // An empty draft takes the program without asking.
    await page.getByLabel("Usar programa del catálogo").selectOption({ label: "Valle Sagrado" });
    await expect(page.getByLabel("Destino o ruta").inputValue()).resolves.toBe("Valle Sagrado");
    await expect(page.getByLabel("Precio en USD").inputValue()).resolves.toBe("160.00");
    await expect(page.getByLabel("Día de fin").inputValue()).resolves.toBe("2");
    await context.close();
  });
});

/** On a phone's tall window, the page down to the end of `until` in pieces one can read. */
async function phonePieces(page: Page, name: string, until: Locator): Promise<void> {
  const width = page.viewportSize()?.width ?? 0;
  const box = await until.boundingBox();
  if (width >= 640 || !box) return;
  for (let y = 0, part = 1; y < box.y + box.height; y += 1200, part++) {
    await page.screenshot({ path: `${screenshotDir}/${name}-${part}.png`, clip: { x: 0, y, width, height: 1200 } });
  }
}

describe("trip-file screens for the eye and for assistive technology", () => {
  it("list and Plan tab pass axe in both themes", async () => {
    const { context, page } = await openDemoSales(browser());
    await openExpedientes(page);
    await expectAccessibleInBothThemes(page, "lista de expedientes");
    await page.getByRole("button", { name: "Nueva cotización" }).click();
    await page.getByRole("button", { name: "Crear cliente y armar plan" }).click();
    await page.getByRole("alert").waitFor();
    await expectAccessibleInBothThemes(page, "atención en oficina");
    await page.getByRole("button", { name: "Cancelar" }).click();
    await openRow(page, "l5");
    await page.getByTestId("quote-editor").waitFor();
    await page.getByLabel("Solicitud del viaje").fill("Valle Sagrado y Machu Picchu para 4 personas");
    await page.getByRole("button", { name: "Preparar con catálogo" }).click();
    await page.getByTestId("assistant-result").waitFor();
    await expectAccessibleInBothThemes(page, "editor de cotización");
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await statusLine(page).waitFor();
    await expectAccessibleInBothThemes(page, "pestaña Plan con versión");
    await context.close();
  });

  it.each([
    // Tall windows: the section scrolls inside the shell, so a window this tall shows it whole.
    ["light", { width: 1440, height: 2400 }],
    ["dark", { width: 1440, height: 2400 }],
    ["light", { width: 390, height: 4000 }],
  ] as const)("quote tab in %s at %j", async (theme, viewport) => {
    const { context, page, errors } = await openDemoSales(browser(), { viewport });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    const name = `trip-file-${theme}-${viewport.width}`;
    await openExpedientes(page);
    await screenshot(page, `${name}-list`);
    await phonePieces(page, `${name}-list`, page.locator("[data-trip-row]").first());
    await page.getByRole("button", { name: "Nueva cotización" }).click();
    await page.getByRole("button", { name: "Crear cliente y armar plan" }).click();
    await phonePieces(page, `${name}-office`, page.locator("[data-trip-row]").first());
    await screenshot(page, `${name}-office`);
    await page.getByRole("button", { name: "Cancelar" }).click();
    await openRow(page, "l5");
    await useAssistant(page, "Valle Sagrado y Machu Picchu para 4 personas");
    await screenshot(page, `${name}-editor`);
    await phonePieces(page, `${name}-editor`, page.getByTestId("quote-editor"));
    await page.getByRole("button", { name: "Guardar y revisar" }).click();
    await statusLine(page).waitFor();
    await screenshot(page, `${name}-plan`);
    await phonePieces(page, `${name}-plan`, page.getByTestId("quote-preview"));
    // Nothing wider than the screen.
    expect(await sectionOverflow(page)).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
