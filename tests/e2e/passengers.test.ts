// Section "Pasajeros" in both editions: the capacity alert of the passenger form, the document
// review toggle, the printed passenger list read back by poppler and qpdf, and the public
// registration page opened from a copied passenger link.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Browser, Dialog, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { addDays, limaDate } from "../../payload/crm/core/dates";
import { salida } from "../../payload/crm/core/app/testing/fixtures";
import { PERU_USER, TEST_NOW, launchBrowser, openPayload, payloadUrl, pinnedClockScript, repoRoot, screenshot, writeDiskStorage, type OpenOptions } from "./browser";
import { answerNextDialog } from "./app-helpers";
import { ADMIN, goToSection, openLocalSales, readSnapshot, storedLead, storedSnapshot, toast } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const today = limaDate(TEST_NOW);
const day = (n: number) => addDays(today, n);

/** The local edition's agency: one small coming departure and one completed one. */
function localAgency() {
  const coming = salida("s-small", { code: "CUS-SMALL", tourId: "t1", departureDate: day(20), returnDate: day(25), status: "Confirmada", capacity: 4, guide: "Rosa Quispe" });
  const done = salida("s-done", { code: "OLD-DONE", tourId: "t1", departureDate: day(3), returnDate: day(5), status: "Completada" });
  const pax = (id: string, name: string, salidaId: string, fields: Record<string, unknown> = {}) => ({ id, name, salidaId, nationality: "Peruana", language: "Español", createdAt: TEST_NOW, ...fields });
  return storedSnapshot([storedLead({ name: "Carolina Local", stage: "reserva_confirmada", salidaId: "s-small" })], {
    salidas: [coming, done],
    custom_fields: [
      { id: "cf-talla", label: "Talla de polo", type: "text", module: "pasajeros", required: false, createdAt: TEST_NOW },
      { id: "cf-budget", label: "Presupuesto", type: "number", module: "ventas", required: false, createdAt: TEST_NOW },
    ],
    passengers: [
      // An older copy stored her diets as one text.
      pax("p1", "Ana Sin Fecha", "s-small", { dietaryRestrictions: "celiaco, vegano" }),
      pax("p2", "Bruno Vigente", "s-done", { passportExpiry: day(4000) }),
      pax("p3", "Celia Completada", "s-done"),
      pax("p4", "Dario Vence", "", { passportExpiry: day(1) }),
    ],
  });
}

interface Edition {
  name: string;
  file: string;
  open(options?: OpenOptions): Promise<{ page: Page; close: () => Promise<void> }>;
  /** The departure the form and the manifest use, and the passengers the review toggle must show. */
  departure: (page: Page) => Promise<{ id: string; code: string; label: RegExp }>;
}

async function onPassengers(page: Page) {
  await goToSection(page, "Pasajeros");
  await page.getByTestId("passengers-screen").waitFor();
}

const editions: Edition[] = [
  {
    name: "demo",
    file: "Ver-demo.html",
    async open(options = {}) {
      const { context, page } = await openPayload(browser, "Ver-demo.html", options);
      await onPassengers(page);
      return { page, close: () => context.close() };
    },
    async departure(page) {
      const s0 = (await readSnapshot(page)).salidas.find((s) => s.id === "s0");
      return { id: s0.id, code: s0.code, label: new RegExp("^" + s0.code + " - ") };
    },
  },
  {
    name: "local",
    file: "CRM-local.html",
    async open(options = {}) {
      const { context, page } = await openLocalSales(browser, ADMIN, localAgency(), options);
      await onPassengers(page);
      return { page, close: () => context.close() };
    },
    async departure() {
      return { id: "s-small", code: "CUS-SMALL", label: /^CUS-SMALL - Valle Sagrado$/ };
    },
  },
];

/** Opens the form, fills a passenger and presses "Agregar pasajero"; resolves to the alert shown, if any. */
async function addPassenger(page: Page, name: string, fields: { departure?: string; expiry?: string; diet?: string } = {}): Promise<string | null> {
  await page.getByRole("button", { name: "Agregar Pasajero" }).click();
  const form = page.getByRole("dialog", { name: "Nuevo Pasajero" });
  await form.getByLabel("Nombre completo *").fill(name);
  if (fields.expiry) await form.getByLabel("Vencimiento pasaporte").fill(fields.expiry);
  if (fields.diet) await form.getByLabel("Restricciones dietarias (separadas por coma)").fill(fields.diet);
  if (fields.departure) await form.getByLabel("Salida").selectOption(fields.departure);
  let alert: string | null = null;
  const answer = (d: Dialog) => {
    alert = d.message();
    void d.accept();
  };
  page.on("dialog", answer);
  await form.getByRole("button", { name: "Agregar pasajero" }).click();
  // Either the dialog closes (saved) or the alert came and the dialog stays.
  await expect.poll(async () => alert !== null || (await form.count()) === 0).toBe(true);
  page.off("dialog", answer);
  return alert;
}

const rowNames = (page: Page) => page.locator("[data-passenger-row] h2").allInnerTexts();

describe.each(editions)("passengers ($name edition)", (edition) => {
  it("adds passengers to a departure until the capacity alert; an edit on the full departure still saves", async () => {
    const { page, close } = await edition.open();
    const departure = await edition.departure(page);
    const onDeparture = async (): Promise<{ name: string; salidaId?: string; passportNumber?: string; dietaryRestrictions?: string[] }[]> =>
      (await readSnapshot(page)).passengers.filter((p: { salidaId?: string }) => p.salidaId === departure.id);
    const capacity = (await readSnapshot(page)).salidas.find((s) => s.id === departure.id).capacity;
    const before = (await onDeparture()).length;
    expect(before).toBeLessThan(capacity);

    for (let i = before; i < capacity; i++) expect(await addPassenger(page, `Viajero ${i + 1}`, { departure: departure.id, diet: "Vegetariano, sin gluten" })).toBeNull();
    expect(await onDeparture()).toHaveLength(capacity);
    expect((await onDeparture()).at(-1)!.dietaryRestrictions).toEqual(["Vegetariano", "sin gluten"]);

    const refused = await addPassenger(page, "Uno Más", { departure: departure.id });
    expect(refused).toBe(`Capacidad máxima alcanzada (${capacity}). No se pueden agregar más pasajeros a esta salida.`);
    await page.getByRole("dialog", { name: "Nuevo Pasajero" }).getByRole("button", { name: "Cancelar" }).click();
    expect(await onDeparture()).toHaveLength(capacity);
    expect(await rowNames(page)).not.toContain("Uno Más");

    // Editing one of them keeps it on its departure.
    await page.getByRole("button", { name: `Editar Viajero ${capacity}` }).click();
    const form = page.getByRole("dialog", { name: "Editar Pasajero" });
    await expect(form.getByLabel("Restricciones dietarias (separadas por coma)").inputValue()).resolves.toBe("Vegetariano, sin gluten");
    await form.getByLabel("Nº Pasaporte").fill("PX-778899");
    const alerts: string[] = [];
    const record = (d: Dialog) => {
      alerts.push(d.message());
      void d.accept();
    };
    page.on("dialog", record);
    await form.getByRole("button", { name: "Guardar cambios" }).click();
    await form.waitFor({ state: "detached" });
    page.off("dialog", record);
    expect(alerts).toEqual([]);
    await expect.poll(async () => (await onDeparture()).find((p) => p.name === `Viajero ${capacity}`)?.passportNumber).toBe("PX-778899");
    expect(await onDeparture()).toHaveLength(capacity);

    // "Eliminar" asks first; a no keeps the passenger, a yes removes it.
    const remove = page.getByRole("button", { name: "Eliminar Viajero " + capacity });
    const asked = answerNextDialog(page, false);
    await remove.click();
    expect(await asked).toBe("¿Eliminar pasajero?");
    expect(await onDeparture()).toHaveLength(capacity);
    const again = answerNextDialog(page, true);
    await remove.click();
    await again;
    await expect.poll(async () => (await onDeparture()).map((p) => p.name)).not.toContain("Viajero " + capacity);
    expect(await rowNames(page)).not.toContain("Viajero " + capacity);
    await close();
  });

  it('"Revisar documentos" shows exactly the warned passengers', async () => {
    const { page, close } = await edition.open();
    const departure = await edition.departure(page);
    await addPassenger(page, "Pasaporte Vigente", { departure: departure.id, expiry: day(4000) });
    await addPassenger(page, "Sin Vencimiento", { departure: departure.id });
    await addPassenger(page, "Vence En Viaje", { departure: departure.id, expiry: day(1) });
    const demoPassenger = edition.name === "demo" ? (await readSnapshot(page)).passengers.find((p: { id: string }) => p.id === "demo-p").name : null;
    // Local: Ana has no expiry on a coming departure; Bruno and Celia travel on a completed one
    // and Dario on none. Demo: its sample passenger's passport runs out during its trip.
    const warned = (edition.name === "demo" ? [demoPassenger, "Sin Vencimiento", "Vence En Viaje"] : ["Ana Sin Fecha", "Sin Vencimiento", "Vence En Viaje"]).sort();

    const all = await rowNames(page);
    expect(all.length).toBeGreaterThan(warned.length);
    await expect(page.getByText("Revisa las fechas faltantes y los documentos que vencen hasta 180 días después del regreso.", { exact: false }).count()).resolves.toBe(1);
    const toggle = page.getByRole("button", { name: `Revisar documentos (${warned.length})` });
    await toggle.click();
    await expect(toggle.getAttribute("aria-pressed")).resolves.toBe("true");
    expect((await rowNames(page)).sort()).toEqual(warned);
    await expect(page.getByTestId("passengers-count").innerText()).resolves.toBe(`${warned.length} pasajeros registrados`);
    const rowOf = (name: string) => page.locator("[data-passenger-row]").filter({ has: page.getByRole("heading", { name, exact: true }) });
    await expect(rowOf("Sin Vencimiento").getByTestId("passenger-document").innerText()).resolves.toBe("Falta vencimiento · sin pasaporte");
    await expect(rowOf("Vence En Viaje").getByTestId("passenger-document").innerText()).resolves.toBe(`Vence antes de terminar el viaje · sin pasaporte vence ${day(1)}`);

    // "Limpiar filtros" of the filter bar clears the toggles too.
    await page.getByRole("button", { name: "Limpiar filtros" }).click();
    expect(await rowNames(page)).toEqual(all);
    await close();
  });

  it("prints the passenger list of the chosen departure", async () => {
    const { page, close } = await edition.open();
    const departure = await edition.departure(page);
    await addPassenger(page, "María José Ñahui Quispe de la Torre Larga", { departure: departure.id, diet: "Sin lactosa" });
    await page.getByLabel("Salida", { exact: true }).selectOption(departure.id);
    const onIt = await rowNames(page);
    const downloading = page.waitForEvent("download");
    await page.getByRole("button", { name: "PDF lista pax" }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe(`pax-${departure.code}.pdf`);
    await expect.poll(() => toast(page, "PDF de pasajeros descargado").count()).toBe(1);
    const dir = resolve(repoRoot, "build/e2e-pdfs");
    mkdirSync(dir, { recursive: true });
    const file = resolve(dir, `${edition.name}-${download.suggestedFilename()}`);
    await download.saveAs(file);

    expect(execFileSync("pdfinfo", [file], { encoding: "utf8" })).toMatch(/Page size:\s+595\.28 x 841\.89 pts \(A4\)/);
    expect(execFileSync("qpdf", ["--check", file], { encoding: "utf8" })).toContain("No syntax or stream encoding errors found");
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    expect(text).toContain("Valdoranta CRM");
    expect(text).toContain(`Lista de pasajeros — ${departure.code}`);
    expect(text).toContain(`Capacidad: ${onIt.length}/`);
    // Names in list order, the long one cut to 28 characters.
    const printed = onIt.map((n) => [...n].slice(0, 28).join(""));
    const at = printed.map((n) => text.indexOf(n + " "));
    expect(at.every((i) => i > 0)).toBe(true);
    expect([...at].sort((a, b) => a - b)).toEqual(at);
    expect(text).toContain("María José Ñahui Quispe de l ");
    expect(text).toMatch(/Sin lactosa/);
    await close();
  });

  it('the registration page from a copied passenger link ends on "Link no válido"', async () => {
    const { page, close } = await edition.open();
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const stored = edition.name === "local" ? "https://sync.agencia.example/api/crm-sync.php" : "";
    if (stored) await page.evaluate((url) => localStorage.setItem("valdoranta-cloud", JSON.stringify({ enabled: false, customUrl: url })), stored);
    await goToSection(page, "Ventas");
    await page.getByTestId("view-switch").click();
    const booked = edition.name === "demo" ? "Carolina Ejemplo" : "Carolina Local";
    await page.locator("[data-lead-row]").filter({ hasText: booked }).getByRole("button", { name: "Link pasajero" }).click();
    await expect.poll(() => toast(page, "Link pasajero copiado").count()).toBe(1);
    const link = await page.evaluate(() => navigator.clipboard.readText());
    const lead = (await readSnapshot(page)).leads.find((l) => l.name === booked);
    // Without a hosting origin (a page opened from disk, no sync address) the link cannot be used
    // outside; with a stored sync address it points at that host.
    const pageOrigin = await page.evaluate(() => location.origin);
    expect(link).toBe((stored ? "https://sync.agencia.example" : pageOrigin) + "/#pasajero/" + lead.salidaId);

    const visitor = await page.context().newPage();
    const refused: string[] = [];
    await visitor.exposeFunction("reportRefused", (uri: string) => refused.push(uri));
    await visitor.addInitScript(() => document.addEventListener("securitypolicyviolation", (e) => (window as unknown as { reportRefused(u: string): void }).reportRefused(e.blockedURI)));
    await visitor.goto(payloadUrl(edition.file, "#pasajero/" + lead.salidaId));
    const card = visitor.getByTestId("registration-invalid");
    await card.waitFor();
    await expect(card.innerText()).resolves.toContain("Link no válido\n");
    await expect(card.innerText()).resolves.toContain("Esta salida no existe o el link expiró. Contacta a tu agencia de viajes.");
    await expect(visitor.title()).resolves.toBe("Registro de Pasajero · Agencia de Viajes");
    await expect(visitor.locator("form").count()).resolves.toBe(0);
    await screenshot(visitor, `passenger-registration-invalid-${edition.name}`);
    // The page did ask the endpoint, and the page's policy refused the request.
    if (stored) expect(refused).toContain(`${stored}?action=get_public_salida&salida_id=${lead.salidaId}`);
    await close();
  });
});

describe("passengers (local edition)", () => {
  it("shows a stored diet text as entries and keeps the form's custom fields of passengers", async () => {
    const { page, close } = await editions[1].open();
    const ana = page.locator("[data-passenger-row]").filter({ has: page.getByRole("heading", { name: "Ana Sin Fecha", exact: true }) });
    await expect(ana.innerText()).resolves.toContain("celiaco, vegano");
    await page.getByRole("button", { name: "Con restricciones dietarias" }).click();
    expect(await rowNames(page)).toEqual(["Ana Sin Fecha"]);

    await ana.getByRole("button", { name: "Editar Ana Sin Fecha" }).click();
    const form = page.getByRole("dialog", { name: "Editar Pasajero" });
    await expect(form.getByLabel("Restricciones dietarias (separadas por coma)").inputValue()).resolves.toBe("celiaco, vegano");
    await expect(form.getByLabel("Presupuesto").count()).resolves.toBe(0);
    await form.getByLabel("Talla de polo").fill("M");
    await form.getByRole("button", { name: "Guardar cambios" }).click();
    await form.waitFor({ state: "detached" });
    await expect
      .poll(async () => (await readSnapshot(page)).passengers.find((p: { id: string }) => p.id === "p1"))
      .toMatchObject({ custom_data: { "cf-talla": "M" }, dietaryRestrictions: ["celiaco", "vegano"], salidaId: "s-small" });
    await close();
  });
});

describe("passengers from the departures section (demo edition)", () => {
  it('"+ Agregar pasajero" opens the form on that departure and "PDF lista pax" prints its list', async () => {
    const { page, close } = await editions[0].open();
    const { id, code } = await editions[0].departure(page);
    await goToSection(page, "Salidas");
    const card = page.locator(`[data-departure-card="${id}"]`);
    await card.getByRole("button", { name: "+ Agregar pasajero" }).click();
    const form = page.getByRole("dialog", { name: "Nuevo Pasajero" });
    await expect(form.getByLabel("Salida").inputValue()).resolves.toBe(id);
    await form.getByLabel("Nombre completo *").fill("Teresa Desde Salidas");
    await form.getByRole("button", { name: "Agregar pasajero" }).click();
    await form.waitFor({ state: "detached" });
    await expect.poll(() => card.innerText()).toContain("Teresa Desde Salidas");

    const downloading = page.waitForEvent("download");
    await page.locator(`[data-widget-departure="${id}"]`).getByRole("button", { name: "PDF lista pax" }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe(`pax-${code}.pdf`);
    await expect.poll(() => toast(page, "PDF de pasajeros descargado").count()).toBe(1);
    const file = resolve(repoRoot, "build/e2e-pdfs", `widget-${download.suggestedFilename()}`);
    mkdirSync(resolve(repoRoot, "build/e2e-pdfs"), { recursive: true });
    await download.saveAs(file);
    expect(execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" })).toMatch(/Teresa Desde Salidas/);
    await close();
  });
});

describe("passenger screens for the eye (build/screenshots/)", () => {
  it.each([
    ["light", { width: 1440, height: 900 }],
    ["dark", { width: 1440, height: 900 }],
    ["390", { width: 390, height: 844 }],
  ] as const)("the list and the form, %s", async (name, viewport) => {
    // Opened wide, then narrowed: the sign-in steps run on the desktop layout.
    const { page, close } = await editions[1].open();
    await page.setViewportSize(viewport);
    if (name === "dark") await page.getByTitle("Cambiar apariencia").click();
    await addPassenger(page, "Lucía Fernández", { departure: "s-small", expiry: day(60), diet: "Vegana, alergia a frutos secos" });
    // The welcome toast would cover the top of the pictures.
    for (const close of await page.locator("[data-sonner-toast] [data-close-button]").all()) await close.click();
    await expect.poll(() => page.locator("[data-sonner-toast]").count()).toBe(0);
    await screenshot(page, `passengers-list-${name}`);
    await page.getByRole("button", { name: "Editar Lucía Fernández" }).click();
    await page.getByRole("dialog", { name: "Editar Pasajero" }).waitFor();
    await screenshot(page, `passengers-form-${name}`);
    await close();
  });
});

describe("the registration page with an endpoint that answers (pictures; the editions' policy set aside)", () => {
  it("shows the form, sends it and thanks the traveller", async () => {
    const context = await browser.newContext({ bypassCSP: true, viewport: { width: 390, height: 844 }, ...PERU_USER });
    await context.addInitScript({ content: pinnedClockScript(Date.parse(TEST_NOW)) });
    const page = await context.newPage();
    await writeDiskStorage(page, { "valdoranta-cloud": JSON.stringify({ enabled: false, customUrl: "https://sync.agencia.example/api/crm-sync.php" }) });
    const posted: unknown[] = [];
    await context.route("https://sync.agencia.example/**", async (route) => {
      const url = new URL(route.request().url());
      const headers = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Content-Type" };
      if (route.request().method() === "OPTIONS") return route.fulfill({ status: 204, headers });
      if (url.searchParams.get("action") === "get_public_salida") {
        return route.fulfill({ status: 200, headers, contentType: "application/json", body: JSON.stringify({ salida: { code: "CUS-0412", tour_name: "Cusco Clásico", departureDate: "2030-04-12" } }) });
      }
      posted.push(route.request().postDataJSON());
      return route.fulfill({ status: 200, headers, contentType: "application/json", body: "{}" });
    });
    await page.goto(payloadUrl("CRM-local.html", "#pasajero/s-42"));
    await page.getByRole("heading", { name: "Completa tus datos de pasajero" }).waitFor();
    await screenshot(page, "passenger-registration-form-390");
    await page.getByLabel("Nombre completo (como en el pasaporte) *").fill("Ana Ríos");
    await page.getByLabel("Teléfono de emergencia").pressSequentially("+51 (999) 888-777");
    await expect(page.getByLabel("Teléfono de emergencia").inputValue()).resolves.toBe("51 999 888-777");
    await page.getByRole("button", { name: "Enviar mis datos" }).click();
    await page.getByRole("heading", { name: "¡Datos registrados!" }).waitFor();
    expect(posted).toEqual([expect.objectContaining({ salida_id: "s-42", passenger: expect.objectContaining({ name: "Ana Ríos", emergencyPhone: "+51 51999888777" }) })]);
    await screenshot(page, "passenger-registration-done-390");
    await page.setViewportSize({ width: 1280, height: 900 });
    // A new load: a hash change alone does not switch the page's view.
    await page.goto(payloadUrl("CRM-local.html", "#pasajero/s-43"));
    await page.reload();
    await page.getByRole("heading", { name: "Completa tus datos de pasajero" }).waitFor();
    await screenshot(page, "passenger-registration-form-wide");
    await context.close();
  });
});
