// Damaged copies planted in the local edition's storage: an administrator opens every section,
// the lead board and list, a lead's contact form and profile, and never meets "Error en el CRM"
// or a page error.
import { afterAll, beforeAll, describe, it, type ExpectStatic } from "vitest";
import type { Browser, Page } from "playwright-core";
import { normaliseSnapshot } from "../../payload/crm/core";
import { documentText, everyRecordKind, mutatedDocument, seededRandom } from "../../payload/crm/core/app/testing/mutations";
import { LOCAL, createAccess, openFresh } from "./app-helpers";
import { launchBrowser } from "./browser";

const NOW = "2026-11-20T15:00:00.000Z";
const DATA_KEY = "valdoranta-crm-data.json";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const lead = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  name: "Cliente " + id,
  phone: "+51 999 000 111",
  origin: "Web",
  stage: "seguimiento",
  numPassengers: 2,
  value: 800,
  currency: "USD",
  preferredLanguage: "Español",
  dietaryRestrictions: [],
  tags: [],
  interactions: [],
  createdAt: "2026-11-01T15:00:00.000Z",
  ...fields,
});
const tour = { id: "t1", name: "Valle Sagrado", durationDays: 2, type: "Cultural", pricePEN: 600, priceUSD: 160, costBase: 80, active: true, createdAt: "2026-01-01T00:00:00.000Z" };
const salida = { id: "s1", code: "VS-1", tourId: "t1", departureDate: "2026-12-20", type: "Salida programada", status: "Planificada", capacity: 12, createdAt: "2026-11-01T15:00:00.000Z" };
const snapshot = (parts: Record<string, unknown>) => ({ leads: [], passengers: [], salidas: [], pagos: [], tours: [tour], ...parts });
const noPrimitive = { toString: 1, valueOf: 1 };
const junk = [null, 3, "x", [], true];
/** JSON text in which HUGE stands for the literal 1e400 (and -HUGE for -1e400). */
const withHuge = (document: unknown) => JSON.stringify(document).replace(/"-HUGE"/g, "-1e400").replace(/"HUGE"/g, "1e400");

const random = seededRandom(2026);
const fixtures: [string, string][] = [
  [
    "texts that are objects, numbers or lists",
    JSON.stringify(
      snapshot({
        leads: [
          lead("a", { name: { id: "x" }, tags: [noPrimitive, { id: "t" }, null, 5, "VIP"], email: { a: 1 }, origin: ["Web"], notes: { n: 1 }, tourId: { id: "t1" } }),
          lead("b", { name: 12345, phone: 51999000111, preferredLanguage: { l: 1 }, nationality: [1], travelDate: { d: 1 }, createdAt: 12345, assignedTo: { id: "u1" }, stage: { s: 1 } }),
          lead("c", { interactions: [null, { id: "i", type: { x: 1 }, notes: { y: 1 }, date: { z: 1 }, createdBy: ["a"] }, "x"], custom_data: { talla: { a: 1 }, edad: noPrimitive }, dietaryRestrictions: [noPrimitive] }),
        ],
        tours: [{ ...tour, name: { x: 1 } }],
        custom_fields: [{ id: "talla", label: { x: 1 }, type: "select", module: "ventas", options: ["S"], required: false }],
      }),
    ),
  ],
  [
    "numbers that JSON reads as infinities or that are no numbers",
    withHuge(
      snapshot({
        leads: [
          lead("a", { value: "HUGE", numPassengers: "-HUGE", stage: "reserva_confirmada", salidaId: "s1", travelDate: "2026-12-20" }),
          lead("b", { value: noPrimitive, numPassengers: { n: 1 }, review: "HUGE", inboxVersion: "-HUGE" }),
        ],
        salidas: [{ ...salida, capacity: "HUGE" }],
        pagos: [{ id: "p1", date: "2026-11-02", type: "Pago Cliente - Adelanto", concept: "Adelanto", amount: "HUGE", currency: "USD", exchange_rate: "-HUGE", method: "Otro", status: "Pagado", leadId: "a" }],
        commissionPct: "HUGE",
        targets: { "2026-11-USD": "HUGE" },
        campaignSpend: { verano: "-HUGE" },
      }),
    ),
  ],
  [
    "entries that are not records in every collection",
    JSON.stringify(
      Object.fromEntries(
        [
          ["leads", lead("a", { salidaId: "s1", stage: "reserva_confirmada" })],
          ["salidas", salida],
          ["tours", tour],
          ["pagos", { id: "p1", amount: 10, currency: "USD", leadId: "a" }],
          ["passengers", { id: "pa", name: "Ana", salidaId: "s1" }],
          ["conversations", { id: "c", phone: "51999000111", leadId: "a", message: "Hola", at: "2026-11-01 10:00" }],
          ["allotments", { id: "al", provider: "Bus", service: "Cusco", capacity: 4, holds: [null, 3], rev: 1 }],
          ["servicios", { id: "sv", leadId: "a", detalle: "Hotel" }],
          ["notifications", { id: "n", message: "Pago" }],
          ["custom_fields", { id: "f", label: "Talla", type: "text", module: "ventas" }],
          ["teamUsers", { id: "tu" }],
        ].map(([key, record]) => [key, [...junk, record, ...junk]]),
      ),
    ),
  ],
  [
    "trip files of the wrong shape",
    JSON.stringify(
      snapshot({
        leads: [
          lead("a", { trip: { quotes: [{ title: { id: "x" }, items: [null, { title: { t: 1 }, time: 7 }], currency: { c: 1 } }], notices: null } }),
          lead("b", { trip: { quotes: { q: 1 }, notices: [null, { text: { x: 1 }, date: 3 }], bill: "x" } }),
          lead("c", { trip: [], whatsapp: { phone: { p: 1 }, history: { h: 1 } }, acquisition: ["x"] }),
          lead("d", { trip: { quotes: [null], notices: [] } }),
        ],
      }),
    ),
  ],
  [
    "keys that name the prototype",
    `{"__proto__":{"leads":[1]},"leads":[{"id":"a","name":"Ana","stage":"nuevo","tags":["VIP"],"__proto__":{"name":{"x":1},"stage":"perdido","tags":[{"toString":1}]},"constructor":1,"toString":{},"hasOwnProperty":"x","valueOf":{},"custom_data":{"__proto__":{"a":1}}}],"tours":[{"id":"t1","name":"Valle","__proto__":{"active":false}}],"passengers":[],"salidas":[],"pagos":[],"targets":{"__proto__":100,"constructor":5}}`,
  ],
  [
    "collections of the wrong kind",
    JSON.stringify({ leads: { 0: lead("a") }, tours: "Valle", salidas: {}, pagos: null, passengers: 7, conversations: { c: 1 }, commissionPct: "7", targets: [], campaignSpend: "x" }),
  ],
  ["a document that is a list", "[1,2,3]"],
  ["a document that is not JSON", '{"leads": [ {"id": "a"'],
  ["a damaged copy of every kind of record (seeded)", documentText(mutatedDocument(everyRecordKind(), random, 25))],
  ["another damaged copy of every kind of record (seeded)", documentText(mutatedDocument(everyRecordKind(), random, 25))],
];

/** The leads the local edition keeps of a stored text (none when it is not JSON). */
function keptLeads(text: string): number {
  try {
    return normaliseSnapshot(JSON.parse(text)).leads.length;
  } catch {
    return 0;
  }
}

async function expectNoErrorCard(expect: ExpectStatic, page: Page, errors: string[], where: string): Promise<void> {
  expect(await page.getByText("Error en el CRM").count(), where).toBe(0);
  expect(errors, where).toEqual([]);
}

async function openSections(expect: ExpectStatic, page: Page, errors: string[]): Promise<string[]> {
  const labels = await page.locator("aside nav [role=group] button").allInnerTexts();
  for (const label of labels) {
    await page.locator("aside nav").getByRole("button", { name: label, exact: true }).click();
    if (label === "Equipo") {
      const dialog = page.getByRole("dialog", { name: "Accesos del equipo" });
      await dialog.waitFor();
      await expectNoErrorCard(expect, page, errors, label);
      await dialog.getByRole("button", { name: "Cerrar", exact: true }).first().click();
      await dialog.waitFor({ state: "detached" });
      continue;
    }
    await page.locator(`[data-testid="section-content"]`).waitFor();
    await expectNoErrorCard(expect, page, errors, label);
  }
  return labels;
}

/** Opens the first lead's contact form and profile from where the screen offers them. */
async function openLeadDialogs(expect: ExpectStatic, page: Page, errors: string[], where: string): Promise<void> {
  const edit = page.getByRole("button", { name: "Editar", exact: true }).first();
  await edit.click();
  await page.getByTestId("contact-form").waitFor();
  await expectNoErrorCard(expect, page, errors, where + ": formulario");
  await page.getByRole("button", { name: "Cancelar", exact: true }).click();
  await page.getByRole("button", { name: "Perfil", exact: true }).first().click();
  await page.getByTestId("contact-profile").waitFor();
  await expectNoErrorCard(expect, page, errors, where + ": perfil");
  await page.getByRole("button", { name: "Cerrar", exact: true }).click();
}

describe("damaged stored copies", () => {
  it.concurrent.for(fixtures)("%s: every section opens", async ([, text], { expect }) => {
    const { context, page, errors } = await openFresh(browser, LOCAL, {
      init: `localStorage.setItem(${JSON.stringify(DATA_KEY)}, ${JSON.stringify(text)});`,
    });
    try {
      page.setDefaultTimeout(10_000);
      await page.clock.install({ time: new Date(NOW) });
      await page.reload();
      await createAccess(page);
      const labels = await openSections(expect, page, errors);
      expect(labels).toEqual(expect.arrayContaining(["Mi día", "Ventas", "Clientes", "Salidas", "Ajustes", "Equipo"]));

      const leads = keptLeads(text);
      await page.locator("aside nav").getByRole("button", { name: "Ventas", exact: true }).click();
      await expect.poll(() => page.getByTestId("sales-summary").innerText()).toMatch(new RegExp(`^${leads} consultas`));
      if (leads === 0) return;
      await page.getByRole("button", { name: "Vista Lista" }).click();
      await page.getByTestId("lead-list").waitFor();
      expect(await page.locator("[data-lead-row]").count()).toBe(Math.min(leads, 50));
      await expectNoErrorCard(expect, page, errors, "Ventas, lista");
      await openLeadDialogs(expect, page, errors, "Ventas");

      await page.locator("aside nav").getByRole("button", { name: "Clientes", exact: true }).click();
      await page.getByTestId("client-list").waitFor();
      await page.locator("[data-client-card] button").first().click();
      await page.getByTestId("contact-profile").waitFor();
      await expectNoErrorCard(expect, page, errors, "Clientes: perfil");
    } finally {
      await context.close();
    }
  });
});
