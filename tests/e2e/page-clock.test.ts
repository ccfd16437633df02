// The clock every test page starts with: pinned to one instant, running on from there, and
// giving way to Playwright's clock in a test that installs it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { TEST_NOW, launchBrowser, pageClockSpan } from "./browser";
import { DEMO, openFresh } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe("the test pages' clock", () => {
  it.each([TEST_NOW, "2030-01-01T00:00:00.000Z"])("starts at %s and runs on, across a reload; timers stay real", async (now) => {
    const { context, page } = await openFresh(browser, DEMO, { now });
    const start = Date.parse(now);
    const read = () =>
      page.evaluate(async () => {
        const before = Date.now();
        // A real timer and a real performance clock: 50 ms pass on both.
        const t0 = performance.now();
        await new Promise((done) => setTimeout(done, 50));
        return { before, after: new Date().getTime(), waited: performance.now() - t0, text: Date(), parts: new Intl.DateTimeFormat("en-CA", { timeZone: "UTC", year: "numeric", month: "2-digit", day: "2-digit" }).format() };
      });
    const first = await read();
    expect(first.before).toBeGreaterThanOrEqual(start);
    expect(first.after - first.before).toBeGreaterThanOrEqual(45);
    expect(first.waited).toBeGreaterThanOrEqual(45);
    expect(first.parts).toBe(new Date(first.after).toISOString().slice(0, 10));
    expect(new Date(first.text).getTime()).toBeGreaterThan(start - 1000);
    await page.reload();
    const second = await read();
    // Still the pinned clock after a reload, and it did not start again from the pin.
    expect(second.before).toBeGreaterThanOrEqual(first.after);
    const span = await pageClockSpan(page);
    expect(span.from).toBe(start);
    expect(second.after).toBeLessThanOrEqual(span.to);
    // Dates made from parts and subclasses behave as ever.
    expect(await page.evaluate(() => [new Date(2020, 1, 3).getDate(), new Date() instanceof Date, new (class extends Date {})().getTime() >= Date.now() - 1000])).toEqual([3, true, true]);
    await context.close();
  });

  it("gives way to Playwright's clock once a test installs it", async () => {
    // Pinned later than the real time on purpose: Playwright's clock must not add the gap.
    const { context, page } = await openFresh(browser, DEMO, { now: "2099-01-01T00:00:00Z" });
    await page.clock.install({ time: new Date("2026-03-02T14:00:00Z") });
    await page.reload();
    await page.clock.pauseAt(new Date("2026-03-02T14:00:01Z"));
    expect(await page.evaluate(() => new Date().toISOString())).toBe("2026-03-02T14:00:01.000Z");
    await page.clock.runFor(5000);
    expect(await page.evaluate(() => Date.now())).toBe(Date.parse("2026-03-02T14:00:06Z"));
    await context.close();
  });
});
