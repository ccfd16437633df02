// "Mi día" in both editions and for each role: the attention list, the counters, both columns
// and the metrics block, on the pinned page clock.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { addDays, dayMonthLabel, formatDate } from "../../payload/crm/core";
import { lead, salida, storedSnapshot } from "../../payload/crm/core/app/testing/fixtures";
import { answerNextDialog } from "./app-helpers";
import { expectAccessibleInBothThemes } from "./axe";
import { launchBrowser, openPayload, pageDates, screenshot } from "./browser";
import { ADMIN, SELLER, type Account } from "./sales-helpers";
import { FINANCE, OPERATIONS, attentionRows, counterRows, openLocalHome } from "./home-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** The attention list's kinds in their order, told apart by their subtitles. */
const KINDS: [string, RegExp][] = [
  ["messages", /^WhatsApp · Abrir bandeja$/],
  ["document", /^Documento · /],
  ["cost", / · Por pagar · /],
  ["notice", / · Entrega pendiente$/],
  ["quote", /^Ventas · (Compartir cotización|Revisar vigencia)$/],
  ["follow", /^Ventas · Hacer seguimiento$/],
  ["service", /^Operaciones · Confirmar con proveedor$/],
  ["balance", /^Contabilidad · Revisar saldo$/],
  ["upcoming", /^Próxima salida · \d+ viajeros?$/],
];

async function today(page: Page): Promise<string> {
  // The suite may start just before Lima's midnight: the page's date is the later one.
  return (await pageDates(page)).at(-1)!;
}

async function openDemoHome(options: Parameters<typeof openPayload>[2] = {}) {
  const opened = await openPayload(browser, "Ver-demo.html", options);
  await opened.page.getByTestId("home-screen").waitFor();
  return opened;
}

/** One booked trip leaving tomorrow on its departure, with three travellers and a balance. */
function tripTomorrow(day: string) {
  const tomorrow = addDays(day, 1);
  return storedSnapshot({
    tours: [{ id: "t1", name: "Valle Sagrado", durationDays: 1, type: "Cultural", pricePEN: 0, priceUSD: 0, costBase: 0, active: true, createdAt: "2026-01-01T00:00:00Z" }],
    salidas: [salida("s1", { code: "PER-101", tourId: "t1", departureDate: tomorrow, status: "Confirmada" })],
    leads: [lead("trip", { name: "Familia Viajera", stage: "reserva_confirmada", salidaId: "s1", tourId: "t1", travelDate: tomorrow, numPassengers: 3, value: 900, currency: "USD", assignedTo: SELLER.name })],
  });
}

describe("Mi día", () => {
  it("shows the demo administrator the sample agency's work in its fixed order, and the local copy the same once loaded", async () => {
    const demo = await openDemoHome();
    const day = await today(demo.page);
    const rows = await attentionRows(demo.page);
    await expect(demo.page.getByRole("heading", { name: "Notificaciones y pendientes" }).isVisible()).resolves.toBe(true);
    expect(rows[0]).toEqual(["Consultas por responder", "WhatsApp · Abrir bandeja", "4"]);
    // Every kind of entry the sample agency has, each once and in the list's fixed order.
    const kinds = rows.map(([, subtitle]) => KINDS.findIndex(([, shape]) => shape.test(subtitle)));
    expect(kinds).not.toContain(-1);
    expect([...kinds].sort((a, b) => a - b)).toEqual(kinds);
    expect(new Set(kinds.map((k) => KINDS[k][0]))).toEqual(new Set(["messages", "document", "cost", "notice", "quote", "follow", "service", "balance", "upcoming"]));
    // The sample traveller's passport runs out on the day her trip ends.
    expect(rows[1]).toEqual(["Carolina Ejemplo · Vence antes de terminar el viaje", `Documento · ${formatDate(addDays(day, 1))} · PER-041`, dayMonthLabel(addDays(day, 1))]);
    expect(rows).toContainEqual(["Hotel en Urubamba", "Carolina Ejemplo · Por pagar · PEN 185.00", "Hoy"]);
    expect(rows.at(-1)).toEqual(["Valle Sagrado", "Próxima salida · 8 viajeros", dayMonthLabel(addDays(day, 1))]);
    expect(demo.errors).toEqual([]);

    const local = await openLocalHome(browser, ADMIN);
    await expect(local.page.getByTestId("home-attention").innerText()).resolves.toContain("Lo que necesita atención");
    const accepted = answerNextDialog(local.page, true);
    await local.page.getByTestId("home-attention").getByRole("button", { name: "Cargar ejemplos" }).click();
    await accepted;
    await local.page.getByText("Consultas por responder").waitFor();
    expect(await attentionRows(local.page)).toEqual(rows);
    await expect(local.page.getByTestId("home-attention").getByRole("button", { name: "Cargar ejemplos" }).count()).resolves.toBe(0);
    expect(local.errors).toEqual([]);
    await demo.context.close();
    await local.context.close();
  });

  it("opens where each entry's work is done", async () => {
    const { page, context } = await openDemoHome();
    await page.getByTestId("attention-entry").filter({ hasText: "Consultas por responder" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("bandeja");
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByTestId("attention-entry").filter({ hasText: "Contabilidad · Revisar saldo" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("expedientes");
    await page.getByRole("tab", { name: "Cobros y facturas", selected: true }).waitFor();
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByTestId("home-counters").getByRole("button", { name: /Por confirmar/ }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("servicios");
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByRole("button", { name: "Nueva cotización" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("expedientes");
    await context.close();
  });

  it("tells a seller with no leads there is nothing pending, in both columns too", async () => {
    const { page, context, errors } = await openLocalHome(browser, SELLER, storedSnapshot({ leads: [lead("other", { assignedTo: "Pedro", nextFollowUp: "2026-01-01" })] }));
    await expect(page.getByTestId("home-attention").innerText()).resolves.toContain("Sin pendientes para hoy.");
    expect(await attentionRows(page)).toEqual([]);
    await expect(page.getByTestId("home-left").innerText()).resolves.toContain("No hay seguimientos programados.");
    await expect(page.getByTestId("home-right").innerText()).resolves.toContain("No hay servicios por confirmar.");
    expect(await counterRows(page)).toEqual([
      ["0", "Seguimientos pendientes"],
      ["0", "Reservas activas"],
      ["0", "Por confirmar"],
    ]);
    await page.getByRole("button", { name: "Actividad y métricas" }).click();
    await page.getByTestId("followup-panel").waitFor();
    await expect(page.getByTestId("departures-widget").count()).resolves.toBe(0);
    await expect(page.getByTestId("home-business").count()).resolves.toBe(0);
    await page.getByRole("button", { name: "Nuevo cliente" }).first().click();
    await page.getByRole("dialog").waitFor();
    expect(errors).toEqual([]);
    await context.close();
  });

  it("shows operations tomorrow's departure as the next one, counted once", async () => {
    const { page: probe, context: first } = await openDemoHome();
    const day = await today(probe);
    await first.close();
    const { page, context, errors } = await openLocalHome(browser, OPERATIONS, tripTomorrow(day));
    const rows = await attentionRows(page);
    expect(rows.at(-1)).toEqual(["Valle Sagrado", "Próxima salida · 3 viajeros", dayMonthLabel(addDays(day, 1))]);
    expect((await counterRows(page))[0]).toEqual(["1", "Salidas próximas"]);
    await expect(page.getByTestId("home-left").innerText()).resolves.toContain("PER-101");
    await expect(page.getByRole("button", { name: "Nueva salida" }).isVisible()).resolves.toBe(true);
    // The metrics block: the departures widget, and no money or follow-ups for operations.
    await page.getByRole("button", { name: "Actividad y métricas" }).click();
    const widget = page.getByTestId("departures-widget");
    await expect(widget.innerText()).resolves.toContain("PER-101");
    await expect(page.getByTestId("home-urgent").count()).resolves.toBe(0);
    await expect(page.getByTestId("followup-panel").count()).resolves.toBe(0);
    await widget.getByRole("button", { name: "Ver todas" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("operaciones");
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByTestId("attention-entry").filter({ hasText: "Próxima salida" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("operaciones");
    // "Nueva salida" opens the departure form over Mi día.
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByRole("button", { name: "Nueva salida" }).click();
    const form = page.getByRole("dialog", { name: "Nueva salida" });
    await form.waitFor();
    await form.getByRole("button", { name: "Cancelar" }).click();
    await expect(form.count()).resolves.toBe(0);
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("dashboard");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("shows finance the balance to collect and sends it to Cobros", async () => {
    const { page: probe, context: first } = await openDemoHome();
    const day = await today(probe);
    await first.close();
    const { page, context, errors } = await openLocalHome(browser, FINANCE, tripTomorrow(day));
    expect(await attentionRows(page)).toEqual([
      ["Familia Viajera", "Contabilidad · Revisar saldo", "USD 900.00"],
      ["Valle Sagrado", "Próxima salida · 3 viajeros", dayMonthLabel(addDays(day, 1))],
    ]);
    expect((await counterRows(page))[0]).toEqual(["1", "Cobros pendientes"]);
    await expect(page.getByTestId("home-left").innerText()).resolves.toContain("Saldo pendiente");
    await page.getByRole("button", { name: "Actividad y métricas" }).click();
    const urgent = page.getByTestId("home-urgent");
    await urgent.waitFor();
    await expect(urgent.innerText()).resolves.toContain("1 reserva con saldo pendiente");
    await expect(page.getByTestId("home-business").count()).resolves.toBe(0);
    await urgent.getByRole("button", { name: "Ir a Cobros" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("finanzas");
    await page.locator("nav").getByRole("button", { name: "Mi día", exact: true }).click();
    await page.getByRole("button", { name: "Ver cobros" }).click();
    await expect(page.getByTestId("section-content").getAttribute("data-section")).resolves.toBe("finanzas");
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("Actividad y métricas", () => {
  it.each([
    // 23:30 on Wednesday in Lima is already Thursday in UTC.
    ["2026-12-17T04:30:00.000Z", "Hoy", "2026-12-16", "2026-12-16"],
    // On a Sunday the week began the Monday six days earlier.
    ["2026-12-20T15:00:00.000Z", "Esta semana", "2026-12-14", "2026-12-20"],
    ["2026-12-16T15:00:00.000Z", "Mes anterior", "2026-11-01", "2026-11-30"],
  ])("at %s, %s selects %s to %s on the Lima calendar", async (now, button, from, to) => {
    const { page, context, errors } = await openDemoHome({ now });
    await expect(page.getByRole("button", { name: "Actividad y métricas" }).getAttribute("aria-expanded")).resolves.toBe("false");
    await page.getByRole("button", { name: "Actividad y métricas" }).click();
    const summary = page.getByTestId("home-business");
    await summary.getByRole("button", { name: button, exact: true }).click();
    await expect(summary.getByLabel("Desde").inputValue()).resolves.toBe(from);
    await expect(summary.getByLabel("Hasta").inputValue()).resolves.toBe(to);
    await summary.getByRole("button", { name: "Limpiar fechas" }).click();
    await expect(summary.getByLabel("Desde").inputValue()).resolves.toBe("");
    await expect(summary.getByTestId("origin-conversion").innerText()).resolves.toMatch(/\d+\/\d+/);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("passes the accessibility checks with the block open, in both themes", async () => {
    const { page, context } = await openDemoHome();
    await page.getByRole("button", { name: "Actividad y métricas" }).click();
    await page.getByTestId("home-business").waitFor();
    await expectAccessibleInBothThemes(page, "Mi día con Actividad y métricas");
    await context.close();
  });
});

describe("Mi día screenshots", () => {
  const roles: [string, Account | null][] = [
    ["admin-demo", null],
    ["ventas", SELLER],
    ["operaciones", OPERATIONS],
    ["finanzas", FINANCE],
  ];
  it.each(roles)("%s in light, dark and at 390 px", async (name, who) => {
    for (const [look, viewport] of [
      ["light", { width: 1440, height: 900 }],
      ["dark", { width: 1440, height: 900 }],
      ["390", { width: 390, height: 844 }],
    ] as const) {
      const opened = who ? null : await openDemoHome({ viewport });
      let page = opened?.page;
      let context = opened?.context;
      if (who) {
        const { page: probe, context: first } = await openDemoHome();
        const day = await today(probe);
        await first.close();
        const snapshot = tripTomorrow(day) as { leads: unknown[] };
        snapshot.leads.push(lead("mine", { name: "Rosa Consulta", assignedTo: SELLER.name, nextFollowUp: day }));
        ({ page, context } = await openLocalHome(browser, who, snapshot, { viewport }));
      }
      if (look === "dark") await page!.getByTitle("Cambiar apariencia").click();
      await page!.getByRole("button", { name: "Actividad y métricas" }).click();
      await page!.getByTestId("home-activity-content").waitFor();
      await page!.setViewportSize({ width: viewport.width, height: await page!.evaluate(() => document.querySelector("main")!.scrollHeight + 64) });
      await screenshot(page!, `home-${name}-${look}`);
      // Nothing sticks out sideways on a phone.
      if (look === "390") await expect(page!.evaluate(() => document.querySelector("main")!.scrollWidth)).resolves.toBeLessThanOrEqual(390);
      await context!.close();
    }
  });
});
