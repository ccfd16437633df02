import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import type { Browser } from "playwright-core";
import { distPayload, launchBrowser, openPayload } from "./browser";

const editions = [
  { file: "Ver-demo.html", title: "Valdoranta · Demostración" },
  { file: "CRM-local.html", title: "Valdoranta · Piloto local" },
];

describe("CRM edition files", () => {
  it.each(editions)("$file carries the page shell and nothing external", ({ file, title }) => {
    const html = readFileSync(resolve(distPayload, file), "utf8");
    const head = html.slice(0, html.indexOf("<style"));
    expect(head).toBe(
      [
        "<!doctype html>",
        '<html lang="es" dir="ltr">',
        "<head>",
        '<meta charset="UTF-8">',
        '<meta name="referrer" content="no-referrer">',
        `<meta http-equiv="Content-Security-Policy" content="connect-src 'none'; object-src 'none'; base-uri 'none'">`,
        '<meta name="viewport" content="width=device-width,initial-scale=1">',
        `<title>${title}</title>`,
        "  ",
      ].join("\n"),
    );
    // One style sheet in the head, one script right after the empty root, nothing else.
    const styleEnd = html.indexOf("</style>");
    expect(html.slice(head.length, head.length + 7)).toBe("<style>");
    expect(html.slice(styleEnd)).toMatch(/^<\/style>\n<\/head>\n<body>\n<div id="root"><\/div>\n<script type="module">/);
    expect(html.trimEnd().endsWith("</script>\n</body>\n</html>")).toBe(true);
    const markup = html.replace(/<script type="module">[\s\S]*<\/script>/, "").replace(/<style>[\s\S]*<\/style>/, "");
    expect(markup).not.toMatch(/<script|<style/i);
    // No reference to anything outside the file: no linked resources, no external CSS.
    expect(markup).not.toMatch(/<link|\ssrc=|\shref=/i);
    const css = html.slice(html.indexOf("<style>"), html.indexOf("</style>"));
    expect(css).not.toMatch(/@import|url\((?!["']?data:)/i);
  });
});

describe("CRM editions in Chromium", () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it.each(editions)("$file opens from disk and renders", async ({ file, title }) => {
    const { context, page, errors } = await openPayload(browser, file);
    await expect(page.title()).resolves.toBe(title);
    await page.waitForSelector("#root *");
    expect(errors).toEqual([]);
    await context.close();
  });
});
