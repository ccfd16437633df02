// The access page's office check against stand-in offices on 127.0.0.1 over HTTPS.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, newTestContext, screenshot } from "./browser";
import {
  OFFICE_HOME_TITLE,
  type Answer,
  type Office,
  type Tls,
  buildTestPage,
  closedOrigin,
  makeCertificate,
  officeBody,
  removeTestPages,
  reply,
  startOffice,
  trustFlag,
} from "./access-office";

const FAILURE =
  "No se pudo verificar esta oficina. Comprueba tu conexión o consulta si la agencia ya activó el servidor. Puedes abrir la demo sin internet.";
const CHECKING = "Comprobando la oficina…";
const VERIFIED = "Oficina verificada. Abriendo el acceso…";
const STATUS_MARK = "[estado] ";

let tls: Tls;
let browser: Browser;
const offices: Office[] = [];
let pageCount = 0;

beforeAll(async () => {
  tls = makeCertificate();
  browser = await launchBrowser([trustFlag(tls)]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all(offices.map((o) => o.close()));
  removeTestPages();
});

interface Setup {
  prod?: Answer;
  test?: Answer;
  /** Use an origin where nothing listens for the production office. */
  prodDown?: boolean;
  /** Replace the page's timers with Playwright's clock. */
  clock?: boolean;
}

/** Two stand-in offices, a page built for them, opened from disk in a fresh context. */
async function open(setup: Setup) {
  const idle: Answer = reply("{}", "text/plain", 404);
  const prod = await startOffice(tls, setup.prod ?? idle);
  const test = await startOffice(tls, setup.test ?? idle);
  offices.push(prod, test);
  prod.peer = test;
  test.peer = prod;
  const prodOrigin = setup.prodDown ? await closedOrigin() : prod.origin;
  const url = buildTestPage(`check-${++pageCount}`, { prod: prodOrigin, test: test.origin });
  // With `clock`, Playwright's clock pins the instant (below) instead of the suite's.
  const context = await newTestContext(browser, { now: setup.clock ? null : undefined });
  const page = await context.newPage();
  // Every text the status line shows, in order, even when the page leaves right after.
  const history: string[] = [];
  page.on("console", (message) => {
    const text = message.text();
    if (text.startsWith(STATUS_MARK)) history.push(text.slice(STATUS_MARK.length));
  });
  await page.addInitScript((mark) => {
    document.addEventListener("DOMContentLoaded", () => {
      const status = document.getElementById("status")!;
      new MutationObserver(() => console.log(mark + status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
    });
  }, STATUS_MARK);
  if (setup.clock) await page.clock.install({ time: new Date("2026-03-02T14:00:00Z") });
  await page.goto(url);
  // A paused clock moves only when the test says so. Paused a minute on: on a loaded machine
  // the page may take more than a second to open, and a clock cannot be paused in its past.
  if (setup.clock) await page.clock.pauseAt(new Date("2026-03-02T14:01:00Z"));
  return { prod, test, prodOrigin, page, context, url, history };
}

const statusOf = (page: Page) =>
  page.evaluate(() => {
    const status = document.getElementById("status")!;
    return {
      text: status.textContent,
      className: status.className,
      buttonDisabled: (document.getElementById("connect") as HTMLButtonElement).disabled,
      selectDisabled: (document.getElementById("workspace") as HTMLSelectElement).disabled,
    };
  });

const failed = { text: FAILURE, className: "error", buttonDisabled: false, selectDisabled: false };
const checking = { text: CHECKING, className: "", buttonDisabled: true, selectDisabled: true };

async function expectFailure(page: Page, url: string) {
  await page.waitForFunction((text) => document.getElementById("status")?.textContent === text, FAILURE);
  expect(await statusOf(page)).toEqual(failed);
  expect(page.url()).toBe(url);
}

describe.concurrent("office check: success", () => {
  it("production office answering with a charset parameter: verified, then the tab goes to its /", async () => {
    const { prod, page, context, history } = await open({
      prod: reply((office) => officeBody(office.origin, "produccion", { extra: "ignorado" })),
    });
    await context.addCookies([{ name: "sesion", value: "secreta", url: prod.origin }]);
    await page.click("#connect");
    await page.waitForURL(`${prod.origin}/`);
    expect(history).toEqual([CHECKING, VERIFIED]);
    expect(await page.title()).toBe(OFFICE_HOME_TITLE);
    // One plain GET: no cookies, no referrer, no body, no headers of the page's own.
    expect(prod.checks).toHaveLength(1);
    const [check] = prod.checks;
    expect(check.method).toBe("GET");
    expect(check.body).toBe("");
    expect(check.headers.cookie).toBeUndefined();
    expect(check.headers.referer).toBeUndefined();
    expect(check.headers.authorization).toBeUndefined();
    expect(check.headers.origin).toBe("null");
    expect(check.headers["sec-fetch-mode"]).toBe("cors");
    expect(check.headers["content-type"]).toBeUndefined();
    await context.close();
  });

  it("test office chosen: checked with entorno prueba and opened", async () => {
    const { test, prod, page, context } = await open({
      test: reply((office) => officeBody(office.origin, "prueba"), "application/json"),
    });
    await page.selectOption("#workspace", "prueba");
    await page.click("#connect");
    await page.waitForURL(`${test.origin}/`);
    expect(test.checks).toHaveLength(1);
    expect(prod.checks).toHaveLength(0);
    await context.close();
  });
});

// Each row: what the production office answers when "produccion" is chosen.
const wrongAnswers: [string, Answer][] = [
  ["protocolo as the string \"1\"", reply((o) => officeBody(o.origin, "produccion", { protocolo: "1" }))],
  ["protocolo 2", reply((o) => officeBody(o.origin, "produccion", { protocolo: 2 }))],
  ["origen with a trailing slash", reply((o) => officeBody(o.origin, "produccion", { origen: `${o.origin}/` }))],
  ["the test office's origen", reply((o) => officeBody(o.peer!.origin, "produccion"))],
  ["entorno of the other workspace", reply((o) => officeBody(o.origin, "prueba"))],
  ["another producto", reply((o) => officeBody(o.origin, "produccion", { producto: "valdoranta" }))],
  ["a member missing", reply((o) => officeBody(o.origin, "produccion", { entorno: undefined }))],
  ["a body that is not JSON", reply("<html><body>Mantenimiento</body></html>")],
  ["a JSON array", reply((o) => `[${officeBody(o.origin, "produccion")}]`)],
  ["JSON null", reply("null")],
  ["a JSON string", reply('"valdoranta-agencias"')],
  ["status 500 with the right body", reply((o) => officeBody(o.origin, "produccion"), undefined, 500)],
  ["status 404", reply("{}", "application/json", 404)],
  ["no Content-Type", reply((o) => officeBody(o.origin, "produccion"), null)],
  ["Content-Type text/plain", reply((o) => officeBody(o.origin, "produccion"), "text/plain; charset=utf-8")],
  ["Content-Type text/html", reply((o) => officeBody(o.origin, "produccion"), "text/html")],
  [
    "a redirect to the office's own page",
    (res, o) => {
      res.writeHead(302, { Location: `${o.origin}/` });
      res.end();
    },
  ],
];

describe.concurrent("office check: failures", () => {
  it("a workspace value that is not one of the two offices contacts nobody", async () => {
    const { prod, test, page, context } = await open({
      prod: reply((o) => officeBody(o.origin, "produccion")),
      test: reply((o) => officeBody(o.origin, "prueba")),
    });
    for (const value of ["toString", "__proto__", "constructor", "Produccion"]) {
      await page.evaluate((v) => {
        const select = document.getElementById("workspace") as HTMLSelectElement;
        select.add(new Option(v, v));
        select.value = v;
      }, value);
      await page.click("#connect");
    }
    await new Promise((r) => setTimeout(r, 300));
    expect(await statusOf(page)).toEqual({ ...failed, text: "Se verificará el servidor antes de abrir el inicio de sesión. Requiere internet.", className: "" });
    expect(prod.checks.length + test.checks.length).toBe(0);
    await context.close();
  });


  it.each(wrongAnswers)("%s: the one error text, controls back, no navigation", async (_label, answer) => {
    const { prod, page, context, url } = await open({ prod: answer });
    await page.click("#connect");
    await expectFailure(page, url);
    expect(prod.checks).toHaveLength(1);
    await context.close();
  });

  it("a redirect is not followed, even to a right answer", async () => {
    const { prod, test, page, context, url } = await open({
      prod: (res, o) => {
        res.writeHead(307, { Location: `${o.peer!.origin}/oficina.php` });
        res.end();
      },
      test: reply((o) => officeBody(o.peer!.origin, "produccion")),
    });
    await page.click("#connect");
    await expectFailure(page, url);
    expect(prod.checks).toHaveLength(1);
    expect(test.checks).toHaveLength(0);
    await context.close();
  });

  it("test chosen, the test server answering as the production office: failure", async () => {
    const { page, context, url } = await open({
      test: reply((o) => officeBody(o.peer!.origin, "produccion")),
    });
    await page.selectOption("#workspace", "prueba");
    await page.click("#connect");
    await expectFailure(page, url);
    await context.close();
  });

  it("no server at all: failure, and the user may try again at once", async () => {
    const { page, context, url } = await open({ prodDown: true });
    await page.click("#connect");
    await expectFailure(page, url);
    await page.click("#connect");
    await expectFailure(page, url);
    await context.close();
  });

  it("a failed answer is not cached: a second try asks the office again", async () => {
    const { prod, page, context, url } = await open({
      prod: (res, o) => {
        res.writeHead(200, { "Content-Type": "application/json", "Cache-Control": "public, max-age=3600" });
        res.end(officeBody(o.origin, "prueba"));
      },
    });
    await page.click("#connect");
    await expectFailure(page, url);
    await page.click("#connect");
    await expectFailure(page, url);
    expect(prod.checks).toHaveLength(2);
    expect(prod.checks[1].headers["cache-control"]).toBe("no-cache");
    await context.close();
  });
});

describe.concurrent("office check: the 8 s limit", () => {
  const stalledBody: Answer = (res) => {
    res.writeHead(200, { "Content-Type": "application/json" });
    res.write('{"producto": "valdoranta-agencias", ');
  };
  const noAnswer: Answer = () => {};

  it.each([
    ["headers, then a body that stalls", stalledBody],
    ["no answer at all", noAnswer],
  ])("%s: still checking at 7999 ms, failed at 8000 ms", async (_label, answer) => {
    const { prod, page, context, url } = await open({ prod: answer, clock: true });
    await page.click("#connect");
    await prod.checkArrived();
    // Let the headers reach the page before the clock moves on.
    await new Promise((r) => setTimeout(r, 300));
    await page.clock.runFor(7999);
    expect(await statusOf(page)).toEqual(checking);
    await page.clock.runFor(1);
    await expectFailure(page, url);
    await context.close();
  });

  it("with the real clock: no answer, still checking after 6.5 s, then the failure", async () => {
    const { prod, page, context, url } = await open({ prod: noAnswer });
    const clicked = Date.now();
    await page.click("#connect");
    await prod.checkArrived();
    // Measured from before the click, so a slow machine can only make the wait longer.
    await page.waitForTimeout(Math.max(0, 6500 - (Date.now() - clicked)));
    expect(await statusOf(page)).toEqual(checking);
    await expectFailure(page, url);
    await context.close();
  });

  it("checking: controls disabled and dimmed, a second click ignored, then all enabled again", async () => {
    const { prod, page, context, url } = await open({ prod: stalledBody, clock: true });
    await page.click("#connect");
    await prod.checkArrived();
    expect(await statusOf(page)).toEqual(checking);
    const look = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById("connect")!);
      return { opacity: Number(style.opacity), cursor: style.cursor };
    });
    expect(look.opacity).toBeLessThan(0.8);
    expect(look.cursor).toBe("progress");
    await screenshot(page, "access-checking");
    await page.click("#connect", { force: true });
    await page.evaluate(() => document.getElementById("connect")!.dispatchEvent(new MouseEvent("click", { bubbles: true })));
    await page.focus("#connect").catch(() => undefined);
    await page.keyboard.press("Enter");
    await new Promise((r) => setTimeout(r, 300));
    expect(prod.checks).toHaveLength(1);
    await page.clock.runFor(8000);
    await expectFailure(page, url);
    expect(await page.evaluate(() => getComputedStyle(document.getElementById("connect")!).cursor)).toBe("pointer");
    await screenshot(page, "access-error");
    await context.close();
  });
});
