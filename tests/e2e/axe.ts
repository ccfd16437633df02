// Accessibility check of whatever a page shows right now: axe-core run inside the page
// (injected as an inline script, which the editions' content-security policy allows).
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Page } from "playwright-core";
import { expect } from "vitest";

const require = createRequire(import.meta.url);
let source: string | undefined;

function axeSource(): string {
  source ??= readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  return source;
}

export interface AxeViolation {
  id: string;
  impact: string | null;
  help: string;
  nodes: { target: string[]; summary: string }[];
}

async function injectAxe(page: Page): Promise<void> {
  if (await page.evaluate(() => "axe" in window)) return;
  try {
    await page.addScriptTag({ content: axeSource() });
  } catch (refused) {
    // The access page allows only its own script by hash: evaluated from outside instead.
    if (!String(refused).includes("Content Security Policy")) throw refused;
    await page.evaluate(axeSource());
  }
}

/** The rules axe finds broken on the page (all of its standard and best-practice rules). */
export async function axeViolations(page: Page): Promise<AxeViolation[]> {
  await injectAxe(page);
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run: (context: Document, options: object) => Promise<{ violations: any[] }> } }).axe;
    const result = await axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) => ({
      id: v.id,
      impact: v.impact ?? null,
      help: v.help,
      nodes: v.nodes.map((n: { target: unknown[]; failureSummary?: string }) => ({
        target: n.target.map(String),
        summary: (n.failureSummary ?? "").replace(/\s+/g, " ").trim(),
      })),
    }));
  });
}

/** One line per broken node: what a failing check prints. */
export function describeViolations(violations: AxeViolation[]): string[] {
  return violations.flatMap((v) => v.nodes.map((n) => `${v.id} (${v.impact}) ${n.target.join(" ")}: ${n.summary}`));
}

/** Waits until the page's transitions (a theme switch fades colours) have ended. */
async function settled(page: Page): Promise<void> {
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getComputedTiming().endTime !== Infinity)
        .map((a) => a.finished.catch(() => undefined)),
    ),
  );
}

/**
 * Marks the test failed, with the list of broken rules and nodes, when axe finds anything on
 * the page; the test goes on, so one run reports every screen.
 */
export async function expectNoAxeViolations(page: Page, label: string): Promise<void> {
  await settled(page);
  const found = describeViolations(await axeViolations(page));
  expect.soft(found, `axe en «${label}»`).toEqual([]);
}

/** The same check in the light and in the dark theme (the class "dark" on the root element). */
export async function expectAccessibleInBothThemes(page: Page, label: string): Promise<void> {
  const dark = await page.evaluate(() => document.documentElement.classList.contains("dark"));
  for (const theme of [dark, !dark]) {
    await page.evaluate((on) => document.documentElement.classList.toggle("dark", on), theme);
    await expectNoAxeViolations(page, `${label} · ${theme ? "oscuro" : "claro"}`);
  }
  await page.evaluate((on) => document.documentElement.classList.toggle("dark", on), dark);
}
