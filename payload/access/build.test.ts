import { describe, expect, it } from "vitest";
import { createHash } from "node:crypto";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import {
  DEFAULT_OFFICES,
  buildAccessPage,
  checkOrigin,
  inlineScript,
  officesFromEnv,
  productVersion,
  scriptHash,
} from "./build.mjs";

const offices = { prod: "https://oficina.agencia.pe", test: "https://pruebas.agencia.pe:8443" };
const page = buildAccessPage({ ...offices, version: "0.16" });

describe("office origin setting", () => {
  it.each([
    "https://oficina.agencia.pe",
    "https://oficina.agencia.pe:8443",
    "https://127.0.0.1:9443",
    "https://intranet",
    "https://a-b.c-d.pe:1",
  ])("accepts %s", (value) => {
    expect(checkOrigin(value, "VALDORANTA_OFFICE_PROD")).toBe(value);
  });

  it.each([
    ["", /vacío/],
    ["oficina.agencia.pe", /no empieza por "https:\/\/"/],
    ["http://oficina.agencia.pe", /no empieza por "https:\/\/"/],
    ["HTTPS://oficina.agencia.pe", /no empieza por "https:\/\/"/],
    ["https://oficina.agencia.pe/", /ruta, consulta o barra final/],
    ["https://oficina.agencia.pe/acceso", /ruta, consulta o barra final/],
    ["https://oficina.agencia.pe?x=1", /ruta, consulta o barra final/],
    ["https://oficina.agencia.pe#inicio", /ruta, consulta o barra final/],
    ["https://gerencia@oficina.agencia.pe", /usuario o contraseña/],
    ["https://Oficina.Agencia.pe", /minúsculas/],
    ["https://oficina.agencia.pe:443", /el navegador lo escribe https:\/\/oficina\.agencia\.pe\. Debe/],
    ["https://oficina.agencia.pe:0", /entre 1 y 65535/],
    ["https://oficina.agencia.pe:65536", /entre 1 y 65535/],
    ["https://oficina.agencia.pe:08443", /el navegador lo escribe/],
    ["https://oficina.agencia.pe:", /host o el puerto/],
    ["https://", /host o el puerto/],
    ["https://-oficina.pe", /host o el puerto/],
    ["https://oficina..pe", /host o el puerto/],
    ["https://oficina_1.pe", /host o el puerto/],
    ["https://[::1]", /host o el puerto/],
    ["https://300.1.1.1", /host o el puerto/],
    [" https://oficina.agencia.pe", /no empieza/],
    ["https://oficina.agencia.pe ", /host o el puerto/],
    ["https://oficina.pe; script-src *", /host o el puerto/],
    ['https://oficina.pe"><script>', /host o el puerto/],
  ])("refuses %j", (value, reason) => {
    let message = "";
    try {
      checkOrigin(value, "VALDORANTA_OFFICE_TEST");
    } catch (error) {
      message = (error as Error).message;
    }
    expect(message).toContain("VALDORANTA_OFFICE_TEST no es un origen válido");
    expect(message).toContain('Debe ser "https://" seguido del host');
    expect(message).toMatch(reason);
  });

  it("takes both origins from the environment, the defaults when unset, and refuses an empty value", () => {
    expect(officesFromEnv({})).toEqual(DEFAULT_OFFICES);
    expect(DEFAULT_OFFICES.prod).not.toBe(DEFAULT_OFFICES.test);
    expect(officesFromEnv({ VALDORANTA_OFFICE_PROD: offices.prod, VALDORANTA_OFFICE_TEST: offices.test })).toEqual(offices);
    expect(() => officesFromEnv({ VALDORANTA_OFFICE_PROD: "" })).toThrow(/VALDORANTA_OFFICE_PROD .*vacío/);
    expect(() => officesFromEnv({ VALDORANTA_OFFICE_TEST: "https://pruebas.pe/" })).toThrow(/VALDORANTA_OFFICE_TEST/);
  });
});

describe("access page build", () => {
  it("writes the head in its order with the policy's directives in theirs", () => {
    const script = inlineScript(page);
    const digest = createHash("sha256").update(script, "utf8").digest("base64");
    const head = page.slice(0, page.indexOf("<link rel=\"icon\""));
    expect(head).toBe(
      [
        "<!doctype html>",
        '<html lang="es-PE">',
        "<head>",
        '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width,initial-scale=1">',
        '<meta name="referrer" content="no-referrer">',
        '<meta http-equiv="Content-Security-Policy" content="default-src \'none\'; ' +
          "connect-src https://pruebas.agencia.pe:8443 https://oficina.agencia.pe; " +
          `script-src 'sha256-${digest}'; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; form-action 'none'">`,
        "<title>Valdoranta · Centro de acceso</title>",
        "",
      ].join("\n"),
    );
    expect(page).toMatch(/<\/title>\n<link rel="icon" type="image\/svg\+xml" href="data:image\/svg\+xml,[^"]+">\n<style>/);
  });

  it("fills the origins into the script's approved map and the hosts into the labels", () => {
    expect(inlineScript(page)).toContain(
      'const approved = { prueba: "https://pruebas.agencia.pe:8443", produccion: "https://oficina.agencia.pe" };',
    );
    expect(page).toContain('<option value="produccion" selected>Agencia · oficina.agencia.pe</option>');
    expect(page).toContain('<option value="prueba">Pruebas · pruebas.agencia.pe:8443</option>');
    expect(page).toContain('<span class="badge">CRM · 0.16</span>');
    expect(page).not.toMatch(/\{\{|\}\}/);
  });

  it("hashes the script as shipped, so other origins give another hash", () => {
    const other = buildAccessPage({ prod: "https://otra.agencia.pe", test: offices.test, version: "0.16" });
    expect(scriptHash(inlineScript(other))).not.toBe(scriptHash(inlineScript(page)));
    expect(other).toContain(`script-src ${scriptHash(inlineScript(other))};`);
  });

  it("carries one style sheet, one script and no reference outside the file but the two sibling pages", () => {
    expect(page.match(/<style>/g)).toHaveLength(1);
    expect(page.match(/<script/g)).toHaveLength(1);
    const references = [...page.matchAll(/\s(?:src|href)="([^"]*)"/g)].map((m) => m[1]);
    expect(references.filter((r) => !r.startsWith("data:"))).toEqual(["Ver-demo.html", "CRM-local.html"]);
    expect([...page.matchAll(/url\("([^"]*)"\)/g)].every((m) => m[1].startsWith("data:image/svg+xml,"))).toBe(true);
    expect(page).not.toMatch(/@import|https?:\/\/(?!www\.w3\.org\/2000\/svg|oficina\.agencia\.pe|pruebas\.agencia\.pe)/);
  });

  it("refuses to build with a bad origin", () => {
    expect(() => buildAccessPage({ prod: "https://oficina.pe/", test: offices.test, version: "0.16" })).toThrow(
      /VALDORANTA_OFFICE_PROD/,
    );
  });

  it("reads the version from package.json", () => {
    expect(productVersion()).toBe("0.16");
  });
});

describe("access page build command", () => {
  const script = resolve(__dirname, "build.mjs");
  const work = mkdtempSync(join(tmpdir(), "valdoranta-access-"));
  const run = (output: string, env: Record<string, string>) =>
    spawnSync(process.execPath, [script, output], {
      encoding: "utf8",
      env: { PATH: process.env.PATH ?? "", ...env },
    });

  it("gives the same bytes on every build and leaves an unchanged file alone", () => {
    const output = join(work, "Inicio.html");
    const env = { VALDORANTA_OFFICE_PROD: offices.prod, VALDORANTA_OFFICE_TEST: offices.test };
    expect(run(output, env).status).toBe(0);
    const first = readFileSync(output);
    const firstDate = statSync(output).mtimeMs;
    const again = run(output, env);
    expect(again.status).toBe(0);
    expect(again.stdout).toContain("sin cambios");
    expect(readFileSync(output).equals(first)).toBe(true);
    expect(statSync(output).mtimeMs).toBe(firstDate);
    expect(first.toString("utf8")).toBe(page);
  });

  it("stops with a clear message and writes nothing on a bad origin", () => {
    const output = join(work, "refused", "Inicio.html");
    const result = run(output, { VALDORANTA_OFFICE_TEST: "https://pruebas.agencia.pe/app" });
    expect(result.status).toBe(1);
    expect(result.stderr).toContain("VALDORANTA_OFFICE_TEST no es un origen válido");
    expect(existsSync(output)).toBe(false);
  });
});
