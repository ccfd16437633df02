// Quote documents in both editions: the PDFs downloaded from the "Plan" tab and read back by
// poppler and qpdf, the PDF writer loaded only when a PDF button is reached, the sharing panel
// with and without the device's share menu, the client view and the "Portal" tab's traveller
// view; screenshots of the traveller view and the sharing panel.
import { describe, expect, it } from "vitest";
import type { Download, Page } from "playwright-core";
import { addDays, formatDate, limaDate } from "../../payload/crm/core/dates";
import { expectInOrder, readPdf, textLines, writePdf } from "../../payload/crm/quotes/testing/pdfReader";
import { sectionOverflow } from "./app-helpers";
import { PERU_USER, TEST_NOW, chromiumPath, screenshot } from "./browser";
import { SELLER, goToSection, openDemoSales, openLocalSales, storedLead, storedSnapshot } from "./sales-helpers";
import { readFileSync } from "node:fs";
import { afterAll, beforeAll } from "vitest";
import { chromium, type Browser } from "playwright-core";

/**
 * The shared launcher sets LANG to es_PE.UTF-8; where that locale is not generated, Chromium's
 * character set falls back to ASCII and it saves "Cotización-….pdf" as "download". Files are
 * named by the page: here the browser keeps the Spanish language with a UTF-8 character set.
 */
let shared: Browser | undefined;
beforeAll(async () => {
  shared = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    env: { ...process.env, LANGUAGE: PERU_USER.locale, LANG: "C.UTF-8" },
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
});
afterAll(async () => {
  await shared?.close();
});
const browser = () => shared!;
const TODAY = limaDate(Date.parse(TEST_NOW));

async function openTripFile(page: Page, leadId: string): Promise<void> {
  await goToSection(page, "Expedientes");
  await page.getByTestId("trip-file-list").waitFor();
  await page.locator(`[data-trip-row="${leadId}"]`).click();
  await page.getByTestId("trip-file").waitFor();
}

/** Presses the button and reads the downloaded PDF back. */
async function downloadPdf(page: Page, press: () => Promise<void>) {
  const download: Promise<Download> = page.waitForEvent("download");
  await press();
  const file = await download;
  const bytes = readFileSync((await file.path())!);
  const name = file.suggestedFilename();
  return { name, pdf: readPdf(writePdf(bytes, `e2e-${name}`)) };
}

function pdfLoaded(page: Page): Promise<boolean> {
  return page.evaluate(() => performance.getEntriesByName("valdoranta:loaded:pdf").length > 0);
}

const A4: [number, number] = [595.28, 841.89];
const SHAPE_OK = "No syntax or stream encoding errors found";

describe("the plan's PDFs in the demo edition", () => {
  it("the quote of the sample version downloads as a one-page A4 with its lines and total; the writer loads only once a PDF button is reached", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    // Started and on the sales board: the writer is not there yet.
    expect(await pdfLoaded(page)).toBe(false);
    await openTripFile(page, "l8");
    const button = page.getByRole("button", { name: "Cotización PDF" });
    await button.hover();
    await expect.poll(() => pdfLoaded(page)).toBe(true);

    const { name, pdf } = await downloadPdf(page, () => button.click());
    expect(name).toBe("Cotización-V-L8-v1.pdf");
    expect(pdf.pages).toBe(1);
    expect(pdf.size[0]).toBeCloseTo(A4[0], 1);
    expect(pdf.size[1]).toBeCloseTo(A4[1], 1);
    expect(pdf.check).toContain(SHAPE_OK);
    // The sample version: 2 travellers in soles, a hotel from day 1 to 3 for the group, a tour per person on day 2.
    const start = addDays(TODAY, 20);
    expectInOrder(pdf.pageTexts[0], [
      "COTIZACIÓN",
      "Valdoranta V-L8 / v1",
      "Cusco y Valle Sagrado",
      "Para Gabriel Borrador · 2 viajeros",
      `${formatDate(start)} al ${formatDate(addDays(start, 2))} / Vigencia hasta el`,
      `DÍA 1 / ${formatDate(start)} al ${formatDate(addDays(start, 2))} · 14:00 / Hotel S/ 360.00`,
      "Dos noches en Cusco",
      "1 grupo x S/ 360.00",
      `DÍA 2 / ${formatDate(addDays(start, 1))} · 07:30 / Tour S/ 360.00`,
      "Pisac y Ollantaytambo",
      "2 x S/ 180.00",
      "Total del grupo S/ 830.00",
      "Incluye",
      "No incluye",
      "Condiciones",
      "Sujeto a disponibilidad. No acredita pago ni reserva. Pág. 1",
    ]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("the client view hides the action rows and the sharing panel and heads the plan with the agency", async () => {
    const { context, page } = await openDemoSales(browser());
    await openTripFile(page, "l8");
    await page.getByRole("button", { name: "Vista del cliente" }).click();
    await expect(page.locator("h1").innerText()).resolves.toBe("Valdoranta · Gabriel Borrador");
    await expect(page.getByRole("button", { name: "Cotización PDF" }).count()).resolves.toBe(0);
    await expect(page.getByRole("button", { name: "Compartir PDF" }).count()).resolves.toBe(0);
    await expect(page.getByTestId("quote-preview").innerText()).resolves.toContain("Cusco y Valle Sagrado");
    await page.getByRole("button", { name: "Volver al expediente" }).click();
    await page.getByRole("button", { name: "Compartir PDF" }).waitFor();
    await context.close();
  });

  it("the sharing panel prepares the itinerary; without a share menu for files it offers the download, with one it hands the file over", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    await openTripFile(page, "l8");
    await page.getByRole("button", { name: "Compartir PDF" }).click();
    const panel = page.getByTestId("share-pdf");
    await expect(panel.innerText()).resolves.toContain("Compartir con Gabriel Borrador");
    await expect(panel.innerText()).resolves.toContain("Cusco y Valle Sagrado · Versión 1. Elige un archivo y revisa el destinatario antes de enviar.");

    // This browser's share menu takes no files.
    await page.evaluate(() => {
      Object.defineProperty(navigator, "canShare", { configurable: true, value: undefined });
    });
    await panel.getByRole("button", { name: "Itinerario sin precios" }).click();
    await expect.poll(() => page.getByTestId("share-pdf-status").innerText()).toBe("Descarga el PDF y adjúntalo en la aplicación que prefieras.");
    await expect(page.getByTestId("share-pdf-file").innerText()).resolves.toBe("Itinerario-V-L8-v1.pdf");
    await expect(panel.getByRole("button", { name: "Elegir aplicación" }).count()).resolves.toBe(0);
    const { name, pdf } = await downloadPdf(page, () => panel.getByRole("button", { name: "Descargar" }).click());
    expect(name).toBe("Itinerario-V-L8-v1.pdf");
    expect(pdf.check).toContain(SHAPE_OK);
    expectInOrder(pdf.pageTexts[0], ["ITINERARIO", "Itinerario propuesto · sujeto a confirmación", "Dos noches en Cusco"]);
    expect(pdf.pageTexts[0]).not.toContain("S/");

    // A device whose share menu takes PDF files.
    await page.evaluate(() => {
      const shared: { name: string; type: string; size: number }[] = [];
      (globalThis as { sharedFiles?: unknown }).sharedFiles = shared;
      Object.defineProperty(navigator, "canShare", { configurable: true, value: (data: { files?: File[] }) => !!data.files?.every((f) => f.type === "application/pdf") });
      Object.defineProperty(navigator, "share", {
        configurable: true,
        value: async (data: { files: File[] }) => {
          for (const f of data.files) shared.push({ name: f.name, type: f.type, size: f.size });
        },
      });
    });
    await panel.getByRole("button", { name: "Cotización con precios" }).click();
    await expect.poll(() => page.getByTestId("share-pdf-file").innerText()).toBe("Cotización-V-L8-v1.pdf");
    await panel.getByRole("button", { name: "Elegir aplicación" }).click();
    await expect.poll(() => page.getByTestId("share-pdf-status").innerText()).toBe("Verifica el envío en la aplicación que elegiste. La entrega sigue sin marcar.");
    const shared = (await page.evaluate(() => (globalThis as { sharedFiles?: unknown }).sharedFiles)) as { name: string; type: string; size: number }[];
    expect(shared).toHaveLength(1);
    expect(shared[0]).toMatchObject({ name: "Cotización-V-L8-v1.pdf", type: "application/pdf" });
    expect(shared[0].size).toBeGreaterThan(2000);

    // The user closes the menu without choosing.
    await page.evaluate(() => {
      Object.defineProperty(navigator, "share", { configurable: true, value: async () => Promise.reject(new DOMException("cancelado", "AbortError")) });
    });
    await panel.getByRole("button", { name: "Elegir aplicación" }).click();
    await expect.poll(() => page.getByTestId("share-pdf-status").innerText()).toBe("Se canceló la selección.");

    await panel.getByRole("button", { name: "Cerrar archivos" }).click();
    await expect(page.getByTestId("share-pdf").count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a booked lead without a version downloads its itinerary as v0; the Portal tab shows the traveller's view", async () => {
    const { context, page, errors } = await openDemoSales(browser());
    // Carolina Ejemplo: booked, no saved version, a departure and services in the sample data.
    await openTripFile(page, "l0");
    await expect(page.getByRole("button", { name: "Cotización PDF" }).count()).resolves.toBe(0);
    const { name, pdf } = await downloadPdf(page, () => page.getByRole("button", { name: "Itinerario PDF" }).click());
    expect(name).toBe("Itinerario-V-L0-v0.pdf");
    expect(textLines(pdf.pageTexts[0]).slice(0, 2)).toEqual(["ITINERARIO", "Valdoranta V-L0"]);
    expect(pdf.pageTexts[0]).not.toContain("Itinerario propuesto");

    await page.getByRole("tab", { name: "Portal" }).click();
    const portal = page.getByTestId("portal-tab");
    const text = (await portal.textContent()) ?? "";
    for (const part of ["Portal del viajero", "Vista previa local", "Así verá el viajero su reserva. El enlace privado se genera desde el CRM web.", "V-L0", "Hola, Carolina", "Total del viaje", "Abonos", "Saldo", "Estado de los servicios", "Si necesitas hacer cambios, contacta a tu asesor. Este resumen es informativo."]) {
      expect(text).toContain(part);
    }
    // No saved version: no itinerary block in the traveller's view.
    await expect(portal.getByText("Tu itinerario").count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("the plan's PDFs in the local edition", () => {
  const version = {
    title: "Arequipa y Colca",
    start: addDays(TODAY, 30),
    valid: addDays(TODAY, 5),
    people: 3,
    currency: "USD",
    items: [
      { kind: "Tour", time: "", title: "Cañón del Colca 🦅", detail: "Mirador Cruz del Cóndor", day: 2, until: 3, price: 15_000, perPerson: true },
      { kind: "Vuelo", time: "06:00", title: "Lima – Arequipa", detail: "", day: 1, until: 1, price: 0, perPerson: false },
    ],
    includes: "Guía",
    excludes: "",
    terms: "",
  };
  const lead = storedLead({ id: "0a1b2c3d-1111-4222-8333-444455556666", name: "Lucía Ñahui", stage: "nuevo", assignedTo: SELLER.name, trip: { quotes: [version], notices: [] } });

  it("a seller downloads the quote and the itinerary of the stored version", async () => {
    const { context, page, errors } = await openLocalSales(browser(), SELLER, storedSnapshot([lead]));
    await openTripFile(page, lead.id);
    const quote = await downloadPdf(page, () => page.getByRole("button", { name: "Cotización PDF" }).click());
    expect(quote.name).toBe("Cotización-V-0A1B2C3D-v1.pdf");
    expect(quote.pdf.pages).toBe(1);
    expect(quote.pdf.check).toContain(SHAPE_OK);
    const start = version.start;
    expectInOrder(quote.pdf.pageTexts[0], [
      "Para Lucía Ñahui · 3 viajeros",
      `${formatDate(start)} al ${formatDate(addDays(start, 2))} / Vigencia hasta el ${formatDate(version.valid)}`,
      `DÍA 1 / ${formatDate(start)} · 06:00 / Vuelo Incluido`,
      "Lima – Arequipa",
      `DÍA 2 / ${formatDate(addDays(start, 1))} al ${formatDate(addDays(start, 2))} / Tour US$ 450.00`,
      "Cañón del Colca",
      "3 x US$ 150.00",
      "Total del grupo US$ 450.00",
    ]);
    expect(quote.pdf.pageTexts[0]).not.toMatch(/🦅|\uFFFD/u);

    const itinerary = await downloadPdf(page, () => page.getByRole("button", { name: "Itinerario PDF" }).click());
    expect(itinerary.name).toBe("Itinerario-V-0A1B2C3D-v1.pdf");
    expectInOrder(itinerary.pdf.pageTexts[0], ["ITINERARIO", `Preparado el ${formatDate(TODAY)}`, "Itinerario propuesto · sujeto a confirmación", "Mirador Cruz del Cóndor"]);
    expect(errors).toEqual([]);
    await context.close();
  });
});

/** A booked trip with its version, departure, services and one payment, as the local edition stores it. */
function bookedTrip() {
  const start = addDays(TODAY, 40);
  const plan = {
    title: "Cusco, Valle Sagrado y Machu Picchu",
    start,
    valid: addDays(TODAY, 3),
    people: 2,
    currency: "USD",
    items: [
      { kind: "Vuelo", time: "06:10", title: "Lima – Cusco", detail: "Equipaje de mano y una maleta de 23 kg por persona.", day: 1, until: 1, price: 18_000, perPerson: true },
      { kind: "Hotel", time: "14:00", title: "Hotel en San Blas", detail: "Habitación doble con desayuno.", day: 1, until: 3, price: 42_000, perPerson: false },
      { kind: "Tour", time: "07:30", title: "Pisac y Ollantaytambo", detail: "Recojo en el hotel, almuerzo buffet en Urubamba.", day: 2, until: 2, price: 9_500, perPerson: true },
      { kind: "Paquete", time: "05:40", title: "Machu Picchu en tren", detail: "Tren ida y vuelta, bus de subida y guía.", day: 3, until: 3, price: 32_000, perPerson: true },
    ],
    includes: "Vuelos, hotel, traslados y guía.",
    excludes: "Comidas no indicadas y propinas.",
    terms: "Cambios sin costo hasta 15 días antes del viaje.",
  };
  const id = "7c1e2d3f-2222-4333-8444-555566667777";
  const total = 2 * 18_000 + 42_000 + 2 * 9_500 + 2 * 32_000;
  const trip = storedLead({ id, name: "Valeria Condori Huamán", stage: "reserva_confirmada", assignedTo: SELLER.name, travelDate: start, numPassengers: 2, value: total / 100, currency: "USD", salidaId: "s-doc", trip: { quotes: [plan], notices: [] } });
  const service = (n: number, tipo: string, detalle: string, estado: string) => ({ id: `sv${n}`, leadId: id, tipo, detalle, inicio: addDays(start, n - 1), fin: addDays(start, n - 1), proveedor: "", codigo: "", estado, notas: "" });
  return storedSnapshot([trip], {
    salidas: [{ id: "s-doc", code: "CUS-DOC", tourId: "", departureDate: start, returnDate: addDays(start, 2), type: "Reserva privada", status: "Confirmada", capacity: 12, createdAt: TEST_NOW }],
    servicios: [service(1, "Vuelo", "Lima – Cusco LA2021", "Confirmado"), service(1, "Hotel", "Hotel en San Blas · doble", "Solicitado"), service(3, "Paquete", "Tren a Machu Picchu", "Por solicitar")],
    pagos: [{ id: "pg1", date: TODAY, type: "Pago Cliente - Adelanto", concept: "Adelanto", amount: 500, currency: "USD", exchange_rate: 3.75, amount_usd: 500, amount_pen: 1875, method: "Transferencia", status: "Pagado", leadId: id, createdAt: TEST_NOW }],
  });
}

describe("the Portal tab in the local edition", () => {
  it("fills the traveller's view from the booked trip and downloads its itinerary", async () => {
    const { context, page, errors } = await openLocalSales(browser(), SELLER, bookedTrip());
    await openTripFile(page, "7c1e2d3f-2222-4333-8444-555566667777");
    await page.getByRole("tab", { name: "Portal" }).click();
    const view = page.getByTestId("traveller-view");
    const start = addDays(TODAY, 40);
    const text = (await view.innerText()).replace(/\s+/g, " ");
    for (const part of [
      "VALDORANTA V-7C1E2D3F",
      "Hola, Valeria",
      "Cusco, Valle Sagrado y Machu Picchu",
      `${formatDate(start)} al ${formatDate(addDays(start, 2))} · 2 viajeros`,
      "TOTAL DEL VIAJE US$ 1,610.00 ABONOS US$ 500.00 SALDO US$ 1,110.00",
      "Tu itinerario",
      `Día 1 · ${formatDate(start)} · 06:10 Lima – Cusco`,
      `Día 1 · ${formatDate(start)} al ${formatDate(addDays(start, 2))} · 14:00 Hotel en San Blas`,
      "Incluye Vuelos, hotel, traslados y guía.",
      "No incluye Comidas no indicadas y propinas.",
      `Lima – Cusco LA2021 ${formatDate(start)} Confirmado`,
      `Hotel en San Blas · doble ${formatDate(start)} Por confirmar`,
      `Tren a Machu Picchu ${formatDate(addDays(start, 2))} Por confirmar`,
    ]) {
      expect(text).toContain(part);
    }
    expect(text).not.toContain("Condiciones");
    const { name, pdf } = await downloadPdf(page, () => view.getByRole("button", { name: "Itinerario PDF" }).click());
    expect(name).toBe("Itinerario-V-7C1E2D3F-v1.pdf");
    expect(pdf.check).toContain(SHAPE_OK);
    expectInOrder(pdf.pageTexts[0], ["ITINERARIO", "Valdoranta V-7C1E2D3F / v1", "Para Valeria · 2 viajeros", "Lima – Cusco", "Machu Picchu en tren"]);
    expect(pdf.pageTexts[0]).not.toContain("Itinerario propuesto");
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("screens for the eye", () => {
  it.each([
    ["light", { width: 1280, height: 1600 }],
    ["dark", { width: 1280, height: 1600 }],
    ["light", { width: 390, height: 2600 }],
    ["dark", { width: 390, height: 2600 }],
  ] as const)("traveller view and sharing panel in %s at %j", async (theme, viewport) => {
    // Signed in on a wide window, then narrowed: the sign-in steps are not what is pictured.
    const { context, page, errors } = await openLocalSales(browser(), SELLER, bookedTrip());
    await page.setViewportSize(viewport);
    const name = `documents-${theme}-${viewport.width}`;
    await openTripFile(page, "7c1e2d3f-2222-4333-8444-555566667777");
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    await expect.poll(() => page.locator("[data-sonner-toast]").count(), { timeout: 15_000 }).toBe(0);
    await page.getByRole("button", { name: "Compartir PDF" }).click();
    await page.evaluate(() => {
      Object.defineProperty(navigator, "canShare", { configurable: true, value: () => true });
      Object.defineProperty(navigator, "share", { configurable: true, value: async () => {} });
    });
    await page.getByRole("button", { name: "Cotización con precios" }).click();
    await page.getByRole("button", { name: "Elegir aplicación" }).waitFor();
    await page.getByTestId("share-pdf").scrollIntoViewIfNeeded();
    await screenshot(page, `${name}-share`);

    await page.getByRole("tab", { name: "Portal" }).click();
    await page.getByTestId("traveller-view").waitFor();
    await screenshot(page, `${name}-portal`);
    const overflow = await sectionOverflow(page);
    expect(overflow).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
