// The follow-up panel on its own page (the home screen embeds it): its groups as the browser
// draws them at the pinned instant, its buttons' callbacks, and screenshots in light, dark and
// at 390 pixels.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, newTestContext, repoRoot, screenshot, type OpenOptions } from "./browser";

const harness = resolve(repoRoot, "tests/e2e/harness");
const outDir = resolve(repoRoot, "build/e2e/followup-panel");

let browser: Browser;
let pageFile: string;
beforeAll(async () => {
  const { build } = await import("vite");
  const react = (await import("@vitejs/plugin-react")).default;
  const tailwindcss = (await import("@tailwindcss/vite")).default;
  const { viteSingleFile } = await import("vite-plugin-singlefile");
  mkdirSync(outDir, { recursive: true });
  await build({
    root: harness,
    configFile: false,
    logLevel: "silent",
    base: "./",
    plugins: [react(), tailwindcss(), viteSingleFile({ removeViteModuleLoader: true })],
    define: { __VALDORANTA_EDITION__: JSON.stringify("demo") },
    build: { outDir, emptyOutDir: true, modulePreload: false, rolldownOptions: { input: resolve(harness, "followUpPanel.html") } },
  });
  pageFile = pathToFileURL(resolve(outDir, "followUpPanel.html")).href;
  browser = await launchBrowser();
}, 120_000);
afterAll(async () => {
  await browser?.close();
});

async function openPanel(query = "", options: OpenOptions = {}): Promise<Page> {
  const context = await newTestContext(browser, options);
  const page = await context.newPage();
  await page.goto(pageFile + query);
  await page.getByTestId("followup-panel").waitFor();
  return page;
}

const names = (page: Page, group: string) => page.locator(`[data-testid="followup-${group}"] [data-followup-lead]`).evaluateAll((items) => items.map((i) => i.getAttribute("data-followup-lead")));
const calls = (page: Page) => page.evaluate(() => (window as unknown as { calls: unknown[][] }).calls);

describe("follow-up panel in the browser", () => {
  it("draws the day's groups in order, with badges and counters", async () => {
    const page = await openPanel();
    expect(await names(page, "sin_contactar")).toEqual(["n1", "n2", "n3"]);
    expect(await names(page, "seguimiento_vencido")).toEqual(["o1", "o2"]);
    expect(await names(page, "por_cobrar")).toEqual(["b1"]);
    expect(await names(page, "activos_hoy")).toEqual(["c1"]);
    const badge = (id: string) => page.locator(`[data-followup-lead="${id}"] span.rounded-full`).first().textContent();
    expect([await badge("n1"), await badge("n2"), await badge("n3")]).toEqual(["Urgente +24h", "Sin contactar", "Nuevo"]);
    await expect(page.getByTestId("followup-counters").innerText()).resolves.toMatch(/6\s*Por hacer\s*3\s*Sin contactar\s*2\s*Vencidos\s*1\s*Por cobrar/);
    await screenshot(page, "followup-panel-light");
    await page.context().close();
  });

  it("hands the moves and links to the callbacks: payment through updateLead, the others as stage changes", async () => {
    const page = await openPanel();
    await page.locator('[data-followup-lead="n1"]').getByRole("button", { name: "→ Cotización" }).click();
    await page.locator('[data-followup-lead="o1"]').getByRole("button", { name: "→ Seguimiento" }).click();
    await page.locator('[data-followup-lead="b1"]').getByRole("button", { name: "✓ Pago recibido" }).click();
    await page.locator('[data-followup-lead="b1"]').getByRole("button", { name: "Pipeline" }).click();
    await page.getByRole("button", { name: "Abrir pipeline completo" }).click();
    await page.getByRole("button", { name: "Lead rápido", exact: true }).click();
    expect(await calls(page)).toEqual([
      ["changeStage", "n1", "cotizacion_enviada"],
      ["changeStage", "o1", "seguimiento"],
      ["updateLead", "b1", "pago_completado", { immediateSync: true }],
      ["openSales", "b1"],
      ["openSales"],
      ["openNewLead"],
    ]);
    await page.context().close();
  });

  it("draws a long group a page at a time; the control draws the rest and the counts cover every lead", async () => {
    const page = await openPanel("?many", { viewport: { width: 1280, height: 1400 } });
    const group = page.getByTestId("followup-sin_contactar");
    await expect(group.locator("h3").innerText()).resolves.toMatch(/^Sin contactar\s*28$/);
    await expect(page.getByTestId("followup-counters").innerText()).resolves.toMatch(/31\s*Por hacer\s*28\s*Sin contactar\s*2\s*Vencidos\s*1\s*Por cobrar/);
    const first = await names(page, "sin_contactar");
    // Oldest first, so the lead created ten minutes ago is past the first page.
    expect(first.slice(0, 2)).toEqual(["n1", "n2"]);
    expect(first).toHaveLength(20);
    expect(first).not.toContain("n3");
    await group.getByRole("button", { name: "Mostrar 8 más · quedan 8" }).scrollIntoViewIfNeeded();
    await screenshot(page, "followup-panel-more");
    await group.getByRole("button", { name: "Mostrar 8 más · quedan 8" }).click();
    const all = await names(page, "sin_contactar");
    expect(all.slice(0, 20)).toEqual(first);
    expect(all).toHaveLength(28);
    expect(all.at(-1)).toBe("n3");
    await expect(group.getByRole("button", { name: /^Mostrar/ }).count()).resolves.toBe(0);
    await page.context().close();
  });

  it.each([
    ["dark", "?dark", { width: 1280, height: 1400 }],
    ["390", "", { width: 390, height: 2000 }],
    ["more-dark", "?dark&many", { width: 1280, height: 1400 }],
    ["empty", "?empty", { width: 1280, height: 700 }],
  ] as const)("screenshot %s", async (name, query, viewport) => {
    const page = await openPanel(query, { viewport });
    if (name === "empty") await page.getByText("Nada pendiente ahora").waitFor();
    await screenshot(page, `followup-panel-${name}`);
    await page.context().close();
  });
});
