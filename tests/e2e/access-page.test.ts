// The access page as shipped: its texts and controls, the workspace texts, its own
// content-security policy, the links to the two CRM editions and its layout.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser, newTestContext, openPayload, payloadUrl, screenshot } from "./browser";
import { buildTestPage, removeTestPages } from "./access-office";
import { inlineScript, scriptHash } from "../../payload/access/build.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  removeTestPages();
});

const FIRST_STATUS = "Se verificará el servidor antes de abrir el inicio de sesión. Requiere internet.";
const TEST_TEXT = "Usa únicamente datos ficticios en las pruebas.";
const PROD_TEXT = "Utiliza la oficina real solo cuando Gerencia confirme su activación.";

const statusText = (page: Page) => page.locator("#status").textContent();

describe.concurrent("access page", () => {
  it("shows exactly its elements and texts, in order", async () => {
    const { page, context, errors } = await openPayload(browser, "Inicio.html");
    const shape = await page.evaluate(() => {
      const text = (el: Element | null) => el?.textContent?.replace(/\s+/g, " ").trim() ?? null;
      const mark = document.querySelector("header img") as HTMLImageElement;
      const select = document.getElementById("workspace") as HTMLSelectElement;
      const status = document.getElementById("status")!;
      const icon = document.querySelector('link[rel="icon"]') as HTMLLinkElement;
      return {
        lang: document.documentElement.lang,
        title: document.title,
        favicon: icon.href.startsWith("data:image/svg+xml,"),
        bodyOrder: [...document.querySelectorAll("body > .page > *")].map((el) => el.tagName.toLowerCase()),
        header: {
          mark: { width: mark.width, height: mark.height, alt: mark.getAttribute("alt"), data: mark.src.startsWith("data:image/svg+xml,") },
          word: text(document.querySelector("header .brand")),
          badge: text(document.querySelector("header .badge")),
        },
        hero: [...document.querySelectorAll(".hero > *")].map((el) => [el.tagName.toLowerCase(), text(el)]),
        label: { text: text(document.querySelector(`label[for="workspace"]`)) },
        options: [...select.options].map((o) => [o.value, o.textContent]),
        selected: select.value,
        button: { text: text(document.getElementById("connect")), type: document.getElementById("connect")!.getAttribute("type") },
        status: { tag: status.tagName.toLowerCase(), role: status.getAttribute("role"), live: status.getAttribute("aria-live"), text: status.textContent, className: status.className },
        cards: [...document.querySelectorAll(".cards > .card")].map((card) => ({
          heading: text(card.querySelector("h2")),
          text: text(card.querySelector("p")),
          link: [card.querySelector("a")!.getAttribute("href"), text(card.querySelector("a")), !!card.querySelector("a svg")],
        })),
        footer: [...document.querySelectorAll("footer > *")].map(text),
        scripts: document.scripts.length,
      };
    });
    expect(shape).toEqual({
      lang: "es-PE",
      title: "Valdoranta · Centro de acceso",
      favicon: true,
      bodyOrder: ["header", "main", "footer"],
      header: { mark: { width: 39, height: 39, alt: "", data: true }, word: "Valdoranta", badge: "CRM · 0.16" },
      hero: [
        ["p", "ACCESO DEL EQUIPO"],
        ["h1", "Oficina compartida"],
        ["p", "Consulta las reservas, prepara itinerarios y coordina los viajes con tu equipo."],
      ],
      label: { text: "Elige el entorno de la agencia" },
      options: [
        ["produccion", "Agencia · oficina.valdoranta.example"],
        ["prueba", "Pruebas · pruebas.valdoranta.example"],
      ],
      selected: "produccion",
      button: { text: "Comprobar y entrar", type: "button" },
      status: { tag: "p", role: "status", live: "polite", text: FIRST_STATUS, className: "" },
      cards: [
        {
          heading: "Explorar la demo",
          text: "Practica con viajeros ficticios, cotizaciones y reservas. Al recargar se restablecen los ejemplos.",
          link: ["Ver-demo.html", "Abrir demostración", true],
        },
        {
          heading: "Piloto local",
          text: "Empieza con una agencia vacía. Usa datos ficticios y guarda un respaldo. Los registros se quedan en este navegador.",
          link: ["CRM-local.html", "Abrir piloto", true],
        },
      ],
      footer: ["Las pruebas locales están separadas de la oficina y no envían avisos automáticos.", "Mac · Windows · Web"],
      scripts: 1,
    });
    // The office card holds the hero, then the label, the select, the button and the status line.
    const controlOrder = await page.evaluate(() =>
      [...document.querySelectorAll(".office .hero, .office label, #workspace, #connect, #status")].map((el) => el.id || el.className || el.tagName),
    );
    expect(controlOrder).toEqual(["hero", "LABEL", "workspace", "connect", "status"]);
    expect(errors).toEqual([]);
    await context.close();
  });

  it("changing the workspace sets its text and clears an error mark", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html");
    await page.evaluate(() => document.getElementById("status")!.classList.add("error"));
    await page.selectOption("#workspace", "prueba");
    expect(await statusText(page)).toBe(TEST_TEXT);
    expect(await page.locator("#status").getAttribute("class")).toBe("");
    await page.selectOption("#workspace", "produccion");
    expect(await statusText(page)).toBe(PROD_TEXT);
    await context.close();
  });

  it("runs its script under its own policy, which refuses other connections", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html");
    const violations: string[] = [];
    page.on("console", (m) => {
      if (m.type() === "error") violations.push(m.text());
    });
    await page.selectOption("#workspace", "prueba");
    expect(await statusText(page)).toBe(TEST_TEXT);
    const blocked = await page.evaluate(
      () =>
        new Promise<string>((resolve) => {
          document.addEventListener("securitypolicyviolation", (e) => resolve(e.effectiveDirective), { once: true });
          fetch("https://127.0.0.1:9/oficina.php").catch(() => undefined);
        }),
    );
    expect(blocked).toBe("connect-src");
    expect(violations.filter((v) => /inline script/i.test(v))).toEqual([]);
    await context.close();
  });

  it("a one-byte change to the script is refused by the policy", async () => {
    let changedHtml = "";
    const url = buildTestPage("changed-script", { prod: "https://oficina.valdoranta.example", test: "https://pruebas.valdoranta.example" }, (html) => {
      const changed = html.replace("Utiliza la oficina real", "Utiliza la oficina Real");
      changedHtml = changed;
      expect(Buffer.byteLength(changed)).toBe(Buffer.byteLength(html));
      expect(changed).not.toBe(html);
      return changed;
    });
    const context = await newTestContext(browser);
    const page = await context.newPage();
    const messages: string[] = [];
    page.on("console", (m) => messages.push(m.text()));
    await page.goto(url);
    await page.selectOption("#workspace", "prueba");
    await page.click("#connect");
    expect(await statusText(page)).toBe(FIRST_STATUS);
    const refusal = messages.find((m) => /inline script violates .*script-src/.test(m));
    expect(refusal).toBeDefined();
    // The browser names the hash the changed script would need: the same digest the build computes.
    expect(refusal).toContain(scriptHash(inlineScript(changedHtml)).replace(/^'|'$/g, ""));
    await context.close();
  });

  it("its links open the two editions beside it, with no network; coming back starts afresh", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html");
    await context.setOffline(true);
    await page.selectOption("#workspace", "prueba");
    await page.reload();
    expect(await page.locator("#workspace").inputValue()).toBe("produccion");
    expect(await statusText(page)).toBe(FIRST_STATUS);
    await page.selectOption("#workspace", "prueba");
    await page.click("text=Abrir demostración");
    await page.waitForURL(payloadUrl("Ver-demo.html"));
    expect(await page.title()).toBe("Valdoranta · Demostración");
    await page.goBack();
    expect(await page.locator("#workspace").inputValue()).toBe("produccion");
    expect(await statusText(page)).toBe(FIRST_STATUS);
    await page.click("text=Abrir piloto");
    await page.waitForURL(payloadUrl("CRM-local.html"));
    expect(await page.title()).toBe("Valdoranta · Piloto local");
    await context.close();
  });
});

describe.concurrent("access page layout", () => {
  const layout = (page: Page) =>
    page.evaluate(() => {
      const box = (selector: string) => {
        const r = document.querySelector(selector)!.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
      };
      return {
        viewport: document.documentElement.clientWidth,
        page: box(".page"),
        first: box(".cards > .card:nth-child(1)"),
        second: box(".cards > .card:nth-child(2)"),
        select: box("#workspace"),
        button: box("#connect"),
        footer: box("footer"),
        footerRight: box("footer > span:last-child"),
        // Room for text inside the select, and the width the chosen office's label needs.
        selectRoom: (() => {
          const select = document.getElementById("workspace") as HTMLSelectElement;
          const style = getComputedStyle(select);
          const room = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
          const context = document.createElement("canvas").getContext("2d")!;
          context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
          return { room, label: context.measureText(select.options[select.selectedIndex].text).width };
        })(),
        error: getComputedStyle(document.getElementById("status")!).color,
        background: getComputedStyle(document.body).backgroundColor,
      };
    });

  it("desktop: at most 976 px wide and centred, cards side by side, light page", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html", { viewport: { width: 1280, height: 800 } });
    const l = await layout(page);
    expect(l.page.width).toBeLessThanOrEqual(976);
    expect(Math.abs(l.page.left - (l.viewport - l.page.right))).toBeLessThanOrEqual(1);
    expect(l.first.top).toBe(l.second.top);
    expect(l.second.left).toBeGreaterThan(l.first.right);
    expect(l.button.top).toBe(l.select.top);
    expect(Math.abs(l.footerRight.right - l.footer.right)).toBeLessThan(1);
    const [r, g, b] = l.background.match(/\d+/g)!.map(Number);
    expect(Math.min(r, g, b)).toBeGreaterThan(230);
    await screenshot(page, "access-desktop");
    await page.selectOption("#workspace", "prueba");
    await screenshot(page, "access-desktop-prueba");
    await context.close();
  });

  it.each([400, 629])("%i px: cards stacked, select above a full-width button", async (width) => {
    const { page, context } = await openPayload(browser, "Inicio.html", { viewport: { width, height: 900 } });
    const l = await layout(page);
    expect(l.second.top).toBeGreaterThan(l.first.bottom);
    expect(l.second.left).toBe(l.first.left);
    expect(l.button.top).toBeGreaterThanOrEqual(l.select.bottom);
    expect(l.button.width).toBe(l.select.width);
    expect(l.button.left).toBe(l.select.left);
    expect(l.selectRoom.label).toBeLessThanOrEqual(l.selectRoom.room);
    expect(Math.abs(l.footerRight.right - l.footer.right)).toBeLessThan(1);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBe(width);
    if (width === 400) await screenshot(page, "access-400");
    await context.close();
  });

  it("630 px: cards side by side again", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html", { viewport: { width: 630, height: 900 } });
    const l = await layout(page);
    expect(l.first.top).toBe(l.second.top);
    await context.close();
  });

  it("the error status is dark orange", async () => {
    const { page, context } = await openPayload(browser, "Inicio.html");
    await page.evaluate(() => (document.getElementById("status")!.className = "error"));
    const [r, g, b] = (await layout(page)).error.match(/\d+/g)!.map(Number);
    // Orange: red ahead of green ahead of blue; dark: well below full brightness.
    expect(r).toBeGreaterThan(g);
    expect(g).toBeGreaterThan(b);
    expect(r).toBeLessThan(220);
    expect(g / r).toBeGreaterThan(0.2);
    expect(g / r).toBeLessThan(0.65);
    await context.close();
  });
});
