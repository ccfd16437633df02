// Harness for the Firefox tests: Debian's firefox-esr driven by puppeteer-core over WebDriver
// BiDi, pages opened from disk out of dist/, each context with the page clock pinned like the
// Chromium suite's (the same script: puppeteer has no clock of its own for Firefox).
import puppeteer, { type Browser, type BrowserContext, type ElementHandle, type Page } from "puppeteer-core";
import { existsSync, mkdirSync } from "node:fs";
import { resolve } from "node:path";
import { limaDate } from "../../payload/crm/core/dates";
import { PERU_USER, TEST_NOW, instantMs, payloadUrl, pinnedClockScript, repoRoot, screenshotDir } from "../e2e/browser";

/** The browser: FIREFOX_PATH when set, else Debian's package. */
export function firefoxPath(): string {
  const path = process.env.FIREFOX_PATH ?? "/usr/bin/firefox-esr";
  if (!existsSync(path)) throw new Error(`Firefox no encontrado en ${path} (instálelo con make)`);
  return path;
}

export async function launchFirefox(): Promise<Browser> {
  // Firefox keeps its own files under HOME even with a throw-away profile.
  const home = resolve(repoRoot, "build/firefox-home");
  mkdirSync(home, { recursive: true });
  return puppeteer.launch({
    browser: "firefox",
    executablePath: firefoxPath(),
    headless: true,
    env: { ...process.env, HOME: home, TZ: PERU_USER.timezoneId, LANG: "es_PE.UTF-8" },
    extraPrefsFirefox: {
      "intl.accept_languages": "es-PE, es",
      "intl.locale.requested": "es-PE",
    },
  });
}

export interface Opened {
  context: BrowserContext;
  page: Page;
  errors: string[];
  /** The page clock's start (ms). */
  start: number;
}

/** A fresh context (its own storage) with one page on a payload file, its clock pinned. */
export async function openInFirefox(browser: Browser, file: string, options: { now?: string; suffix?: string } = {}): Promise<Opened> {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const start = instantMs(options.now ?? TEST_NOW);
  await page.evaluateOnNewDocument(pinnedClockScript(start));
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(payloadUrl(file, options.suffix));
  return { context, page, errors, start };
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
  await page.screenshot({ path: resolve(screenshotDir, `${name}.png`) as `${string}.png`, fullPage: true });
}
