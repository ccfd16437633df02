// Booking in both editions: a quoted lead is confirmed from its plan and gets its departure and
// its services, a service is confirmed in "Servicios" only with supplier and code, seats are
// held in "Cupos" until none is free, and the roles without those tools are not offered them.
import { pbkdf2Sync, randomUUID } from "node:crypto";
import { describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { answerNextDialog, sectionOverflow } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { TEST_NOW, newTestContext, payloadUrl, screenshot, writeDiskStorage, type OpenOptions } from "./browser";
import { ADMIN, SELLER, SNAPSHOT_KEY, USERS_KEY, goToSection, openDemoSales, readSnapshot, storedLead, storedSnapshot, toast, type Account } from "./sales-helpers";
import { SCREENSHOT_VIEWS, sharedBrowser } from "./ui-suite";

const browser = sharedBrowser();
const TODAY = limaDate(Date.parse(TEST_NOW));

const OPERATIONS: Account = { id: "b2c4e6f8-0000-4000-8000-000000000002", name: "Olga Operaciones", username: "olga", password: "clave-de-prueba-3", role: "operaciones" };
const FINANCE: Account = { id: "b2c4e6f8-0000-4000-8000-000000000003", name: "Fabio Finanzas", username: "fabio", password: "clave-de-prueba-4", role: "finanzas" };

function storedAccount(a: Account) {
  const salt = randomUUID();
  const hash = pbkdf2Sync(a.password, salt, 600_000, 32, "sha256").toString("hex");
  return { id: a.id, name: a.name, username: a.username, password: `pbkdf2:${salt}:${hash}`, role: a.role, active: true };
}
const ACCOUNTS = [ADMIN, SELLER, OPERATIONS, FINANCE].map(storedAccount);

/** The local edition with the four accounts and the given snapshot, signed in as `who`. */
async function openLocalAs(browser: Browser, who: Account, snapshot: unknown, options: OpenOptions = {}) {
  const context = await newTestContext(browser, options);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await writeDiskStorage(page, { [USERS_KEY]: JSON.stringify(ACCOUNTS), [SNAPSHOT_KEY]: JSON.stringify(snapshot) });
  await page.goto(payloadUrl("CRM-local.html"));
  await page.getByPlaceholder("Tu usuario").fill(who.username);
  await page.getByPlaceholder("Tu contraseña").fill(who.password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
  await page.locator('[data-testid="section-content"]').waitFor();
  return { context, page, errors };
}

async function openTrip(page: Page, leadId: string): Promise<void> {
  await goToSection(page, "Expedientes");
  await page.locator(`[data-trip-row="${leadId}"]`).click();
  await page.getByTestId("trip-file").waitFor();
}

interface StoredService {
  id: string;
  leadId: string;
  tipo: string;
  detalle: string;
  inicio: string;
  fin: string;
  proveedor: string;
  codigo: string;
  estado: string;
  notas: string;
}

/** The stored services and allotments. */
async function storedParts(page: Page): Promise<{ servicios: StoredService[]; allotments: { id: string; holds: unknown[]; rev: number }[] }> {
  const { servicios, allotments } = await readSnapshot(page);
  return { servicios, allotments };
}

const statusLine = (page: Page) => page.getByTestId("trip-status");
const BOOKED = "Reserva confirmada. Los servicios están por solicitar. El cobro sigue pendiente. ×";

/** "Confirmar reserva" and yes to its question. */
async function confirmBooking(page: Page): Promise<void> {
  const question = answerNextDialog(page, true);
  await page.getByRole("button", { name: "Confirmar reserva" }).click();
  expect(await question).toBe("¿Confirmar esta versión y crear los servicios pendientes?");
  await expect.poll(() => statusLine(page).innerText()).toBe(BOOKED);
}

function allotmentCard(page: Page, id: string) {
  return page.locator(`[data-allotment="${id}"]`);
}

describe("booking in the demo edition", () => {
  it("books the quoted office enquiry, confirms one of its services and holds every room of the stock", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    await openTrip(page, "l8");
    await expect(page.getByText("¿El cliente aceptó?").count()).resolves.toBe(1);
    // "No" to the question changes nothing.
    const declined = answerNextDialog(page, false);
    await page.getByRole("button", { name: "Confirmar reserva" }).click();
    await declined;
    expect((await readSnapshot(page)).leads.find((l) => l.id === "l8").stage).toBe("nuevo");

    await confirmBooking(page);
    const start = addDays(TODAY, 20);
    const after = await readSnapshot(page);
    const l8 = after.leads.find((l) => l.id === "l8");
    expect(l8).toMatchObject({ stage: "reserva_confirmada", travelDate: start, value: 830, numPassengers: 2, currency: "PEN" });
    const departure = after.salidas.find((s) => s.id === l8.salidaId);
    expect(departure).toMatchObject({ code: "V-L8", departureDate: start, returnDate: addDays(start, 2), leadId: "l8", custom_data: { programa: "Cusco y Valle Sagrado" } });
    expect(l8.interactions[0].notes).toBe("Reserva confirmada — salida V-L8 creada · link pasajero listo");
    const services = (await storedParts(page)).servicios.filter((s) => s.leadId === "l8");
    expect(services.map((s) => [s.tipo, s.inicio, s.fin, s.estado])).toEqual([
      ["Hotel", start, addDays(start, 2), "Por solicitar"],
      ["Tour", addDays(start, 1), addDays(start, 1), "Por solicitar"],
      ["Paquete", addDays(start, 2), addDays(start, 2), "Por solicitar"],
    ]);
    // The booked trip file: figures, no more booking card, the services button.
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toMatch(/v1 · Aceptada[\s\S]*Confirmada[\s\S]*Pendiente/);
    await expect(page.getByText("¿El cliente aceptó?").count()).resolves.toBe(0);
    await expect(page.getByRole("tab", { name: "Cupos" }).count()).resolves.toBe(1);

    // "Servicios del viaje": the section limited to this trip, with a way back.
    await page.getByRole("button", { name: "Servicios del viaje" }).click();
    const screen = page.getByTestId("services-screen");
    await screen.waitFor();
    await expect(screen.getByRole("heading", { level: 1 }).innerText()).resolves.toBe("Servicios · Gabriel Borrador");
    await expect(screen.locator("[data-service]").count()).resolves.toBe(3);
    await expect(screen.getByText("3 resultados · Por fecha de inicio").count()).resolves.toBe(1);
    const hotel = screen.locator(`[data-service="${services[0].id}"]`);
    await expect(hotel.innerText()).resolves.toContain(`${formatDate(start)} – ${formatDate(addDays(start, 2))} · Proveedor pendiente · Sin código`);

    // Confirmed without a code: refused; with it: saved.
    await hotel.getByRole("button", { name: "Editar" }).click();
    await page.getByLabel("Hotel y habitación").waitFor();
    await expect(page.getByRole("form", { name: "Datos del servicio" }).locator("label").allInnerTexts()).resolves.toEqual([
      "Cliente",
      "Servicio",
      "Hotel y habitación",
      "Proveedor",
      "Inicio",
      "Fin",
      "Código de reserva",
      "Estado",
      "Notas operativas",
    ]);
    await page.getByLabel("Proveedor").fill("Casa del Valle");
    await page.getByLabel("Estado", { exact: true }).selectOption("Confirmado");
    await page.getByRole("button", { name: "Guardar servicio" }).click();
    await toast(page, "Para confirmar, indica proveedor y código.").waitFor();
    expect((await storedParts(page)).servicios.find((s) => s.id === services[0].id)?.estado).toBe("Por solicitar");
    await page.getByLabel("Código de reserva").fill("CDV-5521");
    await page.getByRole("button", { name: "Guardar servicio" }).click();
    await expect.poll(async () => (await storedParts(page)).servicios.find((s) => s.id === services[0].id)).toMatchObject({ estado: "Confirmado", proveedor: "Casa del Valle", codigo: "CDV-5521" });
    await expect(hotel.textContent()).resolves.toContain("Hotel · Confirmado");
    // The state filter and the search.
    await page.getByLabel("Filtrar por estado").selectOption("Confirmado");
    await expect(screen.locator("[data-service]").count()).resolves.toBe(1);
    await page.getByLabel("Filtrar por estado").selectOption("");
    await page.getByPlaceholder("Cliente, servicio o código").fill("cdv-55");
    await expect(screen.locator("[data-service]").count()).resolves.toBe(1);
    await page.getByPlaceholder("Cliente, servicio o código").fill("");

    // Back to the trip file; on to "Cupos": 4 rooms on the first day of the trip.
    await expect(screen.getByRole("button", { name: "Volver al expediente" }).innerText()).resolves.toBe("← Volver al expediente");
    await page.getByRole("button", { name: "Volver al expediente" }).click();
    await page.getByTestId("trip-file").waitFor();
    await page.getByRole("tab", { name: "Cupos" }).click();
    const rooms = allotmentCard(page, "c2");
    await expect(rooms.innerText()).resolves.toContain("4 de 4 libres");
    await expect(rooms.getByLabel("Cantidad de cupos").inputValue()).resolves.toBe("1");
    await rooms.getByRole("button", { name: "Asignar al viaje" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Cupos actualizados. ×");
    await expect(rooms.innerText()).resolves.toContain("3 de 4 libres");
    await expect(rooms.innerText()).resolves.toContain("Asignados al viaje · 1");
    await rooms.getByLabel("Cantidad de cupos").fill("5");
    await expect(rooms.getByRole("button", { name: "Actualizar asignación" }).isDisabled()).resolves.toBe(true);
    await rooms.getByLabel("Cantidad de cupos").fill("4");
    await rooms.getByRole("button", { name: "Actualizar asignación" }).click();
    await expect.poll(() => rooms.innerText()).toContain("0 de 4 libres");
    expect((await storedParts(page)).allotments.find((a) => a.id === "c2")).toMatchObject({ holds: [{ id: "l8", units: 4 }], rev: 3 });
    // Tomorrow's transport lies outside this trip.
    await expect(allotmentCard(page, "c1").innerText()).resolves.toContain("Fuera de las fechas de esta reserva.");

    // A new stock for the trip's last day; the same again is refused.
    await page.getByRole("button", { name: "Nuevo cupo" }).click();
    await expect(page.getByLabel("Fecha").inputValue()).resolves.toBe(start);
    await page.getByLabel("Proveedor").fill("PeruRail");
    await page.getByLabel("Servicio o ruta").fill("Tren Expedition");
    await page.getByLabel("Fecha").fill(addDays(start, 2));
    await page.getByLabel("Capacidad").fill("6");
    await page.getByRole("button", { name: "Guardar disponibilidad" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Disponibilidad registrada. ×");
    await expect(page.getByRole("button", { name: "Guardar disponibilidad" }).count()).resolves.toBe(0);
    await expect(page.getByText("PeruRail · " + formatDate(addDays(start, 2))).count()).resolves.toBe(1);
    await page.getByRole("button", { name: "Nuevo cupo" }).click();
    await page.getByLabel("Proveedor").fill("perurail");
    await page.getByLabel("Servicio o ruta").fill("TREN EXPEDITION");
    await page.getByLabel("Fecha").fill(addDays(start, 2));
    await page.getByLabel("Capacidad").fill("6");
    await page.getByRole("button", { name: "Guardar disponibilidad" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Ya existe ese servicio para la fecha. ×");
    await page.getByRole("button", { name: "Cancelar" }).click();

    // The filter, then releasing the rooms.
    await page.getByLabel("Filtrar cupos").fill("casa del");
    await expect(page.locator("[data-allotment]").count()).resolves.toBe(1);
    await page.getByLabel("Filtrar cupos").fill("nada así");
    await expect(page.getByText("Sin disponibilidad registrada para esta búsqueda.").count()).resolves.toBe(1);
    await page.getByLabel("Filtrar cupos").fill("");
    const release = answerNextDialog(page, true);
    await rooms.getByRole("button", { name: "Liberar cupos" }).click();
    expect(await release).toBe("¿Liberar los cupos internos de este viaje?");
    await expect.poll(() => rooms.innerText()).toContain("4 de 4 libres");
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("booking in the local edition", () => {
  const start = addDays(TODAY, 30);
  const version = {
    title: "Lima gastronómica",
    start,
    valid: addDays(TODAY, 5),
    people: 3,
    currency: "USD",
    items: [
      { kind: "Tour", time: "19:00", title: "Cena de bienvenida", detail: "Barranco", day: 1, until: 1, price: 5_000, perPerson: true, includes: "" },
      { kind: "Hotel", time: "", title: "Hotel Miraflores", detail: "", day: 1, until: 2, price: 30_000, perPerson: false },
    ],
    includes: "",
    excludes: "",
    terms: "",
  };
  const quoted = storedLead({ name: "Marta Quiroga", assignedTo: SELLER.name, stage: "cotizacion_enviada", travelDate: start, numPassengers: 3, value: 450, trip: { quotes: [version], notices: [] } });
  const bookedA = storedLead({ name: "Grupo Andino", stage: "reserva_confirmada", travelDate: start, numPassengers: 6, value: 1000, trip: { quotes: [{ ...version, people: 6 }], notices: [] } });
  const bookedB = storedLead({ name: "Familia Sur", stage: "reserva_confirmada", travelDate: start, numPassengers: 2, value: 600, trip: { quotes: [{ ...version, people: 2 }], notices: [] } });
  const train = { id: "tren", provider: "Inca Rail", service: "Tren a Ollantaytambo", contact: "ventas@incarail.example", date: addDays(start, 1), capacity: 8, unit: "Asientos", holds: [{ id: bookedB.id, units: 2 }], rev: 4 };
  const snapshot = storedSnapshot([quoted, bookedA, bookedB], { allotments: [train], servicios: [] });

  it("a seller books her quote; the departure and services are stored and shown in 'Servicios'", async () => {
    const { context, page, errors } = await openLocalAs(browser(), SELLER, snapshot);
    await openTrip(page, quoted.id);
    await confirmBooking(page);
    const stored = await readSnapshot(page);
    const lead = stored.leads.find((l) => l.id === quoted.id);
    const ref = "V-" + quoted.id.slice(0, 8).toUpperCase();
    expect(stored.salidas).toEqual([expect.objectContaining({ id: lead.salidaId, code: ref, departureDate: start, returnDate: addDays(start, 1), capacity: 3 })]);
    expect((await storedParts(page)).servicios.map((s) => [s.tipo, s.detalle, s.inicio, s.fin, s.notas])).toEqual([
      ["Tour", "Cena de bienvenida", start, start, "19:00 · Barranco"],
      ["Hotel", "Hotel Miraflores", start, addDays(start, 1), ""],
    ]);
    // The seller sees "Cupos" but may not change it.
    await page.getByRole("tab", { name: "Cupos" }).click();
    await expect(allotmentCard(page, "tren").innerText()).resolves.toContain("6 de 8 libres");
    await expect(page.getByRole("button", { name: "Nuevo cupo" }).count()).resolves.toBe(0);
    await expect(page.getByLabel("Cantidad de cupos").count()).resolves.toBe(0);

    await goToSection(page, "Servicios");
    await expect(page.getByTestId("services-screen").locator("[data-service]").count()).resolves.toBe(2);
    await expect(page.getByRole("button", { name: "Volver al expediente" }).count()).resolves.toBe(0);
    // The kind tiles count and filter.
    const tours = page.getByRole("button", { name: /^Tours/ });
    await expect(tours.innerText()).resolves.toContain("1");
    await tours.click();
    await expect(page.locator("[data-service]").count()).resolves.toBe(1);
    await tours.click();
    // A new service for her only visible lead: a flight, ending before it starts, refused.
    await page.getByRole("button", { name: "Nuevo servicio" }).click();
    await expect(page.getByLabel("Cliente", { exact: true }).inputValue()).resolves.toBe(quoted.id);
    await page.getByLabel("Servicio", { exact: true }).selectOption("Vuelo");
    await page.getByLabel("Ruta y número de vuelo").fill("LIM-CUZ LA2041");
    await page.getByLabel("Inicio").fill(addDays(start, 2));
    await page.getByLabel("Fin").fill(addDays(start, 1));
    await page.getByRole("button", { name: "Guardar servicio" }).click();
    await toast(page, "Revisa el cliente, el detalle y las fechas.").waitFor();
    await page.getByLabel("Fin").fill(addDays(start, 2));
    await page.getByRole("button", { name: "Guardar servicio" }).click();
    await expect.poll(async () => (await readSnapshot(page)).servicios.length).toBe(3);
    await expect(page.locator("[data-service]").count()).resolves.toBe(3);

    // Everything is in local storage after a reload.
    await page.reload();
    await page.getByPlaceholder("Tu usuario").fill(SELLER.username);
    await page.getByPlaceholder("Tu contraseña").fill(SELLER.password);
    await page.getByRole("button", { name: "Entrar al CRM" }).click();
    await goToSection(page, "Servicios");
    await expect(page.locator("[data-service]").count()).resolves.toBe(3);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("operations holds the last free seats for one trip; the other trip then sees none free beyond its own", async () => {
    const { context, page, errors } = await openLocalAs(browser(), OPERATIONS, snapshot);
    await openTrip(page, bookedA.id);
    await expect(page.getByRole("tab").allInnerTexts()).resolves.toEqual(["Plan", "Cupos"]);
    await page.getByRole("tab", { name: "Cupos" }).click();
    const card = allotmentCard(page, "tren");
    // Six travellers, six seats left: all of them at once.
    await expect(card.getByLabel("Cantidad de cupos").inputValue()).resolves.toBe("6");
    await card.getByRole("button", { name: "Asignar al viaje" }).click();
    await expect.poll(() => card.innerText()).toContain("0 de 8 libres");
    await expect(card.innerText()).resolves.toContain("Asignados al viaje · 6");
    const stored = await readSnapshot(page);
    expect(stored.allotments[0]).toMatchObject({ holds: [{ id: bookedB.id, units: 2 }, { id: bookedA.id, units: 6 }], rev: 5 });
    expect(stored.leads.find((l) => l.id === bookedA.id).interactions[0]).toMatchObject({ notes: "Cupos · Tren a Ollantaytambo · 6", createdBy: OPERATIONS.name });

    // The other trip on the same dates: nothing left beyond its own two, which it releases.
    await openTrip(page, bookedB.id);
    await page.getByRole("tab", { name: "Cupos" }).click();
    await expect(card.innerText()).resolves.toContain("0 de 8 libres");
    await expect(card.getByLabel("Cantidad de cupos").inputValue()).resolves.toBe("2");
    const release = answerNextDialog(page, true);
    await card.getByRole("button", { name: "Liberar cupos" }).click();
    await release;
    await expect.poll(() => card.innerText()).toContain("2 de 8 libres");
    await card.getByLabel("Cantidad de cupos").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a trip that holds nothing sees a full stock without a quantity field", async () => {
    const full = { ...train, holds: [{ id: bookedB.id, units: 2 }, { id: quoted.id, units: 6 }] };
    const { context, page, errors } = await openLocalAs(browser(), OPERATIONS, { ...snapshot, allotments: [full] });
    await openTrip(page, bookedA.id);
    await page.getByRole("tab", { name: "Cupos" }).click();
    const card = allotmentCard(page, "tren");
    await expect(card.innerText()).resolves.toContain("0 de 8 libres");
    await expect(card.getByLabel("Cantidad de cupos").count()).resolves.toBe(0);
    await expect(card.getByRole("button").count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("finance is offered no booking, allotment or service change, and its tabs follow its role", async () => {
    const { context, page, errors } = await openLocalAs(browser(), FINANCE, snapshot);
    await goToSection(page, "Expedientes");
    // Finance sees only booked trips.
    await expect(page.locator("[data-trip-row]").count()).resolves.toBe(2);
    await page.locator(`[data-trip-row="${bookedA.id}"]`).click();
    await page.getByTestId("trip-file").waitFor();
    // Opened without a tab, finance lands on "Cobros y facturas".
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Cobros y facturas");
    await expect(page.getByRole("tab").allInnerTexts()).resolves.toEqual(["Plan", "Notificaciones", "Cobros y facturas", "Rentabilidad"]);
    await page.getByRole("tab", { name: "Plan" }).click();
    await expect(page.getByRole("button", { name: "Confirmar reserva" }).count()).resolves.toBe(0);
    await page.getByRole("button", { name: "Servicios del viaje" }).click();
    await page.getByTestId("services-screen").waitFor();
    await expect(page.getByRole("button", { name: "Nuevo servicio" }).count()).resolves.toBe(0);
    await expect(page.getByRole("button", { name: "Editar" }).count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("booking screens for the eye and for assistive technology", () => {
  it("the booking card, Cupos and Servicios pass axe in both themes", async () => {
    const { context, page } = await openDemoSales(browser());
    await openTrip(page, "l8");
    await expectAccessibleInBothThemes(page, "plan con tarjeta de reserva");
    await confirmBooking(page);
    await page.getByRole("tab", { name: "Cupos" }).click();
    await page.getByRole("button", { name: "Nuevo cupo" }).click();
    await expectAccessibleInBothThemes(page, "pestaña Cupos");
    await page.getByRole("button", { name: "Cancelar" }).click();
    await page.getByRole("button", { name: "Servicios del viaje" }).click();
    await page.locator("[data-service]").first().getByRole("button", { name: "Editar" }).click();
    await expectAccessibleInBothThemes(page, "servicios con formulario");
    await context.close();
  });

  it.each(SCREENSHOT_VIEWS)("screenshots in %s at %j", async (theme, viewport) => {
    const { context, page, errors } = await openDemoSales(browser(), { viewport });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    const name = `trip-booking-${theme}-${viewport.width}`;
    await openTrip(page, "l8");
    await screenshot(page, `${name}-plan-card`);
    await confirmBooking(page);
    await screenshot(page, `${name}-plan-booked`);
    await page.getByRole("tab", { name: "Cupos" }).click();
    await allotmentCard(page, "c2").getByRole("button", { name: "Asignar al viaje" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Cupos actualizados. ×");
    await page.getByRole("button", { name: "Nuevo cupo" }).click();
    await screenshot(page, `${name}-cupos`);
    await page.getByRole("button", { name: "Cancelar" }).click();
    await page.getByRole("button", { name: "Servicios del viaje" }).click();
    await screenshot(page, `${name}-services-trip`);
    await page.getByRole("button", { name: "Volver al expediente" }).click();
    await goToSection(page, "Servicios");
    await page.locator("[data-service]").first().getByRole("button", { name: "Editar" }).click();
    await screenshot(page, `${name}-services-form`);
    expect(await sectionOverflow(page)).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
