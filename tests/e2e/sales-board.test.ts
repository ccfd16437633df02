// The pipeline board and the lead list: stage buttons, drops, redirects, the board confirmation,
// filters and the contact buttons.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { addDays } from "../../payload/crm/core/dates";
import { launchBrowser, pageDates } from "./browser";
import { ADMIN, card, createLead, leadByName, openDemoSales, openLocalSales, pressAsCardAppears, readSnapshot, storedLead, storedSnapshot, toast } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const COLLECTIONS = "Los cobros se registran desde el expediente por Contabilidad o Gerencia.";

/** Drags a card by its header onto a board column with the mouse. */
async function dragTo(page: Page, name: string, column: string): Promise<void> {
  // The header's drag handle is the card's name.
  const handle = await card(page, name).getByRole("button", { name, exact: true }).boundingBox();
  const target = await page.locator(`[data-column="${column}"]`).boundingBox();
  if (!handle || !target) throw new Error("tarjeta o columna no visible");
  // Grabbed at its middle: the drop goes to the column under the card's centre.
  await page.mouse.move(handle.x + handle.width / 2, handle.y + 10);
  await page.mouse.down();
  await page.mouse.move(handle.x + handle.width / 2 + 10, handle.y + 20, { steps: 5 });
  await page.mouse.move(target.x + target.width / 2, target.y + 160, { steps: 20 });
  await page.waitForTimeout(200);
  await page.mouse.up();
  await page.waitForTimeout(400);
}

async function section(page: Page): Promise<string | null> {
  return page.getByTestId("section-content").getAttribute("data-section");
}

/** Answers the next browser dialog and reports its message. */
function answerNext(page: Page, answer: string | null): Promise<string> {
  return new Promise((resolve) => {
    page.once("dialog", (d) => {
      resolve(d.message());
      void (answer === null ? d.dismiss() : d.accept(answer));
    });
  });
}

describe("stage buttons (demo edition)", () => {
  it("marks a new lead lost: reason question, 'Sin motivo' for a blank answer, cancel changes nothing", async () => {
    const { context, page } = await openDemoSales(browser);
    await createLead(page, { name: "Perdida Pronto", phone: "+51 900 111 222" });
    const lostButton = card(page, "Perdida Pronto").locator('[data-stage-target="perdido"]');

    const cancelled = answerNext(page, null);
    await lostButton.click();
    expect(await cancelled).toBe(
      '¿Por qué se perdió "Perdida Pronto"?\n\nEj: Sin presupuesto · No responde · Eligió otra agencia · Viaje pospuesto · Ya no viaja',
    );
    expect((await leadByName(page, "Perdida Pronto")).stage).toBe("nuevo");

    const asked = answerNext(page, "   ");
    await lostButton.click();
    await asked;
    await expect.poll(async () => (await leadByName(page, "Perdida Pronto")).stage).toBe("perdido");
    const lead = await leadByName(page, "Perdida Pronto");
    expect(lead.interactions[0]).toMatchObject({ type: "nota", notes: "Perdido: Sin motivo", createdBy: "Lucía Demo" });
    expect(lead.interactions).toHaveLength(1);
    expect(lead.paymentReceivedAt).toBeUndefined();
    expect(lead.lastContact).toBeTruthy();
    await expect.poll(() => toast(page, "Marcado como perdido").count()).toBe(1);
    // A lost lead offers only "Nuevo" and "Seguimiento" (the successful move closed the card).
    await expect(card(page, "Perdida Pronto").locator("[data-stage-target]").count()).resolves.toBe(0);
    await card(page, "Perdida Pronto").getByRole("button", { name: "Más opciones" }).click();
    await expect(card(page, "Perdida Pronto").locator("[data-stage-target]").allInnerTexts()).resolves.toEqual(["Nuevo", "Seguimiento"]);
    await context.close();
  });

  it("moves a new lead to 'Cotización Enviada' with a note and offers the WhatsApp quote", async () => {
    const { context, page } = await openDemoSales(browser);
    await context.route(/^https:\/\/wa\.me\//, (route) => route.fulfill({ status: 200, body: "ok" }));
    await createLead(page, { name: "Cotiza Ya", phone: "+51 900 333 444" });
    await card(page, "Cotiza Ya").getByRole("button", { name: "→ Cotización" }).click();
    await expect.poll(async () => (await leadByName(page, "Cotiza Ya")).stage).toBe("cotizacion_enviada");
    expect((await leadByName(page, "Cotiza Ya")).interactions[0].notes).toBe("Etapa → Cotización");
    const offer = toast(page, "→ Cotización enviada");
    await expect.poll(() => offer.count()).toBe(1);
    await expect(offer.innerText()).resolves.toContain("¿Mandar plantilla de cotización por WhatsApp?");
    const popup = context.waitForEvent("page");
    await offer.getByRole("button", { name: "WhatsApp" }).click();
    const url = decodeURIComponent((await popup).url());
    expect(url).toContain("wa.me/51900333444?text=Hola Cotiza Ya, aquí tienes la cotización de tu viaje.");
    await context.close();
  });

  it("a quoted lead in 'nuevo' opens its trip file instead of moving; a booked lead is redirected", async () => {
    const { context, page } = await openDemoSales(browser);
    await card(page, "Gabriel Borrador").getByRole("button", { name: "→ Cotización" }).click();
    await expect.poll(() => section(page)).toBe("expedientes");
    expect((await leadByName(page, "Gabriel Borrador")).stage).toBe("nuevo");

    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await card(page, "Carolina Ejemplo").getByRole("button", { name: "→ Pago" }).click();
    await expect.poll(() => toast(page, COLLECTIONS).count()).toBe(1);
    await expect.poll(() => section(page)).toBe("expedientes");
    const carolina = await leadByName(page, "Carolina Ejemplo");
    expect(carolina.stage).toBe("reserva_confirmada");
    await context.close();
  });

  it("'✓ Confirmar reserva' confirms an open lead with date and value and creates its departure", async () => {
    const { context, page } = await openDemoSales(browser);
    const before = await readSnapshot(page);
    await card(page, "Ramiro Supuesto").getByRole("button", { name: "→ ✓ Confirmar reserva" }).click();
    await expect.poll(() => toast(page, "Reserva confirmada · Cobro pendiente").count()).toBe(1);
    await expect.poll(() => section(page)).toBe("expedientes");
    const after = await readSnapshot(page);
    const ramiro = after.leads.find((l) => l.name === "Ramiro Supuesto");
    expect(ramiro.stage).toBe("reserva_confirmada");
    const salida = after.salidas.find((s) => s.id === ramiro.salidaId);
    expect(after.salidas).toHaveLength(before.salidas.length + 1);
    // The sample agency is built around today: the code carries Ramiro's travel date as yymmdd.
    const code = "RAM-" + ramiro.travelDate.replace(/-/g, "").slice(2) + "-G1";
    expect(salida).toMatchObject({ code, leadId: ramiro.id, departureDate: ramiro.travelDate, status: "Confirmada", type: "Reserva privada" });
    expect(ramiro.interactions[0].notes).toBe(`Reserva confirmada — salida ${code} creada · link pasajero listo`);
    await context.close();
  });
});

describe("board drops and filters (local edition)", () => {
  const open = storedLead({ name: "Abierta Uno", stage: "seguimiento", phone: "+51 911 000 001", travelDate: "2027-02-10", value: 1500, tourId: "t1" });
  const other = storedLead({ name: "Abierta Dos", stage: "nuevo", email: "dos@correo.pe" });
  const lostA = storedLead({ name: "Perdida A", stage: "perdido" });
  const lostB = storedLead({ name: "Perdida B", stage: "perdido", createdAt: "" });
  const noDate = storedLead({ name: "Sin Valor", stage: "cotizacion_enviada", phone: "+51 911 000 002" });
  const seed = storedSnapshot([open, other, lostA, lostB, noDate]);

  let context: BrowserContext;
  let page: Page;
  beforeAll(async () => {
    // Wide enough for all seven columns.
    ({ context, page } = await openLocalSales(browser, ADMIN, seed, { viewport: { width: 2560, height: 1100 } }));
  });
  afterAll(async () => {
    await context?.close();
  });

  it("a drop on the lost column moves without a question or a note", async () => {
    let asked = false;
    page.on("dialog", (d) => {
      asked = true;
      void d.dismiss();
    });
    await dragTo(page, "Abierta Dos", "perdido");
    await expect.poll(async () => (await leadByName(page, "Abierta Dos")).stage).toBe("perdido");
    expect((await leadByName(page, "Abierta Dos")).interactions).toEqual([]);
    expect(asked).toBe(false);
  });

  it("a drop on 'Reserva Confirmada' confirms and stores the departure; an unpriced lead goes to review", async () => {
    await dragTo(page, "Abierta Uno", "reserva_confirmada");
    await expect.poll(() => toast(page, "Reserva confirmada · Cobro pendiente").count()).toBe(1);
    const stored = await readSnapshot(page);
    const lead = stored.leads.find((l) => l.id === open.id);
    expect(lead.stage).toBe("reserva_confirmada");
    expect(stored.salidas).toHaveLength(1);
    expect(stored.salidas[0]).toMatchObject({
      id: lead.salidaId,
      code: "ABI-270210-G1",
      departureDate: "2027-02-10",
      returnDate: "2027-02-11",
      tourId: "t1",
      leadId: open.id,
    });

    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await dragTo(page, "Sin Valor", "reserva_confirmada");
    await expect.poll(() => toast(page, "Revisa fechas y precio en el plan antes de confirmar.").count()).toBe(1);
    expect((await leadByName(page, "Sin Valor")).stage).toBe("cotizacion_enviada");
    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
  });

  it("the stage filter 'Perdido' leaves every funnel column empty", async () => {
    await page.getByLabel("Etapa").selectOption("perdido");
    const counts = await page.locator("[data-column] h2, [data-column] header span.ml-auto").allInnerTexts();
    expect(counts.filter((t) => t.endsWith("leads"))).toEqual(Array(6).fill("0 leads"));
    await expect(page.locator('[data-column="perdido"] h2').innerText()).resolves.toBe("Perdido (3)");
    await expect(page.locator('[data-column="perdido"] [data-lead-card]').count()).resolves.toBe(3);
    // A date bound hides the lead that has neither travel date nor creation time.
    await page.getByLabel("Desde").fill("2000-01-01");
    await expect.poll(() => page.locator('[data-column="perdido"] h2').innerText()).toBe("Perdido (2)");
    await page.getByRole("button", { name: "Limpiar todo" }).click();
    await expect.poll(() => page.locator('[data-column="perdido"] h2').innerText()).toBe("Perdido (3)");
  });
});

describe("contact buttons (demo edition)", () => {
  it("WhatsApp and e-mail open the right addresses and log the contacts; missing data explains itself", async () => {
    const { context, page } = await openDemoSales(browser);
    await context.route(/^https:\/\/(wa\.me|mail\.google\.com)\//, (route) => route.fulfill({ status: 200, body: "ok" }));
    await createLead(page, { name: "Ana Contacto", phone: "+51 987 654 321", email: "ana @correo.pe" });
    const actions = card(page, "Ana Contacto");

    // The new card opens on the board; closed and its WhatsApp pressed in the same moment
    // (before the board has scrolled to it), the contact logged does not open it again.
    let popup = context.waitForEvent("page");
    await pressAsCardAppears(page, "Ana Contacto", [{ inCard: 'button[aria-label="Contraer"]' }, { inCard: '[data-testid="qc-whatsapp"]' }]);
    let url = new URL((await popup).url());
    expect(url.origin + url.pathname).toBe("https://wa.me/51987654321");
    expect(url.searchParams.get("text")).toBe("Hola Ana Contacto, recibimos tu solicitud sobre tu viaje. ¿Tienes unos minutos para conversar?");

    await actions.getByTestId("qc-whatsapp-menu").click();
    const menu = page.getByRole("menu", { name: "Respuestas rápidas" });
    await expect(menu.getByRole("menuitem").count()).resolves.toBe(5);
    popup = context.waitForEvent("page");
    await menu.getByRole("menuitem", { name: /Seguimiento/ }).click();
    url = new URL((await popup).url());
    expect(url.searchParams.get("text")).toBe("Hola Ana Contacto, te escribo para dar seguimiento a tu viaje. ¿Te gustaría que te reserve cupos?");
    await expect(menu.count()).resolves.toBe(0);

    popup = context.waitForEvent("page");
    await actions.getByTestId("qc-email").click();
    url = new URL((await popup).url());
    expect(url.origin + url.pathname).toBe("https://mail.google.com/mail/");
    expect(Object.fromEntries(url.searchParams)).toEqual({
      view: "cm",
      fs: "1",
      to: "ana@correo.pe",
      su: "Tu reserva — Agencia de Viajes",
      body: "Hola Ana Contacto,\n\nTe escribo respecto a tu consulta sobre nuestros tours.\n\nSaludos,",
    });
    await expect.poll(() => toast(page, "Correo: ana@correo.pe").count()).toBe(1);

    // The press did not open the card under the buttons.
    await expect(card(page, "Ana Contacto").getByRole("button", { name: "Más opciones" }).count()).resolves.toBe(1);
    const lead = await leadByName(page, "Ana Contacto");
    expect(lead.interactions.map((i: { type: string; notes: string }) => [i.type, i.notes])).toEqual([
      ["email", "Email a ana@correo.pe"],
      ["whatsapp", "WhatsApp: Seguimiento"],
      ["whatsapp", "WhatsApp: Hola inicial"],
    ]);
    // The first WhatsApp set the missing follow-up to today + 2 (Lima); the second kept it.
    expect((await pageDates(page)).map((today) => addDays(today, 2))).toContain(lead.nextFollowUp);

    // Paula has no phone: the dimmed WhatsApp button explains itself and logs nothing.
    await card(page, "Paula Inventada").getByTestId("qc-whatsapp").click();
    await expect.poll(() => toast(page, "Este contacto no tiene teléfono para WhatsApp").count()).toBe(1);
    await card(page, "Paula Inventada").getByTestId("qc-call").click();
    await expect.poll(() => toast(page, "Este contacto no tiene teléfono").count()).toBeGreaterThan(0);
    expect((await leadByName(page, "Paula Inventada")).interactions).toHaveLength(0);

    // An open quick-reply menu closes when a button of another card is pressed.
    await actions.getByTestId("qc-whatsapp-menu").click();
    await expect(menu.count()).resolves.toBe(1);
    await card(page, "Paula Inventada").getByTestId("qc-call").click();
    await expect.poll(() => menu.count()).toBe(0);
    await context.close();
  });
});

describe("lead list and payment switch (demo edition)", () => {
  it("list buttons: passenger link, board confirmation; the payment switch sends the lead to its trip file", async () => {
    const { context, page } = await openDemoSales(browser);
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.getByTestId("view-switch").click();
    await expect(page.getByTestId("view-switch").innerText()).resolves.toBe("Vista Kanban (Drag & Drop)");
    const row = (name: string) => page.locator("[data-lead-row]").filter({ hasText: name });

    // Booked with a departure: "Link pasajero", no confirmation; open leads the other way round.
    await expect(row("Carolina Ejemplo").getByRole("button", { name: "✓ Confirmar reserva" }).count()).resolves.toBe(0);
    await row("Carolina Ejemplo").getByRole("button", { name: "Link pasajero" }).click();
    await expect.poll(() => toast(page, "Link pasajero copiado").count()).toBe(1);
    const carolina = await leadByName(page, "Carolina Ejemplo");
    await expect(page.evaluate(() => navigator.clipboard.readText())).resolves.toMatch(new RegExp(`/#pasajero/${carolina.salidaId}$`));
    await expect(row("Ramiro Supuesto").getByRole("button", { name: "Link pasajero" }).count()).resolves.toBe(0);

    await row("Tatiana Boceto").getByRole("button", { name: "✓ Confirmar reserva" }).click();
    await expect.poll(() => toast(page, "Reserva confirmada · Cobro pendiente").count()).toBe(1);
    await expect.poll(async () => (await leadByName(page, "Tatiana Boceto")).stage).toBe("reserva_confirmada");

    // The switch of a lead without quote versions: a booked stage is on one side of the move,
    // so the lead stays as it is and its trip file opens.
    await page.locator("nav").getByRole("button", { name: "Ventas", exact: true }).click();
    await page.getByRole("button", { name: "Vista Kanban (Drag & Drop)" }).click();
    await createLead(page, { name: "Paga Directo", phone: "+51 933 222 111" });
    await card(page, "Paga Directo").getByRole("button", { name: "Marcar pago recibido" }).click();
    await expect.poll(() => toast(page, COLLECTIONS).count()).toBe(1);
    await expect.poll(() => section(page)).toBe("expedientes");
    expect((await leadByName(page, "Paga Directo")).stage).toBe("nuevo");
    await context.close();
  });
});

describe("narrow screens (demo edition)", () => {
  it("an open card is scrolled into view and cannot be dragged; a closed one can", async () => {
    const { context, page } = await openDemoSales(browser, { viewport: { width: 390, height: 844 } });
    await createLead(page, { name: "Móvil Abierta", phone: "+51 944 000 111" });
    const open = card(page, "Móvil Abierta");
    await expect.poll(() => open.getByRole("button", { name: "Contraer" }).count()).toBe(1);
    await expect.poll(() => open.evaluate((el) => el.getBoundingClientRect().top >= 0 && el.getBoundingClientRect().top < 844)).toBe(true);
    // Both columns in view: the board scrolled so that the second one is under the thumb.
    const board = page.getByTestId("pipeline-board");
    await board.evaluate((el) => {
      el.scrollLeft = 100;
    });
    await dragTo(page, "Móvil Abierta", "cotizacion_enviada");
    expect((await leadByName(page, "Móvil Abierta")).stage).toBe("nuevo");

    await open.getByRole("button", { name: "Contraer" }).click();
    await board.evaluate((el) => {
      el.scrollLeft = 100;
    });
    await dragTo(page, "Móvil Abierta", "cotizacion_enviada");
    // The board scrolls by itself while a card nears its edge, so the card may land a column further.
    await expect.poll(async () => (await leadByName(page, "Móvil Abierta")).stage).not.toBe("nuevo");
    expect(["cotizacion_enviada", "seguimiento"]).toContain((await leadByName(page, "Móvil Abierta")).stage);
    await context.close();
  });
});
