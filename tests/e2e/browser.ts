// Shared harness for the end-to-end tests: Debian's Chromium driven by playwright-core,
// pages opened from disk out of dist/.
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { limaDate } from "../../payload/crm/core/dates";
import { dirname, resolve } from "node:path";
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
  /**
   * The instant (ISO text) the page clock starts from; TEST_NOW when not given. Only `Date` and
   * Intl's default "now" are moved: timers and `performance` stay real. `null` leaves the clock
   * to the test, for one that drives Playwright's `page.clock` (`install({ time })`, `runFor`):
   * that clock takes the page's `Date` as the real time, so it must not run over a pinned one.
   */
  now?: string | null;
  viewport?: { width: number; height: number };
  colorScheme?: "light" | "dark";
}

/** What a user of the agency in Peru sees: Peruvian Spanish, Lima time. */
export const PERU_USER = { locale: "es-PE", timezoneId: "America/Lima" } as const;

// ---- the page clock ---------------------------------------------------------------------------
// Every page a test opens starts at one fixed instant, so that nothing depends on the day the
// suite runs. VALDORANTA_TEST_NOW moves the whole suite to another instant (any ISO text), which
// is how the suite is checked on every weekday and across Lima's midnight.

/** 10:00 in Lima on a Wednesday. */
const DEFAULT_TEST_NOW = "2026-12-16T15:00:00.000Z";

/** An ISO instant as milliseconds; fails on anything that does not read as one. */
export function instantMs(text: string): number {
  const ms = Date.parse(text);
  if (!/^\d{4}-\d{2}-\d{2}T/.test(text) || !Number.isFinite(ms)) {
    throw new Error(`Instante no válido para el reloj de las pruebas: ${JSON.stringify(text)}`);
  }
  return ms;
}

/** The instant the pages of this run start from. */
export const TEST_NOW: string = new Date(instantMs(process.env.VALDORANTA_TEST_NOW?.trim() || DEFAULT_TEST_NOW)).toISOString();

/**
 * Script that moves the page's clock to `startMs` at the moment `anchorMs` (this process's
 * clock, when the context was opened); from there it runs on with the real time, across
 * reloads and in every page of the context. Plain JavaScript, so that any browser driver can
 * run it before the page's own scripts. `performance`, timers and animation frames stay the
 * browser's own, so performance marks and idle callbacks behave as without the pin.
 */
export function pinnedClockScript(startMs: number, anchorMs: number = Date.now()): string {
  return `(() => {
  const NativeDate = Date;
  if (NativeDate.pinnedForTests) return;
  const realNow = NativeDate.now.bind(NativeDate);
  const shift = ${startMs} - ${anchorMs};
  // Once a test installs Playwright's own clock, that clock takes over: it reads this Date as
  // the real time, so from then on this one gives the real time.
  const now = () => (globalThis.__pwClock ? realNow() : realNow() + shift);
  function PinnedDate(...args) {
    if (!new.target) return new NativeDate(now()).toString();
    return Reflect.construct(NativeDate, args.length ? args : [now()], new.target);
  }
  // Not enumerable, like the native ones: Playwright's clock copies enumerable statics over its own.
  const statics = { name: "Date", length: 7, now, parse: NativeDate.parse, UTC: NativeDate.UTC, pinnedForTests: true, toString: () => NativeDate.toString() };
  for (const [key, value] of Object.entries(statics)) Object.defineProperty(PinnedDate, key, { value, writable: key !== "name" && key !== "length", configurable: true });
  PinnedDate.prototype = NativeDate.prototype;
  Object.defineProperty(NativeDate.prototype, "constructor", { value: PinnedDate, writable: true, configurable: true });
  globalThis.Date = PinnedDate;
  const formats = Intl.DateTimeFormat.prototype;
  const formatGetter = Object.getOwnPropertyDescriptor(formats, "format").get;
  Object.defineProperty(formats, "format", {
    configurable: true,
    get() {
      const format = formatGetter.call(this);
      return (date) => format(date === undefined ? now() : date);
    },
  });
  const toParts = formats.formatToParts;
  formats.formatToParts = function (date) {
    return toParts.call(this, date === undefined ? now() : date);
  };
})();`;
}

/** The instant each context's clock started from. */
const contextStarts = new WeakMap<BrowserContext, number>();

/**
 * A fresh context (its own storage) as a user in Peru has it, with the page clock pinned to
 * `now` (TEST_NOW when not given; null: see OpenOptions). Every helper that opens a page goes
 * through here.
 */
export async function newTestContext(browser: Browser, options: OpenOptions & { acceptDownloads?: boolean } = {}): Promise<BrowserContext> {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 1280, height: 800 },
    colorScheme: options.colorScheme ?? "light",
    acceptDownloads: options.acceptDownloads ?? true,
    ...PERU_USER,
  });
  if (options.now !== null) {
    const start = instantMs(options.now ?? TEST_NOW);
    await context.addInitScript({ content: pinnedClockScript(start) });
    contextStarts.set(context, start);
  }
  return context;
}

/** The page clock's current instant, in milliseconds. */
export function pageNow(page: Page): Promise<number> {
  return page.evaluate(() => Date.now());
}

/** The span of the page clock since its context was opened: from its pinned start to now (ms). */
export async function pageClockSpan(page: Page): Promise<{ from: number; to: number }> {
  const from = contextStarts.get(page.context());
  if (from === undefined) throw new Error("contexto sin reloj fijado: ábralo con newTestContext");
  return { from, to: await pageNow(page) };
}

/**
 * The Lima calendar dates the page's clock has gone through since its context was opened:
 * one date, or two when Lima's midnight fell in between. A date the page wrote is one of them.
 */
export async function pageDates(page: Page): Promise<string[]> {
  const { from, to } = await pageClockSpan(page);
  return [...new Set([limaDate(from), limaDate(to)])];
}

/** A Lima calendar date as the top bar writes it out: "Sábado, 19 de diciembre". */
export function writtenOut(date: string): string {
  const text = new Intl.DateTimeFormat("es-PE", { weekday: "long", day: "numeric", month: "long", timeZone: "UTC" }).format(Date.parse(date + "T12:00:00Z"));
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** A fresh context (its own storage) with one page opened on a payload file. */
export async function openPayload(
  browser: Browser,
  fileName: string,
  options: OpenOptions & { suffix?: string } = {},
): Promise<{ context: BrowserContext; page: Page; errors: string[] }> {
  const context = await newTestContext(browser, options);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(payloadUrl(fileName, options.suffix));
  return { context, page, errors };
}

/**
 * Sets keys of the local storage that every page opened from disk shares, from a blank page of
 * our own (`page` ends there; it goes on to the edition with `goto`). Storage is written by a
 * page's script, never by an init script: in Chromium an init script that touches local storage
 * at document creation may see the area still empty, and so may the page's own start-up right
 * after it (what another page of the context stored arrives moments later).
 */
export async function writeDiskStorage(page: Page, entries: Record<string, string | null>): Promise<void> {
  const path = resolve(repoRoot, "build/e2e/almacenamiento.html");
  if (!existsSync(path)) {
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, "<!doctype html><meta charset=\"utf-8\"><title>Almacenamiento de prueba</title>\n");
  }
  await page.goto(pathToFileURL(path).href);
  await page.evaluate((entries) => {
    for (const [key, value] of Object.entries(entries)) {
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, value);
    }
  }, entries);
}

export async function screenshot(page: Page, name: string): Promise<string> {
  mkdirSync(screenshotDir, { recursive: true });
  const path = resolve(screenshotDir, `${name}.png`);
  await page.screenshot({ path, fullPage: true });
  return path;
}
