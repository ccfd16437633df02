// The contact form in both editions: creating, refusing, owners, editing a booked lead.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { formatDate } from "../../payload/crm/core/dates";
import { launchBrowser, pageDates } from "./browser";
import { ADMIN, SELLER, card, createLead, goToSection, leadByName, openDemoSales, openLocalSales, pressAsCardAppears, readSnapshot, storedLead, storedSnapshot, toast } from "./sales-helpers";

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
    await form.getByPlaceholder("Nombre del cliente o grupo").press("Escape");
    await expect.poll(() => form.count()).toBe(0);
    expect((await readSnapshot(page)).leads).toHaveLength(before);
    await context.close();
  });
});

describe("owners and editing (local edition)", () => {
  it("in the list view a new lead past the first page is drawn and brought into view; spaces are no phone", async () => {
    const many = Array.from({ length: 60 }, (_, i) => storedLead({ name: `Cliente ${String(i).padStart(2, "0")}`, email: `c${i}@correo.pe` }));
    const { context, page, errors } = await openLocalSales(browser, ADMIN, storedSnapshot(many));
    await page.getByTestId("view-switch").click();
    await expect.poll(() => page.locator("[data-lead-row]").count()).toBe(50);
    await createLead(page, { name: "Cliente Nuevo", phone: "   ", email: "nuevo@correo.pe" });
    await expect.poll(() => toast(page, "Lead creado").count()).toBe(1);
    await expect(toast(page, "Lead creado — usa WhatsApp en la tarjeta").count()).resolves.toBe(0);
    const row = page.locator("[data-lead-row]", { hasText: "Cliente Nuevo" });
    await expect.poll(() => row.isVisible()).toBe(true);
    await expect.poll(() => row.evaluate((el) => {
      const box = el.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight;
    }), { timeout: 5000 }).toBe(true);
    // Once shown the row stays, and the board does not open the card later.
    await page.waitForTimeout(300);
    await expect(row.count()).resolves.toBe(1);
    await page.getByTestId("view-switch").click();
    await expect(card(page, "Cliente Nuevo").getByRole("button", { name: "Contraer" }).count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a seller's new lead is owned by the seller's account id", async () => {
    const { context, page } = await openLocalSales(browser, SELLER, storedSnapshot([]));
    // The new lead is shown in "Ventas" with the filters that were set.
    await page.getByLabel("Origen").selectOption("WhatsApp");
    await createLead(page, { name: "Lead de Sofía", phone: "+51 912 345 678" });
    await expect(page.getByLabel("Origen").inputValue()).resolves.toBe("WhatsApp");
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

describe("clients list (local edition)", () => {
  it("draws its cards a page at a time; the contact form opens from sales and from clients", async () => {
    const many = Array.from({ length: 60 }, (_, i) => storedLead({ name: `Cliente ${String(i).padStart(2, "0")}`, email: `c${i}@correo.pe` }));
    const { context, page, errors } = await openLocalSales(browser, ADMIN, storedSnapshot(many));
    // The contact form opens from the sales section and from the clients section alike.
    await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
    await page.getByRole("dialog", { name: "Nuevo cliente" }).waitFor();
    await page.getByRole("button", { name: "Cancelar" }).click();
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
    await goToSection(page, "Clientes");
    const cards = page.locator("[data-client-card]");
    await expect.poll(() => cards.count()).toBe(50);
    await expect(page.getByTestId("clients-screen").innerText()).resolves.toContain("60 contactos");
    await page.getByRole("button", { name: "Mostrar 10 más · quedan 10" }).click();
    await expect.poll(() => cards.count()).toBe(60);
    await expect(page.getByRole("button", { name: /^Mostrar / }).count()).resolves.toBe(0);

    // The form opened here creates the lead and shows it on the sales board; the clients
    // section is chosen again in the same moment the new card is drawn, before the board has
    // brought it into view.
    await createLead(page, { name: "Cliente Nuevo", email: "nuevo@correo.pe" });
    await pressAsCardAppears(page, "Cliente Nuevo", [{ rail: "Clientes" }]);
    await expect.poll(() => toast(page, "Lead creado").count()).toBe(1);
    // Back on the clients list, its first page is drawn again.
    await page.getByTestId("clients-screen").waitFor();
    await expect.poll(() => cards.count()).toBe(50);
    await expect(page.getByRole("button", { name: "Mostrar 11 más · quedan 11" }).count()).resolves.toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("clients and contact profile (demo edition)", () => {
  it("edits tags and history only on save; a WhatsApp press saves everything and closes", async () => {
    const { context, page } = await openDemoSales(browser);
    await context.route(/^https:\/\/wa\.me\//, (route) => route.fulfill({ status: 200, body: "ok" }));
    await page.locator("nav").getByRole("button", { name: "Clientes", exact: true }).click();
    await expect(page.getByTestId("clients-screen").innerText()).resolves.toContain("9 contactos · etiquetas, idioma e historial unificado");

    const profile = page.getByRole("dialog", { name: "Perfil de contacto" });
    await page.getByRole("button", { name: "Carolina Ejemplo", exact: true }).click();
    await profile.getByRole("button", { name: "+ VIP" }).click();
    await profile.getByRole("button", { name: "+ VIP" }).click();
    await profile.getByPlaceholder("Nueva etiqueta...").fill("  vip ");
    await profile.getByPlaceholder("Nueva etiqueta...").press("Enter");
    await expect(profile.getByTestId("profile-tags").locator("span.rounded-full").allInnerTexts()).resolves.toEqual(["VIP\n×", "vip\n×"]);
    await profile.getByLabel("Tipo de interacción").selectOption("llamada");
    await profile.getByPlaceholder("Ej: Envié cotización por WhatsApp...").fill("  Llamé para confirmar hotel ");
    await profile.getByRole("button", { name: "Registrar" }).click();
    // Dated today by the page's clock, in Lima.
    const history = await profile.getByTestId("profile-history").innerText();
    expect(history).toMatch(/^LLAMADA · (\d\d\/\d\d\/\d{4}), .*\n+Llamé para confirmar hotel\n+por Lucía Demo$/i);
    expect((await pageDates(page)).map(formatDate)).toContain(/ · (\S+),/.exec(history)![1]);
    // The WhatsApp menu closes on Escape first; a second Escape closes the dialog unsaved.
    await profile.getByTestId("qc-whatsapp-menu").click();
    await profile.getByRole("menu", { name: "Respuestas rápidas" }).waitFor();
    await page.keyboard.press("Escape");
    await expect.poll(() => profile.getByRole("menu").count()).toBe(0);
    await expect(profile.count()).resolves.toBe(1);
    await profile.getByRole("button", { name: "Cerrar", exact: true }).click();
    let carolina = await leadByName(page, "Carolina Ejemplo");
    expect(carolina.tags).toEqual([]);
    expect(carolina.interactions).toEqual([]);

    await page.getByRole("button", { name: "Carolina Ejemplo", exact: true }).click();
    await profile.getByRole("button", { name: "+ Familia" }).click();
    await profile.getByPlaceholder("Ej: Peruana, Española").fill("Estadounidense");
    const popup = context.waitForEvent("page");
    await profile.getByTestId("qc-whatsapp").click();
    await popup;
    await expect.poll(() => profile.count()).toBe(0);
    carolina = await leadByName(page, "Carolina Ejemplo");
    expect(carolina).toMatchObject({ tags: ["Familia"], nationality: "Estadounidense" });
    expect(carolina.interactions[0]).toMatchObject({ type: "whatsapp", notes: "WhatsApp: Hola inicial" });
    await expect.poll(() => toast(page, "Perfil de contacto actualizado").count()).toBe(1);
    // The clients card shows what was saved.
    const row = page.locator(`[data-client-card="${carolina.id}"]`);
    const text = await row.innerText();
    for (const part of ["carolina.ejemplo@example.com · Estadounidense", "Idioma: Español", "Familia", "1 interacciones"]) expect(text).toContain(part);

    // The tag filter lists only tagged clients; nothing matching shows the hint.
    await page.getByLabel("Etiqueta").selectOption("Familia");
    await expect(page.locator("[data-client-card]").count()).resolves.toBe(1);
    await page.getByLabel("Etiqueta").selectOption("VIP");
    await expect(page.getByText("Sin coincidencias. Revisa la búsqueda o las etiquetas.").count()).resolves.toBe(1);
    await context.close();
  });
});
