// Money in both editions: collections in the trip file up to "Pago Completado", a reference
// used twice, a cost in soles on a dollar trip, a commission that holds back "Eliminar" until it
// is voided, the finance user's first tab, and screenshots of the finance screens.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { limaDate } from "../../payload/crm/core/dates";
import { lead, payment, storedSnapshot } from "../../payload/crm/core/app/testing/fixtures";
import { answerNextDialog, menuItem, sectionOverflow } from "./app-helpers";
import { TEST_NOW, newTestContext, openPayload, payloadUrl, screenshot, type OpenOptions } from "./browser";
import { ADMIN, goToSection, readSnapshot, seedLocal, toast, type Account } from "./sales-helpers";
import { SCREENSHOT_VIEWS, sharedBrowser } from "./ui-suite";
import { expectAccessibleInBothThemes } from "./axe";

const browser = sharedBrowser();
const TODAY = limaDate(Date.parse(TEST_NOW));
const FINANCE: Account = { id: "f0c4e6f8-0000-4000-8000-000000000003", name: "Fina Cobros", username: "fina", password: "clave-de-prueba-3", role: "finanzas" };
type Edition = "demo" | "local";
const EDITIONS: Edition[] = ["demo", "local"];

/** An edition signed in: the demo's administrator, or a local account over `snapshot` (the sample agency when none). */
async function openEdition(edition: Edition, options: OpenOptions & { who?: Account; snapshot?: unknown } = {}) {
  if (edition === "demo") {
    const opened = await openPayload(browser(), "Ver-demo.html", options);
    await opened.page.getByTestId("section-content").waitFor();
    return opened;
  }
  const context = await newTestContext(browser(), options);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const who = options.who ?? ADMIN;
  await seedLocal(page, [ADMIN, FINANCE], options.snapshot);
  await page.goto(payloadUrl("CRM-local.html"));
  await page.getByPlaceholder("Tu usuario").fill(who.username);
  await page.getByPlaceholder("Tu contraseña").fill(who.password);
  await page.getByRole("button", { name: "Entrar al CRM" }).click();
  await page.getByTestId("identity-button").waitFor();
  if (options.snapshot === undefined) {
    const offer = answerNextDialog(page, true);
    await menuItem(page, "Cargar ejemplos");
    await offer;
    await expect.poll(async () => (await readSnapshot(page)).leads.length).toBeGreaterThan(0);
  }
  return { context, page, errors };
}

/** Replaces the agency's data with `data` through the settings' import (both editions). */
async function importData(page: Page, data: unknown): Promise<void> {
  await goToSection(page, "Ajustes");
  const question = answerNextDialog(page, true);
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Seleccionar Excel e importar" }).click();
  await (await chooser).setFiles({ name: "datos.json", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(data), "utf8") });
  await question;
  await expect.poll(() => toast(page, "Datos importados correctamente. El CRM se actualizó.").count()).toBeGreaterThan(0);
}

async function openTrip(page: Page, leadId: string, tab?: string): Promise<void> {
  await goToSection(page, "Expedientes");
  await page.locator(`[data-trip-row="${leadId}"]`).click();
  await page.getByTestId("trip-file").waitFor();
  if (tab) await page.getByRole("tab", { name: tab, exact: true }).click();
}

const statusLine = (page: Page) => page.getByTestId("trip-status");

async function collect(page: Page, amount: string, reference: string): Promise<string> {
  await page.getByLabel(/^Importe /).fill(amount);
  await page.getByLabel("Referencia única del cobro").fill(reference);
  const question = answerNextDialog(page, true);
  await page.getByRole("button", { name: "Registrar cobro" }).click();
  return question;
}

/** A booked dollar trip of 1 000.00 with an imported paid payment of 400.00 that has no reference. */
const dollarTrip = lead("trip-usd", { name: "Familia Dólar", stage: "reserva_confirmada", value: 1000, currency: "USD", travelDate: "2027-03-10", assignedTo: "Sofía Ventas" });
const importedPayment = payment("trip-usd", 400, { id: "imp-1", date: "2026-12-01", concept: "Abono importado", createdAt: "2026-12-01T15:00:00.000Z" });
const dollarData = storedSnapshot({ leads: [dollarTrip], pagos: [importedPayment] });

describe.each(EDITIONS)("money in the %s edition", (edition) => {
  it("an advance, a repeated reference, then the balance: the lead reaches 'Pago Completado' on the board; its billing reference locks the draft", async () => {
    const { context, page, errors } = await openEdition(edition);
    // Carolina, a booked sample trip in soles with a pending (not collected) advance.
    const before = (await readSnapshot(page)).leads.find((l) => l.id === "l1");
    expect(before.stage).toBe("reserva_confirmada");
    // From the booking balances of "Cobros" to the trip's collections.
    await goToSection(page, "Cobros");
    await expect(page.locator('[data-balance-row="l1"]').innerText()).resolves.toContain("S/ 580.00 saldo");
    await page.locator('[data-balance-row="l1"]').getByRole("button", { name: "Registrar cobro" }).click();
    await page.getByTestId("collections-tab").waitFor();
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Cobros y facturas");
    const figures = page.getByTestId("collection-figures");
    await expect(figures.innerText()).resolves.toContain("S/ 580.00");
    // The amount starts at the balance.
    await expect(page.getByLabel("Importe PEN").inputValue()).resolves.toBe("580.00");

    expect(await collect(page, "200", "ade-77")).toBe("¿Confirmas que recibiste S/ 200.00?");
    await expect.poll(() => statusLine(page).innerText()).toBe("Cobro registrado. ×");
    await expect(page.getByLabel("Importe PEN").inputValue()).resolves.toBe("380.00");
    await collect(page, "10", "ADE-77");
    await expect.poll(() => statusLine(page).innerText()).toBe("La referencia ya existe en esta reserva. ×");
    // More than the balance is stopped by the form.
    await page.getByLabel("Importe PEN").fill("380.01");
    await page.getByLabel("Referencia única del cobro").fill("SAL-1");
    await page.getByRole("button", { name: "Registrar cobro" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Ingresa una referencia y un importe positivo que no exceda el saldo. ×");

    await collect(page, "380", "SAL-1");
    await expect.poll(() => statusLine(page).innerText()).toBe("Cobro registrado. ×");
    await expect(page.getByRole("button", { name: "Registrar cobro" }).count()).resolves.toBe(0);
    await expect(page.getByTestId("trip-figures").innerText()).resolves.toContain("Cobrado");
    const stored = await readSnapshot(page);
    const l1 = stored.leads.find((l) => l.id === "l1");
    expect(l1.stage).toBe("pago_completado");
    expect(stored.pagos.filter((m: { leadId: string; status: string }) => m.leadId === "l1" && m.status === "Pagado").map((m: { type: string; receipt: string; amount: number }) => [m.type, m.receipt, m.amount])).toEqual([
      ["Pago Cliente - Adelanto", "ade-77", 200],
      ["Pago Cliente - Saldo", "SAL-1", 380],
    ]);

    // The billing draft: a RUC of 10 digits is refused; the registered reference locks the form.
    await page.getByLabel("RUC del cliente").fill("2012345678");
    await page.getByRole("button", { name: "Guardar borrador" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Ingresa los 11 dígitos del RUC. ×");
    await statusLine(page).click();
    await page.getByRole("button", { name: "Proforma PDF" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Ingresa los 11 dígitos del RUC. ×");
    await page.getByLabel("RUC del cliente").fill("20123456789");
    // The proforma of the draft as it is on the screen (the trip has no version: the plan's draft).
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Proforma PDF" }).click();
    expect((await download).suggestedFilename()).toMatch(/^Proforma-V-L1-v\d+\.pdf$/);
    await page.getByLabel("Serie y número, solo si ya se emitió").fill(" f001-123");
    await expect(page.getByLabel("Serie y número, solo si ya se emitió").inputValue()).resolves.toBe("F001-123");
    const lock = answerNextDialog(page, true);
    await page.getByRole("button", { name: "Registrar referencia" }).click();
    expect(await lock).toBe("¿Verificaste la emisión externa? La referencia quedará bloqueada.");
    await expect.poll(() => statusLine(page).innerText()).toBe("Datos de facturación guardados. ×");
    await expect(page.getByTestId("bill-state").innerText()).resolves.toBe("Referencia externa registrada");
    await expect(page.getByLabel("RUC del cliente").isDisabled()).resolves.toBe(true);
    await expect(page.getByRole("button", { name: "Registrar referencia" }).count()).resolves.toBe(0);
    expect((await readSnapshot(page)).leads.find((l) => l.id === "l1").trip.bill).toEqual({
      type: "Factura",
      customer: before.name,
      ruc: "20123456789",
      address: "",
      reference: "F001-123",
    });

    await goToSection(page, "Ventas");
    const column = page.locator('[data-column="pago_completado"]');
    await expect(column.getByText(before.name, { exact: true }).count()).resolves.toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("a cost in soles on a dollar trip shows 26.67; a commission holds back 'Eliminar' until it is voided", async () => {
    const { context, page, errors } = await openEdition(edition, { snapshot: edition === "local" ? dollarData : undefined });
    if (edition === "demo") await importData(page, dollarData);

    // A supplier cost of 100 soles recorded paid in "Cobros" on the dollar booking.
    await goToSection(page, "Cobros");
    await expect(page.getByTestId("finance-totals").innerText()).resolves.toBe("Cobrado USD: US$ 400.00 · Cobrado PEN: S/ 0.00 ·0 pendientes");
    await page.getByRole("button", { name: "Registrar Pago / Gasto" }).click();
    const form = page.getByRole("dialog", { name: "Registrar Pago / Gasto" });
    await form.getByLabel("Concepto").fill("Bus Cusco");
    await form.getByLabel("Monto").fill("100");
    await form.getByLabel("Tipo de movimiento").selectOption("Pago a Proveedor");
    await form.getByLabel("Estado del movimiento").selectOption("Pagado");
    await form.getByLabel("Reserva").selectOption({ label: "Familia Dólar · USD" });
    await expect(form.getByLabel("Moneda").inputValue()).resolves.toBe("USD");
    await form.getByLabel("Moneda").selectOption("PEN");
    await form.getByRole("button", { name: "Guardar movimiento" }).click();
    await form.waitFor({ state: "detached" });
    const stored = await readSnapshot(page);
    const bus = stored.pagos.find((m: { concept: string }) => m.concept === "Bus Cusco");
    expect(bus).toMatchObject({ amount: 100, currency: "PEN", exchange_rate: 3.75, amount_usd: 26.67, amount_pen: 100, status: "Pagado", leadId: "trip-usd", date: TODAY });
    expect(stored.notifications).toEqual([expect.objectContaining({ type: "pago_pagado", relatedId: bus.id })]);

    // The imported payment has no reference: "Editar" and "Eliminar".
    const importedRow = page.locator('[data-movement-row="imp-1"]');
    await expect(importedRow.getByRole("button").allInnerTexts()).resolves.toEqual(["Editar", "Eliminar"]);

    // The trip's costs show the cost in dollars.
    await openTrip(page, "trip-usd", "Rentabilidad");
    const line = page.locator(`[data-cost-line="${bus.id}"]`);
    await expect(line.innerText()).resolves.toContain("US$ 26.67");
    await expect(line.innerText()).resolves.toContain(`Pagado el ${TODAY.split("-").reverse().join("/")} · Transferencia`);
    await expect(page.getByTestId("trip-margin").innerText()).resolves.toBe("US$ 973.33 · 97.3 %");

    // A commission of 5 % on the imported payment: 20.00.
    const commission = page.getByTestId("commission-form");
    await expect(commission.getByLabel("Vendedor").inputValue()).resolves.toBe("Sofía Ventas");
    await expect(page.getByTestId("commission-amount").innerText()).resolves.toBe("US$ 20.00");
    await commission.getByRole("button", { name: "Registrar comisión" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Comisión registrada como gasto pendiente. ×");
    await expect(page.getByText("Todos los abonos ya tienen una comisión registrada.").count()).resolves.toBe(1);

    await goToSection(page, "Cobros");
    await expect(importedRow.getByRole("button").allInnerTexts()).resolves.toEqual(["Editar"]);
    // "Editar" of a payment with a live commission leads to the trip file's collections.
    await importedRow.getByRole("button", { name: "Editar" }).click();
    await expect.poll(() => page.getByRole("tab", { selected: true }).innerText()).toBe("Cobros y facturas");

    // Void the commission in the trip file.
    const commissionId = (await readSnapshot(page)).pagos.find((m: { commission?: unknown }) => m.commission).id;
    await page.getByRole("tab", { name: "Rentabilidad", exact: true }).click();
    const commissionLine = page.locator(`[data-cost-line="${commissionId}"]`);
    await commissionLine.getByRole("button", { name: "Anular registro" }).click();
    await commissionLine.getByRole("button", { name: "Confirmar anulación" }).click();
    await expect.poll(() => statusLine(page).innerText()).toBe("Indica el motivo de la anulación. ×");
    await commissionLine.getByLabel("Motivo de la anulación").fill("Comisión duplicada");
    const question = answerNextDialog(page, true);
    await commissionLine.getByRole("button", { name: "Confirmar anulación" }).click();
    expect(await question).toBe("Se anulará el registro interno. No se realizarán devoluciones. ¿Continuar?");
    await expect.poll(() => statusLine(page).innerText()).toBe("Gasto anulado. El historial se conserva. ×");

    await goToSection(page, "Cobros");
    await expect(importedRow.getByRole("button").allInnerTexts()).resolves.toEqual(["Editar", "Eliminar"]);
    const voided = page.locator(`[data-movement-row="${commissionId}"]`);
    await expect(voided.innerText()).resolves.toContain("Anulado");
    await expect(voided.innerText()).resolves.toContain("· Comisión duplicada");
    const ask = answerNextDialog(page, true);
    await importedRow.getByRole("button", { name: "Eliminar" }).click();
    expect(await ask).toBe("¿Eliminar este movimiento?");
    await importedRow.waitFor({ state: "detached" });
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("the movement form and the filters (local edition)", () => {
  const partial = payment("trip-usd", 50, { id: "imp-partial", status: "Parcial", concept: "Abono parcial importado" });
  const partialCost = payment("trip-usd", 20, { id: "imp-partial-cost", status: "Parcial", type: "Pago a Proveedor", concept: "Hotel parcial", currency: "PEN" });

  it("refuses amounts the CRM cannot store, keeps suggestions once, and 'Parcial' counts nothing as collected", async () => {
    const data = storedSnapshot({ leads: [dollarTrip], pagos: [importedPayment, partial, partialCost] });
    const { context, page, errors } = await openEdition("local", { snapshot: data });
    await goToSection(page, "Cobros");
    await page.getByRole("button", { name: "Registrar Pago / Gasto" }).click();
    const form = page.getByRole("dialog", { name: "Registrar Pago / Gasto" });
    await form.getByLabel("Concepto").fill("Traslado aeropuerto");
    for (const amount of ["10.555", "1000000000"]) {
      await form.getByLabel("Monto").fill(amount);
      await form.getByRole("button", { name: "Guardar movimiento" }).click();
      await expect.poll(() => toast(page, "Revisa el concepto y el importe.").count()).toBeGreaterThan(0);
    }
    expect((await readSnapshot(page)).pagos).toHaveLength(3);

    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("valdoranta-common-concepts") ?? "null"));
    const before = await stored();
    expect(before).toContain("Vuelos internos");
    await form.getByRole("button", { name: '+ Agregar "Traslado aeropuerto" a sugerencias' }).click();
    await expect.poll(() => toast(page, "Sugerencia agregada para uso futuro").count()).toBe(1);
    await expect.poll(stored).toEqual([...before, "Traslado aeropuerto"]);
    await form.getByRole("button", { name: "Vuelos internos", exact: true }).click();
    await expect(form.getByLabel("Concepto").inputValue()).resolves.toBe("Vuelos internos");
    await form.getByRole("button", { name: '+ Agregar "Vuelos internos" a sugerencias' }).click();
    await expect(stored()).resolves.toEqual([...before, "Traslado aeropuerto"]);

    // 999 999 999.99 is the largest amount: stored, pending, with no notice.
    await form.getByLabel("Monto").fill("999999999.99");
    await form.getByRole("button", { name: "Guardar movimiento" }).click();
    await form.waitFor({ state: "detached" });
    const saved = (await readSnapshot(page)).pagos.find((m: { concept: string }) => m.concept === "Vuelos internos");
    expect(saved).toMatchObject({ amount: 999_999_999.99, currency: "USD", status: "Pendiente", date: TODAY });

    await page.getByLabel("Estado", { exact: true }).selectOption("Parcial");
    await expect(page.locator("[data-movement-row]").evaluateAll((rows) => rows.map((r) => r.getAttribute("data-movement-row")))).resolves.toEqual(["imp-partial", "imp-partial-cost"]);
    await expect(page.getByTestId("finance-totals").innerText()).resolves.toBe("Cobrado USD: US$ 0.00 · Cobrado PEN: S/ 0.00 ·0 pendientes");
    // The partial cost withholds the trip's margin.
    await page.locator('[data-movement-row="imp-partial-cost"]').getByRole("button", { name: "Editar" }).waitFor();
    await page.getByRole("button", { name: "Limpiar filtros" }).click();
    await expect(page.locator("[data-movement-row]").count()).resolves.toBe(4);
    await openTrip(page, "trip-usd", "Rentabilidad");
    await expect(page.getByTestId("trip-margin").innerText()).resolves.toBe("Revisar importes");
    await expect(page.getByText("Hay gastos parciales o sin conversión. Completa esos datos antes de usar los resultados.").count()).resolves.toBe(1);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("the finance role (local edition)", () => {
  it("lands on 'Cobros y facturas' of a trip file and cannot void", async () => {
    const { context, page, errors } = await openEdition("local", { who: FINANCE, snapshot: dollarData });
    await openTrip(page, "trip-usd");
    await expect(page.getByRole("tab", { selected: true }).innerText()).resolves.toBe("Cobros y facturas");
    await expect(page.getByRole("tab").allInnerTexts()).resolves.toEqual(["Plan", "Notificaciones", "Cobros y facturas", "Rentabilidad"]);
    await page.getByRole("tab", { name: "Rentabilidad", exact: true }).click();
    await expect(page.getByRole("button", { name: "Anular registro" }).count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("money screens for the eye and for assistive technology", () => {
  it("'Cobros' and both trip tabs pass axe in both themes", async () => {
    const { context, page } = await openEdition("demo");
    await goToSection(page, "Cobros");
    await expectAccessibleInBothThemes(page, "cobros");
    await page.getByRole("button", { name: "Registrar Pago / Gasto" }).click();
    await expectAccessibleInBothThemes(page, "formulario de movimiento");
    await page.getByRole("button", { name: "Cancelar" }).click();
    await openTrip(page, "l0", "Cobros y facturas");
    await expectAccessibleInBothThemes(page, "cobros y facturas");
    await page.getByRole("tab", { name: "Rentabilidad", exact: true }).click();
    await expectAccessibleInBothThemes(page, "rentabilidad");
    await context.close();
  });

  it.each(SCREENSHOT_VIEWS)("screenshots in %s at %j", async (theme, viewport) => {
    const { context, page, errors } = await openEdition("demo", { viewport });
    if (theme === "dark") await page.getByTitle("Cambiar apariencia").click();
    const name = `money-${theme}-${viewport.width}`;
    await goToSection(page, "Cobros");
    await screenshot(page, `${name}-cobros`);
    await page.getByRole("button", { name: "Registrar Pago / Gasto" }).click();
    await screenshot(page, `${name}-movement-form`);
    await page.getByRole("button", { name: "Cancelar" }).click();
    await openTrip(page, "l0", "Cobros y facturas");
    await screenshot(page, `${name}-collections`);
    await page.getByRole("tab", { name: "Rentabilidad", exact: true }).click();
    await screenshot(page, `${name}-profitability`);
    const overflow = await sectionOverflow(page);
    expect(overflow).toBe(0);
    expect(errors).toEqual([]);
    await context.close();
  });
});
