// The trip file's automatic WhatsApp notices in the local edition: authorising them for a
// booked trip, the schedule they give, simulating, and what a changed phone does to them.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { formatMoneyCents } from "../../payload/crm/core/money";
import { answerNextDialog, sectionOverflow } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { TEST_NOW, screenshot } from "./browser";
import { ADMIN, goToSection, openDemoSales, openLocalSales, readSnapshot, storedLead, storedSnapshot } from "./sales-helpers";
import { sharedBrowser } from "./ui-suite";

const browser = sharedBrowser();
const TODAY = limaDate(Date.parse(TEST_NOW));

async function openTripTab(page: Page, leadId: string, tab: string): Promise<void> {
  await goToSection(page, "Expedientes");
  await page.locator(`[data-trip-row="${leadId}"]`).click();
  await page.getByTestId("trip-file").waitFor();
  await page.getByRole("tab", { name: tab, exact: true }).click();
}

const schedule = (page: Page) =>
  page.getByTestId("whatsapp-schedule").locator("li").evaluateAll((items) => items.map((li) => (li as HTMLElement).innerText.replace(/\s+/g, " ").trim()));

describe("automatic WhatsApp notices of a booked trip", () => {
  it("authorising records today's reservation notice, schedules balance and reminder, and a changed phone empties it", async () => {
    const booked = storedLead({
      name: "Lucía Andrade",
      phone: "987 654 321",
      stage: "reserva_confirmada",
      travelDate: addDays(TODAY, 10),
      value: 1000,
      currency: "USD",
      assignedTo: ADMIN.name,
    });
    const paid = { id: "p1", date: TODAY, type: "Pago Cliente - Adelanto", concept: "Adelanto", amount: 400, currency: "USD", method: "Transferencia", status: "Pagado", leadId: booked.id, createdAt: TEST_NOW };
    const { context, page, errors } = await openLocalSales(browser(), ADMIN, storedSnapshot([booked], { pagos: [paid] }));
    await openTripTab(page, booked.id, "WhatsApp");
    const tab = page.getByTestId("whatsapp-tab");
    await expect(tab.innerText()).resolves.toContain("Simulación · Sin envíos");
    await expect(tab.innerText()).resolves.toContain("+51987654321");
    // A booked lead gets no commercial follow-up box; the button waits for the source and the check.
    await expect(tab.getByText("Autorizó un seguimiento comercial por propuesta nueva entregada.").count()).resolves.toBe(0);
    const activate = tab.getByRole("button", { name: "Activar simulación" });
    await expect(activate.isDisabled()).resolves.toBe(true);
    await tab.getByLabel("Origen de la autorización").selectOption("En oficina");
    await tab.getByText("Simular que el viajero autorizó estos avisos.").click();
    await activate.click();

    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Flujo configurado. ×");
    await expect(tab.innerText()).resolves.toContain(`+51987654321 · En oficina`);
    await expect(tab.innerText()).resolves.toContain(`Activado el ${formatDate(TODAY)}`);
    expect(await schedule(page)).toEqual([
      `Confirmación de reserva ${formatDate(TODAY)} Simulado`,
      `Saldo pendiente ${formatDate(addDays(TODAY, 7))} · ${formatMoneyCents(60_000, "USD")} Programado`,
      `Recordatorio de salida ${formatDate(addDays(TODAY, 9))} Programado`,
    ]);
    const stored = (await readSnapshot(page)).leads.find((l) => l.id === booked.id);
    expect(stored.whatsapp).toMatchObject({ phone: "51987654321", source: "En oficina", enabled: TODAY, history: [{ key: "reserva", state: "Simulado" }] });
    await screenshot(page, "trip-whatsapp-light");
    await expectAccessibleInBothThemes(page, "trip-whatsapp");

    // The traveller gives another number: the consent no longer applies.
    await goToSection(page, "Ventas");
    await page.getByRole("button", { name: "Vista Lista" }).click();
    await page.locator(`[data-lead-row="${booked.id}"]`).getByRole("button", { name: "Editar" }).click();
    const form = page.getByRole("dialog", { name: "Editar cliente" });
    await form.getByPlaceholder("+51 999 999 999").fill("912 345 678");
    await form.getByRole("button", { name: "Guardar" }).click();
    await form.waitFor({ state: "detached" });
    await openTripTab(page, booked.id, "WhatsApp");
    await expect(tab.getByRole("button", { name: "Activar simulación" }).count()).resolves.toBe(1);
    await expect(tab.innerText()).resolves.toContain("+51912345678");
    await expect(page.getByTestId("whatsapp-schedule").count()).resolves.toBe(0);

    // Stopping is asked first.
    await tab.getByLabel("Origen de la autorización").selectOption("Chat del cliente");
    await tab.getByText("Simular que el viajero autorizó estos avisos.").click();
    await tab.getByRole("button", { name: "Activar simulación" }).click();
    await expect.poll(() => tab.innerText()).toContain("+51912345678 · Chat del cliente");
    const question = answerNextDialog(page, true);
    await tab.getByRole("button", { name: "Detener avisos" }).click();
    expect(await question).toBe("¿Detener los avisos de este viaje y cancelar los pendientes?");
    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Flujo detenido. ×");
    expect((await readSnapshot(page)).leads.find((l) => l.id === booked.id).whatsapp).toBeUndefined();
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("automatic WhatsApp notices in the demo edition", () => {
  it("authorising a booked sample trip records the reservation notice and lists the schedule", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    // Sample lead l0: booked, travelling tomorrow, with a phone and a balance. The balance
    // notice (three days before travel) falls before the consent and is not planned; the
    // reminder (the day before) is due today and is recorded with the reservation.
    await openTripTab(page, "l0", "WhatsApp");
    const tab = page.getByTestId("whatsapp-tab");
    await tab.getByLabel("Origen de la autorización").selectOption("Formulario");
    await tab.getByText("Simular que el viajero autorizó estos avisos.").click();
    await tab.getByText("Autorizó la encuesta posterior al viaje.").click();
    await tab.getByRole("button", { name: "Activar simulación" }).click();
    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Flujo configurado. ×");
    await expect(tab.innerText()).resolves.toContain(`Activado el ${formatDate(TODAY)} · Encuesta autorizada`);
    expect(await schedule(page)).toEqual([`Confirmación de reserva ${formatDate(TODAY)} Simulado`, `Recordatorio de salida ${formatDate(TODAY)} Simulado`]);
    const stored = (await readSnapshot(page)).leads.find((l) => l.id === "l0");
    expect(stored.travelDate).toBe(addDays(TODAY, 1));
    expect(stored.whatsapp).toMatchObject({ source: "Formulario", survey: true, follow: false, history: [{ key: "reserva", state: "Simulado" }, { key: "salida", state: "Simulado" }] });
    await tab.getByRole("button", { name: "Simular hoy" }).click();
    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Simulación actualizada. ×");
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("notices delivered by hand", () => {
  it("a quote notice is saved pending, delivered after the question, and moves the lead to quote sent", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    // Sample lead l8: a new enquiry from the office with one saved version and a phone.
    await openTripTab(page, "l8", "Notificaciones");
    const tab = page.getByTestId("notices-tab");
    await expect(tab.getByLabel("Motivo").locator("option").allInnerTexts()).resolves.toEqual(["Cotización", "Itinerario", "Seguimiento", "Personalizado"]);
    await expect(tab.getByLabel("Motivo").inputValue()).resolves.toBe("Cotización");
    await expect(tab.getByLabel("Canal").inputValue()).resolves.toBe("WhatsApp");
    await expect(tab.getByLabel("Recordarme el").inputValue()).resolves.toBe(TODAY);
    const message = tab.getByRole("textbox", { name: /^Mensaje para / });
    const quoteText = await message.inputValue();
    expect(quoteText).toMatch(/^Hola, .+\. Te escribe Valdoranta\.\nEsta es tu propuesta para /);
    await tab.getByLabel("Motivo").selectOption("Personalizado");
    await expect(message.inputValue()).resolves.toMatch(/^Hola, .+\. Te escribe Valdoranta\.\n$/);
    await tab.getByLabel("Motivo").selectOption("Cotización");
    await expect(message.inputValue()).resolves.toBe(quoteText);
    await expect(tab.getByRole("button", { name: "Abrir WhatsApp" }).count()).resolves.toBe(1);
    await tab.getByLabel("Canal").selectOption("Oficina");
    await expect(tab.getByRole("button", { name: /^Abrir/ }).count()).resolves.toBe(0);
    await tab.getByLabel("Canal").selectOption("WhatsApp");

    await tab.getByRole("button", { name: "Guardar aviso" }).click();
    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Aviso guardado. Falta entregarlo. ×");
    const item = page.getByTestId("notice-list").locator("li").first();
    await expect(item.innerText()).resolves.toContain(`Cotización · WhatsApp · ${formatDate(TODAY)}`);
    await expect(item.innerText()).resolves.toContain("Pendiente");
    await screenshot(page, "trip-notices-light");

    const question = answerNextDialog(page, true);
    await item.getByRole("button", { name: "Registrar entrega" }).click();
    expect(await question).toBe("¿Ya entregaste el mensaje al cliente? Quedará registrado como entrega manual.");
    await expect.poll(() => page.getByTestId("trip-status").innerText()).toBe("Entrega manual registrada. ×");
    await expect(item.innerText()).resolves.toContain("Entrega registrada");
    const delivered = (await readSnapshot(page)).leads.find((l) => l.id === "l8");
    expect(delivered).toMatchObject({ stage: "cotizacion_enviada", nextFollowUp: addDays(TODAY, 2) });
    expect(delivered.interactions[0].notes).toBe("Entrega registrada por el asesor · WhatsApp · Cotización");

    await goToSection(page, "Ventas");
    await expect(page.locator('[data-column="cotizacion_enviada"] [data-lead-card="l8"]').count()).resolves.toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a notice of an older version shows archived and offers no delivery", async () => {
    const quote = { title: "Cusco", start: addDays(TODAY, 30), valid: addDays(TODAY, 10), people: 2, currency: "USD", items: [{ kind: "Tour", time: "", title: "City tour", detail: "", day: 1, until: 1, price: 10000, perPerson: true }], includes: "", excludes: "", terms: "" };
    const old = { kind: "Cotización", channel: "Correo", date: TODAY, text: "Propuesta v1", revision: 1 };
    const quoted = storedLead({ name: "Marco Ríos", email: "marco@correo.pe", stage: "nuevo", value: 200, currency: "USD", assignedTo: ADMIN.name, trip: { quotes: [quote, quote], notices: [old] } });
    const { context, page } = await openLocalSales(browser(), ADMIN, storedSnapshot([quoted]));
    await openTripTab(page, quoted.id, "Notificaciones");
    const item = page.getByTestId("notice-list").locator("li").first();
    await expect(item.innerText()).resolves.toContain("Archivado");
    await expect(item.getByRole("button", { name: "Registrar entrega" }).count()).resolves.toBe(0);
    await context.close();
  });
});

describe("notice tabs on screen", () => {
  it.each([
    ["dark", { width: 1440, height: 2400 }],
    ["light", { width: 390, height: 3000 }],
  ] as const)("in %s at %j: nothing wider than the screen", async (theme, viewport) => {
    const { context, page, errors } = await openDemoSales(browser(), { viewport });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    // Sample lead l0: booked, with a phone.
    await openTripTab(page, "l0", "Notificaciones");
    await page.getByTestId("notices-tab").waitFor();
    await screenshot(page, `trip-notices-${theme}-${viewport.width}`);
    await page.getByRole("tab", { name: "WhatsApp", exact: true }).click();
    await page.getByTestId("whatsapp-tab").waitFor();
    await screenshot(page, `trip-whatsapp-${theme}-${viewport.width}`);
    const overflow = await sectionOverflow(page);
    expect(overflow).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
