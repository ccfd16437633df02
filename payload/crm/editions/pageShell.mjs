// The HTML shell of an edition, as the build leaves it in dist/payload.

/**
 * The script written with ASCII characters only: every other character becomes its \u escape.
 * A browser keeps a script that is all ASCII in one byte per character and reads it faster;
 * one "—" anywhere makes the whole script twice as large in memory. In minified code such
 * characters sit only in string, template and regular-expression literals, identifiers and
 * comments, where the escape means the same character. A character written escaped with a
 * backslash ("\é", which means "é") loses that backslash.
 */
export function asciiOnly(code) {
  return code.replace(/(\\*)([^\x00-\x7f])/gu, (_, slashes, char) => {
    const kept = slashes.length % 2 === 1 ? slashes.slice(1) : slashes;
    let escaped = "";
    for (let i = 0; i < char.length; i += 1) escaped += "\\u" + char.charCodeAt(i).toString(16).padStart(4, "0");
    return kept + escaped;
  });
}

/**
 * The given long texts out of the script: each literal becomes a read of a data block placed
 * after the script (a script element of a type the browser does not run), so the script's
 * compiler never scans them; the HTML parser only skims a data block for its end tag.
 */
export function literalsAsDataBlocks(code, literals) {
  let out = code;
  const blocks = [];
  literals.forEach((text, i) => {
    if (/[^A-Za-z0-9+/=]/.test(text)) throw new Error("solo textos en base64");
    const quoted = ['"' + text + '"', "`" + text + "`"];
    const found = quoted.reduce((n, q) => n + out.split(q).length - 1, 0);
    if (found !== 1) throw new Error(`un texto incrustado aparece ${found} veces en el script`);
    const id = `vd-late-${i}`;
    for (const q of quoted) out = out.split(q).join(`document.getElementById(${JSON.stringify(id)}).text`);
    blocks.push(`<script type="text/plain" id="${id}">${text}</script>`);
  });
  return { code: out, blocks };
}

const VITE_SCRIPT = '<script type="module" crossorigin>';

/**
 * The page shell wants the one inline script after the empty root container, as a plain
 * inline module without loader attributes; Vite places it in the head.
 */
export function pageShell(html, { literals = [] } = {}) {
  const scripts = html.match(/<script type="module" crossorigin>[\s\S]*?<\/script>/g) ?? [];
  if (scripts.length !== 1) throw new Error(`se esperaba un script en línea, hay ${scripts.length}`);
  // Function replacers throughout: the bundle holds "$&"-like sequences.
  const moved = literalsAsDataBlocks(asciiOnly(scripts[0].slice(VITE_SCRIPT.length)), literals);
  const script = '<script type="module">' + moved.code + moved.blocks.join("");
  const rest = html.replace(scripts[0], () => "").replace(/\n\s*\n/g, "\n");
  const root = '<div id="root"></div>';
  if (!rest.includes(root)) throw new Error("falta el contenedor root");
  // The style sheet carries no "<" at all: the utilities' @property syntax strings use the
  // CSS escape instead, which means the same and keeps the inline sheet free of markup.
  return rest
    .replace(/ crossorigin(?=[ >])/g, "")
    .replace(/<style rel="stylesheet">([\s\S]*?)<\/style>/, (_, css) => `<style>${css.replace(/</g, "\\3c ")}</style>`)
    .replace(root, () => `${root}\n${script}`);
}
