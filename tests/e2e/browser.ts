// Shared harness for the end-to-end tests: Debian's Chromium driven by playwright-core,
// pages opened from disk out of dist/.
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { existsSync, mkdirSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

export const repoRoot = resolve(__dirname, "../..");
export const distPayload = resolve(repoRoot, "dist/payload");
export const screenshotDir = resolve(repoRoot, "build/screenshots");

/** The browser: CHROMIUM_PATH when set, else Debian's package. */
export function chromiumPath(): string {
  const path = process.env.CHROMIUM_PATH ?? "/usr/bin/chromium";
  if (!existsSync(path)) throw new Error(`Chromium no encontrado en ${path} (instálelo con make)`);
  return path;
}

export async function launchBrowser(extraArgs: string[] = []): Promise<Browser> {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // The browser's own language (date fields, native controls) follows LANGUAGE on Linux;
    // its Spanish texts come with Debian's chromium-l10n.
    env: { ...process.env, LANGUAGE: PERU_USER.locale, LANG: "es_PE.UTF-8" },
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...extraArgs,
    ],
  });
}

/** file:// address of a built payload file, with an optional hash or query. */
export function payloadUrl(fileName: string, suffix = ""): string {
  const path = resolve(distPayload, fileName);
  if (!existsSync(path)) throw new Error(`${path} no existe: ejecute make antes de las pruebas`);
  return pathToFileURL(path).href + suffix;
}

export interface OpenOptions {
  /** Pin the page clock to this instant (ISO text). */
  now?: string;
  viewport?: { width: number; height: number };
  colorScheme?: "light" | "dark";
}

/** What a user of the agency in Peru sees: Peruvian Spanish, Lima time. */
export const PERU_USER = { locale: "es-PE", timezoneId: "America/Lima" } as const;

/** A fresh context (its own storage) with one page opened on a payload file. */
export async function openPayload(
  browser: Browser,
  fileName: string,
  options: OpenOptions & { suffix?: string } = {},
): Promise<{ context: BrowserContext; page: Page; errors: string[] }> {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 1280, height: 800 },
    colorScheme: options.colorScheme ?? "light",
    acceptDownloads: true,
    ...PERU_USER,
  });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  if (options.now) await page.clock.install({ time: new Date(options.now) });
  await page.goto(payloadUrl(fileName, options.suffix));
  return { context, page, errors };
}

export async function screenshot(page: Page, name: string): Promise<string> {
  mkdirSync(screenshotDir, { recursive: true });
  const path = resolve(screenshotDir, `${name}.png`);
  await page.screenshot({ path, fullPage: true });
  return path;
}
