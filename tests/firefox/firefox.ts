// Harness for the Firefox tests: Debian's firefox-esr driven by puppeteer-core over WebDriver
// BiDi, pages opened from disk out of dist/, each context with the page clock pinned like the
// Chromium suite's (the same script: puppeteer has no clock of its own for Firefox).
import puppeteer, { type Browser, type BrowserContext, type ElementHandle, type Page } from "puppeteer-core";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import type { AgencySnapshot } from "../../payload/crm/core";
import { setClock } from "../../payload/crm/core/clock";
import { limaDate } from "../../payload/crm/core/dates";
import { buildSampleData } from "../../payload/crm/core/sampleData";
import { PERU_USER, TEST_NOW, instantMs, payloadUrl, pinnedClockScript, repoRoot, screenshotDir } from "../e2e/browser";
import { SNAPSHOT_KEY, USERS_KEY, storedAccount, type Account } from "../e2e/sales-helpers";

/** The browser: FIREFOX_PATH when set, else Debian's package. */
export function firefoxPath(): string {
  const path = process.env.FIREFOX_PATH ?? "/usr/bin/firefox-esr";
  if (!existsSync(path)) throw new Error(`Firefox no encontrado en ${path} (instálelo con make)`);
  return path;
}

/** The folder each launched browser saves its downloads in. */
const downloadFolders = new WeakMap<Browser, string>();

export async function launchFirefox(): Promise<Browser> {
  // Firefox keeps its own files under HOME even with a throw-away profile.
  const home = resolve(repoRoot, "build/firefox-home");
  mkdirSync(home, { recursive: true });
  // One downloads folder per browser: test files run side by side.
  const downloadsRoot = resolve(repoRoot, "build/firefox-downloads");
  mkdirSync(downloadsRoot, { recursive: true });
  const downloads = mkdtempSync(join(downloadsRoot, "descargas-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefoxPath(),
    headless: true,
    env: { ...process.env, HOME: home, TZ: PERU_USER.timezoneId, LANG: "es_PE.UTF-8" },
    extraPrefsFirefox: {
      "intl.accept_languages": "es-PE, es",
      "intl.locale.requested": "es-PE",
      // As in a user's Firefox (the automation's profile turns it off): each file opened from
      // disk is an origin of its own, not one with every other local file.
      "security.fileuri.strict_origin_policy": true,
      // Downloads go straight into the folder, without asking.
      "browser.download.folderList": 2,
      "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
    },
  });
  downloadFolders.set(browser, downloads);
  return browser;
}

/** The file's size, or 0 when it is gone. */
function fileSize(path: string): number {
  try {
    return statSync(path).size;
  } catch {
    return 0;
  }
}

/**
 * Runs `action` and waits for the one file it downloads to be complete in the browser's
 * downloads folder (emptied first); returns its path.
 */
export async function download(browser: Browser, action: () => Promise<void>, timeoutMs = 20_000): Promise<string> {
  const folder = downloadFolders.get(browser);
  if (!folder) throw new Error("navegador sin carpeta de descargas (use launchFirefox)");
  for (const name of readdirSync(folder)) rmSync(join(folder, name), { recursive: true, force: true });
  await action();
  const deadline = Date.now() + timeoutMs;
  let last = "";
  while (Date.now() < deadline) {
    const names = readdirSync(folder);
    // While Firefox writes, a ".part" file stands beside the final name; it may also write under
    // a temporary name first and rename it, so a file can vanish between the listing and its
    // size: only a name and size seen twice in a row count.
    const path = names.length === 1 && !names[0].endsWith(".part") ? join(folder, names[0]) : "";
    const bytes = path && existsSync(path) ? fileSize(path) : 0;
    const seen = bytes > 0 ? `${names[0]}:${bytes}` : "";
    if (seen && seen === last) return path;
    last = seen;
    await new Promise((r) => setTimeout(r, 150));
  }
  throw new Error(`ninguna descarga terminada en ${folder}: ${readdirSync(folder).join(", ") || "vacía"}`);
}

export interface Opened {
  context: BrowserContext;
  page: Page;
  /** Uncaught page errors and console errors. */
  errors: string[];
  /** The page clock's start (ms). */
  start: number;
}

/**
 * A fresh context (its own storage) with one page on a payload file, its clock pinned. `stored`
 * is written into the page's local storage before its own scripts run, on this first load only
 * (as a copy already in use would have it). Firefox gives each file opened from disk a storage
 * of its own, so no other page can write it beforehand.
 */
export async function openInFirefox(
  browser: Browser,
  file: string,
  options: { now?: string; suffix?: string; stored?: Record<string, string> } = {},
): Promise<Opened> {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const start = instantMs(options.now ?? TEST_NOW);
  await page.evaluateOnNewDocument(pinnedClockScript(start));
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push("consola: " + message.text());
  });
  const planting = options.stored
    ? await page.evaluateOnNewDocument((entries) => {
        // Also run at once in the page's blank first document, which has no storage.
        if (location.protocol !== "file:") return;
        for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
      }, options.stored)
    : null;
  await page.goto(payloadUrl(file, options.suffix));
  if (planting) await page.removeScriptToEvaluateOnNewDocument(planting.identifier);
  return { context, page, errors, start };
}

/** The sample agency as the demo builds it at the page clock's start (TEST_NOW). */
export function sampleAgency(): AgencySnapshot {
  setClock(instantMs(TEST_NOW));
  try {
    return buildSampleData();
  } finally {
    setClock(null);
  }
}

/**
 * The local edition signed in as `who` (an administrator unless told), with the accounts and
 * the snapshot already stored.
 */
export async function openLocalSignedIn(browser: Browser, snapshot: unknown, who: Account, accounts: Account[] = [who]): Promise<Opened> {
  const opened = await openInFirefox(browser, "CRM-local.html", {
    stored: { [USERS_KEY]: JSON.stringify(accounts.map(storedAccount)), [SNAPSHOT_KEY]: JSON.stringify(snapshot) },
  });
  const { page } = opened;
  await typeInto(page, 'input[placeholder="Tu usuario"]', who.username);
  await typeInto(page, 'input[placeholder="Tu contraseña"]', who.password);
  await press(page, "Entrar al CRM");
  await page.waitForSelector('[data-testid="identity-button"]', { timeout: 15_000 });
  return opened;
}

/** Goes to a section through the navigation rail and waits for its page heading. */
export async function section(page: Page, label: string, heading = label): Promise<void> {
  await press(page, label, "aside nav");
  await page.waitForFunction((heading) => document.querySelector("main h1")?.textContent === heading, { timeout: 10_000 }, heading);
}

/** The Lima dates the page clock went through since it was opened (one, or two across midnight). */
export async function pageDates(opened: Opened): Promise<string[]> {
  const now = await opened.page.evaluate(() => Date.now());
  return [...new Set([limaDate(opened.start), limaDate(now)])];
}

/**
 * The visible control (button, link, menu item) named exactly `name` (its aria-label, else its
 * text without extra spaces), inside `within` when given (a CSS selector), once it is there.
 */
export async function control(page: Page, name: string, within = "body"): Promise<ElementHandle<Element>> {
  const handle = await page.waitForFunction(
    (name, within) => {
      const scope = document.querySelector(within);
      if (!scope) return null;
      const all = scope.querySelectorAll('button, a, [role="button"], [role="menuitem"]');
      return (
        Array.from(all).find((el) => {
          const called = (el.getAttribute("aria-label") || el.textContent || "").replace(/\s+/g, " ").trim();
          return called === name && el.getClientRects().length > 0;
        }) ?? null
      );
    },
    { timeout: 10_000 },
    name,
    within,
  );
  return handle.asElement() as ElementHandle<Element>;
}

/** Clicks the control named `name` the way a user does (pointer events from the browser). */
export async function press(page: Page, name: string, within?: string): Promise<void> {
  await (await control(page, name, within)).click();
}

/** Waits until an element matching `selector` shows `text` (exactly, or matching a pattern). */
export async function waitForText(page: Page, selector: string, text: string | RegExp): Promise<string> {
  const pattern = typeof text === "string" ? { source: `^${text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`, flags: "" } : { source: text.source, flags: text.flags };
  const handle = await page.waitForFunction(
    (selector, source, flags) => {
      const re = new RegExp(source, flags);
      for (const el of Array.from(document.querySelectorAll(selector))) {
        const shown = (el as HTMLElement).innerText?.trim() ?? "";
        if (re.test(shown)) return shown;
      }
      return null;
    },
    { timeout: 10_000 },
    selector,
    pattern.source,
    pattern.flags,
  );
  return (await handle.jsonValue()) as string;
}

/** Types into the input found by `selector` (after clearing it), key by key. */
export async function typeInto(page: Page, selector: string, text: string): Promise<void> {
  const input = await page.waitForSelector(selector, { visible: true, timeout: 10_000 });
  await input!.click({ count: 3 });
  await input!.press("Backspace");
  await input!.type(text);
}

export async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(screenshotDir, { recursive: true });
  // Colour transitions of a control just pressed are let finish (never-ending ones aside).
  await page
    .waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running" || a.effect?.getComputedTiming().endTime === Infinity), { timeout: 2000 })
    .catch(() => undefined);
  await page.screenshot({ path: resolve(screenshotDir, `${name}.png`) as `${string}.png`, fullPage: true });
}
