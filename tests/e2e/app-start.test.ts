import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";
import { DEMO, LOCAL, createAccess, openFresh } from "./app-helpers";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe("start-up", () => {
  it("shows only the fallback page when the local edition's storage refuses writes", async () => {
    const init = `Storage.prototype.setItem = function () { throw new DOMException("denied", "SecurityError"); };`;
    const { context, page } = await openFresh(browser, LOCAL, { init });
    const root = page.locator("#root");
    await expect(root.locator("h1").innerText()).resolves.toBe("El piloto necesita almacenamiento local");
    await expect(root.locator("p").innerText()).resolves.toBe(
      "Abre el archivo en una ventana normal de un navegador actualizado. También puedes explorar la demo sin guardar datos.",
    );
    const link = root.getByRole("link", { name: "Abrir la demo" });
    await expect(link.getAttribute("href")).resolves.toBe("Ver-demo.html");
    // Nothing else ran: no toast area, no handlers turning errors into the overlay.
    expect(await page.locator("[data-sonner-toaster]").count()).toBe(0);
    await page.evaluate(() => setTimeout(() => { throw new Error("después"); }));
    await page.waitForTimeout(100);
    expect(await page.locator("#fatal-error-overlay").count()).toBe(0);
    await context.close();
  });

  it("shows one overlay for uncaught failures, with the message literally", async () => {
    const { context, page } = await openFresh(browser, DEMO);
    await page.getByTestId("identity-button").waitFor();
    await page.evaluate(() => {
      setTimeout(() => { throw new Error("primero"); });
      setTimeout(() => { throw new Error("<b>segundo</b> & <i>"); }, 20);
    });
    const overlay = page.locator("#fatal-error-overlay");
    await overlay.getByText("<b>segundo</b> & <i>").waitFor();
    expect(await overlay.count()).toBe(1);
    expect(await overlay.locator("b").count()).toBe(0);
    await expect(overlay.locator("h1").innerText()).resolves.toBe("Error al cargar");
    await page.evaluate(() => {
      void Promise.reject(new Error("promesa rechazada"));
    });
    await overlay.getByText("promesa rechazada").waitFor();
    expect(await page.locator("#fatal-error-overlay").count()).toBe(1);
    await overlay.getByRole("button", { name: "Recargar" }).click();
    await page.getByTestId("identity-button").waitFor();
    expect(await page.locator("#fatal-error-overlay").count()).toBe(0);
    await context.close();
  });

  it.each([
    ["#/COTIZAR", "quote"],
    ["#cotizacion-2024", "quote"],
    ["#pasajero/ABC/x?y=1", "abc"],
    ["?form=pasajero&salida=S1", "S1"],
    ["?form=pasajero", "crm"],
    ["#pasajero/", "crm"],
  ])("opens %s as %s", async (suffix, expected) => {
    const { context, page, errors } = await openFresh(browser, DEMO, { suffix });
    if (expected === "quote") {
      await page.getByRole("heading", { name: "Solicitud de cotización" }).waitFor();
    } else if (expected === "crm") {
      await page.getByTestId("identity-button").waitFor();
    } else {
      const registration = page.getByTestId("passenger-registration");
      await expect(registration.getAttribute("data-salida")).resolves.toBe(expected);
      // The route is chosen once: changing the hash does not switch views.
      await page.evaluate(() => (location.hash = ""));
      await page.waitForTimeout(50);
      expect(await registration.count()).toBe(1);
    }
    expect(errors).toEqual([]);
    await context.close();
  });
});

describe("the local edition's first frame", () => {
  // Records what the page shows in the first frame in which the CRM's root has content.
  const firstFrame = `
    globalThis.__firstFrame = null;
    new MutationObserver((_, observer) => {
      const root = document.getElementById("root");
      if (!root || !root.firstElementChild) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        globalThis.__firstFrame = { text: root.innerText, focused: document.activeElement && document.activeElement.id };
      });
    }).observe(document, { subtree: true, childList: true });`;

  it("draws the create-access page in its first frame, then focuses its first field", async () => {
    const { context, page } = await openFresh(browser, LOCAL, { init: firstFrame });
    await page.waitForFunction(() => (globalThis as { __firstFrame?: unknown }).__firstFrame);
    const frame = await page.evaluate(() => (globalThis as unknown as { __firstFrame: { text: string; focused: string | null } }).__firstFrame);
    expect(frame.text).toContain("Crea tu acceso");
    expect(frame.text).not.toContain("Cargando CRM...");
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe("access-first");
    await context.close();
  });

  it("draws the sign-in page in the first frame of a copy that has its access, then focuses the user name", async () => {
    const { context, page } = await openFresh(browser, LOCAL);
    await createAccess(page);
    await context.addInitScript({ content: firstFrame });
    await page.reload();
    await page.waitForFunction(() => (globalThis as { __firstFrame?: unknown }).__firstFrame);
    const frame = await page.evaluate(() => (globalThis as unknown as { __firstFrame: { text: string } }).__firstFrame);
    expect(frame.text).toContain("Iniciar sesión");
    expect(frame.text).not.toContain("Cargando CRM...");
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe("sign-in-username");
    await context.close();
  });
});

describe("the first screens' fonts", () => {
  // Each weight and size is one font the browser asks the system for while it lays out the
  // first frame; the agencies' fonts (Segoe UI, Arial) have no medium face, which would draw
  // as regular anyway.
  const weightsShown = (page: import("playwright-core").Page) =>
    page.evaluate(() => {
      const weights = new Map<string, string>();
      const walker = document.createTreeWalker(document.getElementById("root")!, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement!;
        if (!node.textContent!.trim() || element.getClientRects().length === 0) continue;
        weights.set(node.textContent!.trim().slice(0, 30), getComputedStyle(element).fontWeight);
      }
      return [...weights].filter(([, weight]) => !["400", "600", "700"].includes(weight));
    });

  it.each([
    ["demo shell", DEMO, false],
    ["create-access page", LOCAL, false],
    ["sign-in page", LOCAL, true],
  ])("the %s draws its texts in regular, semibold or bold only", async (_, file, withAccess) => {
    const { context, page } = await openFresh(browser, file);
    if (withAccess) {
      await createAccess(page);
      await page.reload();
    }
    await page.locator(file === DEMO ? '[data-testid="identity-button"]' : "form button[type=submit]").waitFor();
    expect(await weightsShown(page)).toEqual([]);
    await context.close();
  });
});

describe("demo edition", () => {
  it("keeps the icons' load events, sent when the page has loaded, away from the application's root", async () => {
    // Counts, on the root, the load events whose target is an icon; an image is the control.
    const init = `
      globalThis.__loads = { icons: 0, images: 0 };
      new MutationObserver((_, observer) => {
        const root = document.getElementById("root");
        if (!root) return;
        observer.disconnect();
        root.addEventListener("load", (event) => {
          if (event.target instanceof SVGElement) globalThis.__loads.icons += 1;
          if (event.target instanceof HTMLImageElement) globalThis.__loads.images += 1;
        }, true);
      }).observe(document, { subtree: true, childList: true });`;
    const { context, page } = await openFresh(browser, DEMO, { init });
    await page.getByTestId("identity-button").waitFor();
    await page.waitForFunction(() => document.readyState === "complete");
    await page.evaluate(async () => {
      const image = new Image();
      const loaded = new Promise((done) => image.addEventListener("load", done));
      image.src = "data:image/gif;base64,R0lGODlhAQABAAAAACwAAAAAAQABAAA=";
      document.getElementById("root")!.firstElementChild!.appendChild(image);
      await loaded;
    });
    expect(await page.locator("#root svg").count()).toBeGreaterThan(10);
    expect(await page.evaluate(() => (globalThis as unknown as { __loads: unknown }).__loads)).toEqual({ icons: 0, images: 1 });
    await context.close();
  });

  it("starts signed in and keeps every key in memory, never in the browser's storage", async () => {
    const { context, page } = await openFresh(browser, DEMO);
    await page.getByTestId("identity-button").waitFor();
    await expect(page.getByTestId("identity-button").innerText()).resolves.toContain("Administrador");
    await expect(page.getByTestId("mode-note").innerText()).resolves.toBe("Demo · Datos ficticios");
    await page.getByRole("button", { name: "Cambiar apariencia" }).click();
    const state = await page.evaluate(() => ({
      real: localStorage.length,
      data: JSON.parse((globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-crm-data.json") ?? "null"),
      users: JSON.parse((globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("valdoranta-users") ?? "null"),
      theme: (globalThis as unknown as { memoriaCRM: Storage }).memoriaCRM.getItem("crm-theme"),
    }));
    expect(state.real).toBe(0);
    expect(state.data.leads.length).toBeGreaterThan(0);
    expect(state.users).toEqual([expect.objectContaining({ id: "u1", username: "demo", role: "admin", active: true })]);
    expect(state.theme).toBe("dark");
    await context.close();
  });
});
