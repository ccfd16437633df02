// The shared inbox in both editions: the demo's practice arrivals handed out in turn, what a
// seller sees, and an assignment prepared on an outdated screen.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, screenshot } from "./browser";
import { ADMIN, SELLER, goToSection, openDemoSales, openLocalSales, readSnapshot, storedLead, storedSnapshot, toast } from "./sales-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const STALE = "La consulta cambió o ya no está disponible. Revisa la bandeja.";

async function openInbox(page: Page): Promise<void> {
  await goToSection(page, "Bandeja");
  await page.getByTestId("inbox-screen").waitFor();
}

const list = (page: Page) => page.getByTestId("inbox-list");

/** Presses the assignment's submit button twice in one go, as a double click that outruns the screen. */
async function submitTwice(page: Page): Promise<string[]> {
  const questions: string[] = [];
  page.on("dialog", (d) => {
    questions.push(d.message());
    void d.accept();
  });
  await page.evaluate(() => {
    const button = document.querySelector<HTMLButtonElement>('[data-testid="assign-form"] button[type="submit"]')!;
    button.click();
    button.click();
  });
  return questions;
}

describe("inbox in the demo edition", () => {
  it("hands simulated arrivals to the sellers of the rotation in turn; without a pool they stay unlinked", async () => {
    const { context, page, errors } = await openDemoSales(browser);
    await openInbox(page);

    // No pool yet: the arrival has no lead.
    await page.getByRole("button", { name: "Simular llegada" }).click();
    await toast(page, "Llegó una consulta de prueba.").waitFor();
    await list(page).getByText("+12025550100").waitFor();
    expect((await readSnapshot(page)).conversations[0]).toMatchObject({ id: "arrival-0", leadId: "" });

    await page.getByRole("button", { name: "Reparto · Manual" }).click();
    const editor = page.getByTestId("rotation-editor");
    await editor.getByRole("button", { name: "Mateo Prueba" }).click();
    await editor.getByRole("button", { name: "Valeria Ensayo" }).click();
    await expect(editor.getByTestId("rotation-order").textContent()).resolves.toBe("Orden del turno · Mateo Prueba → Valeria Ensayo");
    await editor.getByRole("button", { name: "Activar reparto" }).click();
    await toast(page, "Bandeja actualizada.").waitFor();
    await page.getByRole("button", { name: "Reparto · Activo" }).waitFor();

    const owners: string[] = [];
    for (let i = 1; i <= 3; i++) {
      await page.getByRole("button", { name: "Simular llegada" }).click();
      await expect.poll(async () => (await readSnapshot(page)).conversations.length).toBe(6 + i + 1);
      const s = await readSnapshot(page);
      owners.push(s.leads.find((l: { id: string }) => l.id === s.conversations[0].leadId)?.assignedTo);
    }
    expect(owners).toEqual(["v1", "v2", "v1"]);
    // The newest arrival is selected: its provisional lead and owner.
    await list(page).getByText("Consulta WhatsApp · 0103").waitFor();
    await expect(page.getByTestId("current-owner").textContent()).resolves.toBe("Responsable actual · Mateo Prueba");
    await screenshot(page, "inbox-demo-light");
    expect(errors).toEqual([]);
    await context.close();
  });

  it("refuses an assignment sent with the version another one already raised", async () => {
    const { context, page } = await openDemoSales(browser);
    await openInbox(page);
    // The first pending message is from lead l8, who has no owner yet.
    await expect(page.getByTestId("current-owner").textContent()).resolves.toBe("Responsable actual · Sin asignar");
    await page.getByLabel(/^Asignar a un responsable para /).selectOption({ label: "Valeria Ensayo" });
    const questions = await submitTwice(page);
    expect(questions[0]).toMatch(/^¿Asignar el expediente de .+ a Valeria Ensayo\? Se transfiere el acceso a la ficha y a los mensajes vinculados\.$/);
    await toast(page, "Bandeja actualizada.").waitFor();
    await toast(page, STALE).waitFor();
    const l8 = (await readSnapshot(page)).leads.find((l: { id: string }) => l.id === "l8");
    expect(l8).toMatchObject({ assignedTo: "v2", inboxVersion: 2 });
    await expect(page.getByTestId("current-owner").textContent()).resolves.toBe("Responsable actual · Valeria Ensayo");
    await context.close();
  });
});

describe("inbox in the local edition", () => {
  const mine = storedLead({ name: "Ana Propia", phone: "+51 987 000 111", assignedTo: SELLER.id });
  const mineOtherNumber = storedLead({ name: "Bruno Propio", phone: "+51 987 000 222", assignedTo: SELLER.id });
  const theirs = storedLead({ name: "Carla Ajena", phone: "+51 987 000 444", assignedTo: ADMIN.id });
  const chat = (id: string, phone: string, leadId: string, message: string) => ({ id, phone, leadId, message, at: "2026-12-01 10:00" });
  const chats = [
    chat("c1", "51987000111", mine.id, "Mensaje de Ana"),
    chat("c2", "51987000999", mineOtherNumber.id, "Mensaje desde otro número"),
    chat("c3", "51987000333", "", "Mensaje sin ficha"),
    chat("c4", "51987000444", theirs.id, "Mensaje de Carla"),
  ];
  const agency = storedSnapshot([mine, mineOtherNumber, theirs], { conversations: chats });

  it("shows a seller only the messages of the seller's own leads whose number matches, and records the handling", async () => {
    const { context, page, errors } = await openLocalSales(browser, SELLER, agency);
    await openInbox(page);
    await page.getByRole("button", { name: "Todo", exact: true }).click();
    await page.getByLabel("Estado").selectOption("Todos");
    await expect(list(page).locator("li").allInnerTexts()).resolves.toEqual([expect.stringContaining("Mensaje de Ana")]);
    await expect(page.getByTestId("inbox-count").textContent()).resolves.toBe("1 en la lista");
    // No administrator's tools.
    await expect(page.getByRole("button", { name: "Por vendedor" }).count()).resolves.toBe(0);
    await expect(page.getByTestId("assign-form").count()).resolves.toBe(0);

    await page.getByLabel("Respuesta del asesor").fill("  Sí, hay cupos.  ");
    page.once("dialog", (d) => void d.accept());
    await page.getByRole("button", { name: "Marcar atendido" }).click();
    await toast(page, "Bandeja actualizada.").waitFor();
    const c1 = (await readSnapshot(page)).conversations.find((c: { id: string }) => c.id === "c1");
    expect(c1).toMatchObject({ authorId: SELLER.id, author: SELLER.name, answer: "Sí, hay cupos." });
    expect(errors).toEqual([]);
    await context.close();
  });

  it("refuses an administrator's assignment sent with an outdated version", async () => {
    const { context, page } = await openLocalSales(browser, ADMIN, agency);
    await openInbox(page);
    await page.getByRole("button", { name: "Todo", exact: true }).click();
    await list(page).getByText("Mensaje de Carla").click();
    await page.getByLabel("Asignar a un responsable para Carla Ajena").selectOption({ label: SELLER.name });
    await submitTwice(page);
    await toast(page, STALE).waitFor();
    const stored = (await readSnapshot(page)).leads.find((l: { id: string }) => l.id === theirs.id);
    expect(stored).toMatchObject({ assignedTo: SELLER.id, inboxVersion: 2 });
    await context.close();
  });

  it("offers to link a message from a number a client has instead of a new lead; a new number gets the intake form", async () => {
    const known = storedSnapshot([mine, mineOtherNumber, theirs], { conversations: [...chats, chat("c5", "51987000222", "", "Soy Bruno otra vez")] });
    const { context, page } = await openLocalSales(browser, ADMIN, known);
    await openInbox(page);
    await page.getByRole("button", { name: "Todo", exact: true }).click();
    await list(page).getByText("Soy Bruno otra vez").click();
    await expect(page.getByTestId("intake-form").count()).resolves.toBe(0);
    const link = page.getByTestId("link-form");
    await link.getByLabel("Expediente del mensaje").selectOption({ index: 1 });
    await link.getByRole("button", { name: "Vincular mensaje" }).click();
    await toast(page, "Bandeja actualizada.").waitFor();
    expect((await readSnapshot(page)).conversations.find((c: { id: string }) => c.id === "c5").leadId).toBe(mineOtherNumber.id);

    // An unknown number gets the intake form; the lead it creates takes the message.
    await list(page).getByText("Mensaje sin ficha").click();
    const intake = page.getByTestId("intake-form");
    await intake.getByLabel("Cliente").fill("Diego Nuevo");
    await intake.getByLabel("Responsable").selectOption({ label: SELLER.name });
    await intake.getByRole("button", { name: "Crear ficha y asignar" }).click();
    await expect.poll(async () => (await readSnapshot(page)).leads.length).toBe(4);
    const s = await readSnapshot(page);
    expect(s.leads[0]).toMatchObject({ name: "Diego Nuevo", phone: "+51987000333", assignedTo: SELLER.id, inboxDestination: "Por definir" });
    expect(s.conversations.find((c: { id: string }) => c.id === "c3").leadId).toBe(s.leads[0].id);
    await context.close();
  });

  it("scrolls a long thread so that the chosen message stands at its top", async () => {
    const many = Array.from({ length: 14 }, (_, i) => ({ ...chat(`t${i}`, "51987000111", mine.id, `Mensaje ${String(i).padStart(2, "0")}`), at: `2026-12-01 10:${String(i).padStart(2, "0")}` }));
    const { context, page } = await openLocalSales(browser, ADMIN, storedSnapshot([mine, mineOtherNumber, theirs], { conversations: many }));
    await openInbox(page);
    await page.getByRole("button", { name: "Todo", exact: true }).click();
    await list(page).getByText("Mensaje 05").click();
    await page.getByTestId("inbox-thread").getByText("10:05 · Seleccionado").waitFor();
    const gap = await page.getByTestId("inbox-thread").evaluate((box) => {
      const selected = box.querySelector("[data-selected]")!;
      return { scrolled: box.scrollTop > 0, gap: selected.getBoundingClientRect().top - box.getBoundingClientRect().top };
    });
    // The box's own padding stays above the message; nothing of the earlier messages shows.
    expect(gap.scrolled).toBe(true);
    expect(gap.gap).toBeGreaterThanOrEqual(0);
    expect(gap.gap).toBeLessThanOrEqual(16);
    await context.close();
  });
});

describe("inbox screenshots", () => {
  it.each([
    ["dark", { width: 1280, height: 1500 }],
    ["390", { width: 390, height: 2400 }],
  ] as const)("the demo inbox in %s", async (name, viewport) => {
    const { context, page } = await openDemoSales(browser, { viewport });
    await openInbox(page);
    if (name === "dark") await page.getByTitle("Cambiar apariencia").click();
    await page.getByRole("button", { name: "Por vendedor" }).click();
    await page.getByTestId("breakdown-owner").waitFor();
    await page.waitForTimeout(300); // the chips' colour transition
    await screenshot(page, `inbox-demo-${name}`);
    await context.close();
  });
});
