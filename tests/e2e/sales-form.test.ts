// The contact form in both editions: creating, refusing, owners, editing a booked lead.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";
import { ADMIN, SELLER, card, createLead, leadByName, openDemoSales, openLocalSales, readSnapshot, storedLead, storedSnapshot, toast } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe.each([
  { edition: "demo", admin: "Lucía Demo", open: () => openDemoSales(browser) },
  { edition: "local", admin: ADMIN.name, open: () => openLocalSales(browser, ADMIN, storedSnapshot([])) },
])("contact form ($edition edition)", ({ admin, open }) => {
  it("creates a lead with only an e-mail, with the defaults, and brings its card into view", async () => {
    const { context, page, errors } = await open();
    const before = (await readSnapshot(page)).leads.length;
    await createLead(page, { name: "Solo Correo", email: "solo@correo.pe" });
    await expect.poll(() => toast(page, "Lead creado").count()).toBe(1);
    await expect(toast(page, "Lead creado — usa WhatsApp en la tarjeta").count()).resolves.toBe(0);
    const lead = await leadByName(page, "Solo Correo");
    const after = await readSnapshot(page);
    expect(after.leads).toHaveLength(before + 1);
    expect(after.leads.at(-1).id).toBe(lead.id); // appended
    expect(lead).toMatchObject({
      email: "solo@correo.pe",
      stage: "nuevo",
      numPassengers: 2,
      value: 0,
      currency: "USD",
      preferredLanguage: "Español",
      origin: "WhatsApp",
      tags: [],
      interactions: [],
      // An administrator's new lead is owned by the display name unless another owner was chosen.
      assignedTo: admin,
    });
    // The focus lead: its card is open on the board.
    await expect.poll(() => card(page, "Solo Correo").getByRole("button", { name: "Contraer" }).count()).toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("refuses a lead without name or without any contact and keeps what was typed", async () => {
    const { context, page } = await open();
    const before = (await readSnapshot(page)).leads.length;
    await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
    const form = page.getByRole("dialog", { name: "Nuevo cliente" });
    await form.getByRole("button", { name: "Crear lead" }).click();
    await expect.poll(() => toast(page, "Nombre requerido").count()).toBe(1);
    await form.getByPlaceholder("Nombre del cliente o grupo").fill("Sin Contacto");
    await form.getByPlaceholder("+51 999 999 999").fill("   ");
    // Enter in the name field saves while the details are hidden.
    await form.getByPlaceholder("Nombre del cliente o grupo").press("Enter");
    await expect.poll(() => toast(page, "Agrega al menos teléfono o email para poder contactar").count()).toBe(1);
    await expect(form.getByPlaceholder("Nombre del cliente o grupo").inputValue()).resolves.toBe("Sin Contacto");
    expect((await readSnapshot(page)).leads).toHaveLength(before);
    await context.close();
  });
});

describe("owners and editing (local edition)", () => {
  it("a seller's new lead is owned by the seller's account id", async () => {
    const { context, page } = await openLocalSales(browser, SELLER, storedSnapshot([]));
    await createLead(page, { name: "Lead de Sofía", phone: "+51 912 345 678" });
    await expect.poll(() => toast(page, "Lead creado — usa WhatsApp en la tarjeta").count()).toBe(1);
    expect((await leadByName(page, "Lead de Sofía")).assignedTo).toBe(SELLER.id);
    // The seller sees it (assigned to the account id) and cannot choose another owner.
    await card(page, "Lead de Sofía").getByRole("button", { name: "Editar" }).click();
    await expect(page.getByLabel("Responsable de la consulta").isDisabled()).resolves.toBe(true);
    await context.close();
  });

  it("an edited booked lead keeps stage, program, date, pax, value and currency; hidden fields stay", async () => {
    const booked = storedLead({
      name: "Reserva Fija",
      phone: "+51 955 111 222",
      stage: "reserva_confirmada",
      tourId: "t1",
      travelDate: "2027-03-01",
      numPassengers: 3,
      value: 900,
      currency: "PEN",
      tags: ["VIP"],
      salidaId: "s-1",
      interactions: [{ id: "i1", type: "nota", date: "2026-12-01T15:00:00.000Z", notes: "Reservado", createdBy: "Gerencia" }],
      assignedTo: "Gerencia",
    });
    const { context, page } = await openLocalSales(browser, ADMIN, storedSnapshot([booked]));
    await page.getByRole("button", { name: "Vista Lista" }).click();
    await page.locator(`[data-lead-row="${booked.id}"]`).getByRole("button", { name: "Editar" }).click();
    const form = page.getByRole("dialog", { name: "Editar cliente" });
    for (const label of ["Etapa", "Tour (opcional)", "Fecha viaje", "# Pax", "Valor", "Moneda"]) {
      await expect(form.getByLabel(label, { exact: true }).isDisabled(), label).resolves.toBe(true);
    }
    await form.getByLabel("Hotel de recojo").fill("Hotel Sol");
    await form.getByLabel("Dieta (coma)").fill("Vegano, , sin gluten");
    await form.getByPlaceholder("Nombre del cliente o grupo").fill("Reserva Fija SAC");
    await form.getByRole("button", { name: "Guardar" }).click();
    await expect.poll(() => toast(page, "Lead actualizado").count()).toBe(1);
    const lead = await leadByName(page, "Reserva Fija SAC");
    expect(lead).toMatchObject({
      stage: "reserva_confirmada",
      tourId: "t1",
      travelDate: "2027-03-01",
      numPassengers: 3,
      value: 900,
      currency: "PEN",
      pickupHotel: "Hotel Sol",
      dietaryRestrictions: ["Vegano", "sin gluten"],
      tags: ["VIP"],
      salidaId: "s-1",
    });
    expect(lead.interactions).toHaveLength(1);
    await context.close();
  });
});
