// Builds the access page Inicio.html from Inicio.template.html: fills in the two office
// origins, their hosts and the product version, then sets the content-security policy's
// script-src hash from the inline script exactly as it is shipped.
//
//   node payload/access/build.mjs [output]     (default dist/payload/Inicio.html)
//
// Settings: VALDORANTA_OFFICE_PROD and VALDORANTA_OFFICE_TEST, each "https://" + host with an
// optional port, no path and no trailing slash. Unset, they take the defaults below.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const top = resolve(here, "../..");

export const DEFAULT_OFFICES = Object.freeze({
  prod: "https://oficina.valdoranta.example",
  test: "https://pruebas.valdoranta.example",
});

const SETTING_NAMES = { prod: "VALDORANTA_OFFICE_PROD", test: "VALDORANTA_OFFICE_TEST" };

// Lower-case host names made of letters, digits and inner hyphens (IPv4 addresses included).
const LABEL = "[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?";
const ORIGIN_FORM = new RegExp(`^https://(${LABEL}(?:\\.${LABEL})*)(?::([0-9]{1,5}))?$`);

/**
 * The origin as it goes into the page, or an error naming the setting. Besides the form, the
 * value must be what a browser reports as the origin itself, so that the office's `origen`
 * can be compared with it exactly (no upper case, no ":443", no leading zeros in the port).
 */
export function checkOrigin(value, setting) {
  const refuse = (why) =>
    new Error(
      `${setting} no es un origen válido (${JSON.stringify(value)}): ${why}. ` +
        'Debe ser "https://" seguido del host y, si hace falta, ":puerto", sin ruta ni barra final; ' +
        "por ejemplo https://oficina.agencia.pe o https://oficina.agencia.pe:8443.",
    );
  if (typeof value !== "string" || value === "") throw refuse("está vacío");
  if (!value.startsWith("https://")) throw refuse('no empieza por "https://"');
  const match = ORIGIN_FORM.exec(value);
  if (!match) {
    const rest = value.slice("https://".length);
    if (/[/?#]/.test(rest)) throw refuse("lleva ruta, consulta o barra final");
    if (rest.includes("@")) throw refuse("lleva usuario o contraseña");
    if (/[A-Z]/.test(rest)) throw refuse("el host debe ir en minúsculas");
    throw refuse("el host o el puerto no son válidos");
  }
  if (match[2] !== undefined && (Number(match[2]) < 1 || Number(match[2]) > 65535)) {
    throw refuse("el puerto debe estar entre 1 y 65535");
  }
  let parsed;
  try {
    parsed = new URL(value);
  } catch {
    throw refuse("el host o el puerto no son válidos");
  }
  if (parsed.origin !== value) throw refuse(`el navegador lo escribe ${parsed.origin}`);
  return value;
}

/** The two origins from the environment (or the defaults when a variable is unset). */
export function officesFromEnv(env = process.env) {
  const read = (key) => {
    const name = SETTING_NAMES[key];
    return checkOrigin(env[name] === undefined ? DEFAULT_OFFICES[key] : env[name], name);
  };
  return { prod: read("prod"), test: read("test") };
}

/** "0.16" from package.json's "0.16.0". */
export function productVersion() {
  const { version } = JSON.parse(readFileSync(resolve(top, "package.json"), "utf8"));
  const match = /^(\d+)\.(\d+)\.\d+$/.exec(version);
  if (!match) throw new Error(`versión no reconocida en package.json: ${version}`);
  return `${match[1]}.${match[2]}`;
}

/** An SVG file as a compact `data:` URL, safe inside a double-quoted attribute or CSS url(""). */
function svgDataUrl(path) {
  const svg = readFileSync(path, "utf8")
    .replace(/\s*\n\s*/g, " ")
    .replace(/>\s+</g, "><")
    .replace(/"/g, "'")
    .trim();
  return "data:image/svg+xml," + svg.replace(/[%#<>]/g, (c) => encodeURIComponent(c));
}

const ARROW =
  '<svg width="18" height="18" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2.2" ' +
  'stroke-linecap="round" stroke-linejoin="round" aria-hidden="true" focusable="false">' +
  '<path d="M5 12h14"/><path d="m13 6 6 6-6 6"/></svg>';

const escapeHtml = (text) =>
  text.replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[c]);

/** The text between the page's one opening and closing script tag, exactly. */
export function inlineScript(html) {
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  if (scripts.length !== 1 || (html.match(/<script/g) ?? []).length !== 1) {
    throw new Error(`la página debe llevar exactamente un script en línea (hay ${scripts.length})`);
  }
  return scripts[0][1];
}

export function scriptHash(script) {
  return `'sha256-${createHash("sha256").update(script, "utf8").digest("base64")}'`;
}

/** The whole page for the given origins (already checked) and version. */
export function buildAccessPage({ prod, test, version }) {
  checkOrigin(prod, SETTING_NAMES.prod);
  checkOrigin(test, SETTING_NAMES.test);
  const values = {
    markUrl: svgDataUrl(resolve(top, "payload/icon/Valdoranta.svg")),
    heroUrl: svgDataUrl(resolve(here, "hero.svg")),
    arrow: ARROW,
    version: escapeHtml(version),
    prodHost: escapeHtml(new URL(prod).host),
    testHost: escapeHtml(new URL(test).host),
    prodOrigin: JSON.stringify(prod),
    testOrigin: JSON.stringify(test),
  };
  const template = readFileSync(resolve(here, "Inicio.template.html"), "utf8");
  const filled = template.replace(/\{\{(\w+)\}\}/g, (whole, name) => {
    if (name === "csp") return whole;
    if (!(name in values)) throw new Error(`marcador desconocido en la plantilla: ${whole}`);
    return values[name];
  });
  const csp = [
    "default-src 'none'",
    `connect-src ${test} ${prod}`,
    `script-src ${scriptHash(inlineScript(filled))}`,
    "style-src 'unsafe-inline'",
    "img-src data:",
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");
  const html = filled.replace("{{csp}}", () => csp);
  if (/\{\{\w+\}\}/.test(html)) throw new Error("quedan marcadores sin rellenar en la página");
  return html;
}

/** Writes the page; leaves the file (and its date) alone when nothing changed. */
export function writeAccessPage(output, offices = officesFromEnv()) {
  const html = buildAccessPage({ ...offices, version: productVersion() });
  if (existsSync(output) && readFileSync(output, "utf8") === html) return false;
  mkdirSync(dirname(output), { recursive: true });
  writeFileSync(output, html);
  return true;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const output = resolve(process.argv[2] ?? resolve(top, "dist/payload/Inicio.html"));
  try {
    const offices = officesFromEnv();
    const changed = writeAccessPage(output, offices);
    console.log(`${relative(process.cwd(), output)} (producción ${offices.prod}, pruebas ${offices.test})${changed ? "" : ", sin cambios"}`);
  } catch (error) {
    console.error(`Página de acceso: ${error instanceof Error ? error.message : error}`);
    process.exit(1);
  }
}
