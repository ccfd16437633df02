// The trip file's automatic WhatsApp notices in the local edition: authorising them for a
// booked trip, the schedule they give, simulating, and what a changed phone does to them.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { formatMoneyCents } from "../../payload/crm/core/money";
import { answerNextDialog } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { TEST_NOW, screenshot } from "./browser";
import { ADMIN, goToSection, openLocalSales, readSnapshot, storedLead, storedSnapshot } from "./sales-helpers";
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
