import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { gunzipSync } from "node:zlib";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import {
  buildAppPiece,
  buildLibrary,
  compress,
  packageOf,
  refuseCopies,
  refuseLateCodeInPage,
  refuseSharedAcrossPieces,
  repoId,
  singleByteCodePages,
} from "./lateCodeBuild.mjs";
import { asciiOnly, literalsAsDataBlocks } from "./pageShell.mjs";

const top = resolve(__dirname, "../../..");

describe("module ids", () => {
  it.each([
    [`${top}/payload/crm/core/clock.ts`, "payload/crm/core/clock.ts", null],
    [`${top}/node_modules/react/index.js`, "node_modules/react/index.js", "react"],
    [`${top}/node_modules/@hello-pangea/dnd/dist/dnd.esm.js?x=1`, "node_modules/@hello-pangea/dnd/dist/dnd.esm.js", "@hello-pangea/dnd"],
    [`${top}/node_modules/xlsx-js-style/node_modules/fflate/esm/browser.js`, "node_modules/xlsx-js-style/node_modules/fflate/esm/browser.js", "fflate"],
  ])("%s is %s", (absolute, id, pkg) => {
    expect(repoId(top, absolute)).toBe(id);
    expect(packageOf(id)).toBe(pkg);
  });

  it("gives no id to virtual modules or files outside the repository", () => {
    expect(repoId(top, "\0virtual:late-code")).toBeNull();
    expect(repoId(top, "/usr/lib/node_modules/x/index.js")).toBeNull();
  });
});

describe("compress", () => {
  it("gives the same bytes on every run, and they inflate back", () => {
    const text = Buffer.from("export const a = 'Añadir';\n".repeat(500), "utf8");
    const one = compress(text);
    const two = compress(Buffer.from(text));
    expect(two).toEqual(one);
    expect(one.gzip).toBeLessThan(text.length / 10);
    expect(gunzipSync(Buffer.from(one.base64, "base64")).equals(text)).toBe(true);
  });
});

describe("copies of the page's modules", () => {
  const page = new Set(["payload/crm/core/clock.ts", "node_modules/lucide-react/dist/esm/icons/plus.mjs"]);

  it.each([
    ["the page's React", ["node_modules/react/index.js"], /node_modules\/react\/index\.js \(solo puede existir la copia de la página\)/],
    ["the toast store, which only the toasts piece may hold", ["node_modules/sonner/dist/index.mjs"], /sonner\/dist\/index\.mjs \(solo puede estar en "toasts"\)/],
    ["a module the page evaluates", ["payload/crm/sales/SalesScreen.tsx", "payload/crm/core/clock.ts"], /payload\/crm\/core\/clock\.ts \(la página ya lo evalúa\)/],
  ])("refuses a piece holding %s", (_, modules, message) => {
    expect(() => refuseCopies("screens", modules, page)).toThrow(message);
  });

  it("lets a piece copy stateless icons and bring its own modules, and the toasts piece hold the toast store", () => {
    expect(() => refuseCopies("screens", ["node_modules/lucide-react/dist/esm/icons/plus.mjs", "payload/crm/sales/SalesScreen.tsx"], page)).not.toThrow();
    expect(() => refuseCopies("toasts", ["node_modules/sonner/dist/index.mjs"], page)).not.toThrow();
  });

  it("refuses two pieces with the same module of their own", () => {
    const a = { name: "a", modules: new Set(["payload/crm/sales/leadDialogs.tsx", "node_modules/date-fns/format.js"]) };
    const b = { name: "b", modules: new Set(["node_modules/date-fns/format.js"]) };
    expect(() => refuseSharedAcrossPieces([a, b])).not.toThrow();
    expect(() => refuseSharedAcrossPieces([a, { name: "b", modules: new Set(["payload/crm/sales/leadDialogs.tsx"]) }])).toThrow(/leadDialogs/);
  });

  it("refuses a page that evaluates a heavy library at start-up", () => {
    expect(() => refuseLateCodeInPage(new Set(["node_modules/jspdf/dist/jspdf.es.min.js"]), [])).toThrow(/jspdf/);
    expect(() => refuseLateCodeInPage(new Set(["node_modules/sonner/dist/index.mjs"]), [])).toThrow(/sonner/);
    expect(() => refuseLateCodeInPage(new Set(["payload/crm/core/clock.ts"]), [{ name: "screens", modules: new Set(["payload/crm/sales/x.ts"]) }])).not.toThrow();
  });
});

describe("building pieces", () => {
  const dir = resolve(top, "build/test-late-code");
  // The editions are built for production; the test runner's own setting would pick React's
  // development JSX runtime.
  const nodeEnv = process.env.NODE_ENV;
  beforeAll(() => {
    process.env.NODE_ENV = "production";
    mkdirSync(dir, { recursive: true });
    writeFileSync(resolve(dir, "shared.ts"), "export let count = 0;\nexport function bump() { count += 1; }\n");
    writeFileSync(resolve(dir, "own.ts"), 'export const own = "propio";\n');
    writeFileSync(
      resolve(dir, "screen.tsx"),
      'import { useState } from "react";\nimport { bump, count } from "./shared";\nimport { own } from "./own";\n' +
        "export function Screen() { const [n] = useState(count); bump(); return <p>{own + n}</p>; }\n",
    );
    writeFileSync(resolve(dir, "library.ts"), 'export { createElement } from "react";\n');
  });
  afterAll(() => {
    process.env.NODE_ENV = nodeEnv;
    rmSync(dir, { recursive: true, force: true });
  });

  it("leaves the page's modules out of an app piece and asks for them by their repository id", async () => {
    const pageModules = new Set([
      "build/test-late-code/shared.ts",
      "node_modules/react/index.js",
      "node_modules/react/cjs/react.production.min.js",
      "node_modules/react/jsx-runtime.js",
      "node_modules/react/cjs/react-jsx-runtime.production.min.js",
    ]);
    const piece = await buildAppPiece({ top, name: "prueba", entry: resolve(dir, "screen.tsx"), pageModules });
    expect(piece.required).toEqual(["build/test-late-code/shared.ts", "node_modules/react/index.js", "node_modules/react/jsx-runtime.js"]);
    expect([...piece.modules]).toEqual(["build/test-late-code/own.ts", "build/test-late-code/screen.tsx"]);
    expect(piece.code.startsWith("export default function(require){")).toBe(true);
    expect(piece.code).not.toContain(top);
    for (const id of piece.required) expect(piece.code).toMatch(new RegExp(`require\\(["\`]${id.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&")}["\`]\\)`));
    const again = await buildAppPiece({ top, name: "prueba", entry: resolve(dir, "screen.tsx"), pageModules });
    expect(again.base64).toBe(piece.base64);
  });

  it("refuses a library that would bring its own React", async () => {
    await expect(buildLibrary({ top, name: "prueba", entry: resolve(dir, "library.ts") })).rejects.toThrow(/solo puede existir la copia de la página/);
  });
});

describe("asciiOnly", () => {
  it.each([
    ["const a = `Añadir — sábado`;", "const a = `A\\u00f1adir \\u2014 s\\u00e1bado`;"],
    ['const b = "✓ listo";', 'const b = "\\u2713 listo";'],
    // A character written escaped keeps its meaning; an escaped backslash stays.
    ['"\\é"', '"\\u00e9"'],
    ['"\\\\é"', '"\\\\\\u00e9"'],
    ["/[áé]/u", "/[\\u00e1\\u00e9]/u"],
    ['"😀"', '"\\ud83d\\ude00"'],
    ["plain ascii", "plain ascii"],
  ])("%s", (code, expected) => {
    expect(asciiOnly(code)).toBe(expected);
  });

  it("keeps what the code means", () => {
    const source = 'export const t = ["Añadir — sábado ✓ 😀", /[á-ú]+/u.test("sábado"), `¿${1 + 1}?`, "\\é"];';
    const run = (code: string) => new Function(code.replace("export const t =", "return"))();
    expect(asciiOnly(source)).toMatch(/^[\x00-\x7f]*$/);
    expect(run(asciiOnly(source))).toEqual(run(source));
  });
});

describe("literalsAsDataBlocks", () => {
  it("moves each embedded text into a data block read by id, and refuses one that is missing or repeated", () => {
    expect(literalsAsDataBlocks("a={data:()=>`QUJD`,b:()=>\"RUZH\"}", ["QUJD", "RUZH"])).toEqual({
      code: 'a={data:()=>document.getElementById("vd-late-0").text,b:()=>document.getElementById("vd-late-1").text}',
      blocks: ['<script type="text/plain" id="vd-late-0">QUJD</script>', '<script type="text/plain" id="vd-late-1">RUZH</script>'],
    });
    expect(() => literalsAsDataBlocks("a=`QUJD`,b=`QUJD`", ["QUJD"])).toThrow(/2 veces/);
    expect(() => literalsAsDataBlocks("a=1", ["QUJD"])).toThrow(/0 veces/);
    expect(() => literalsAsDataBlocks("a=`<b>`", ["<b>"])).toThrow(/base64/);
  });
});

describe("the workbook library's code pages", () => {
  type CodePages = Record<string, unknown> & { utils: { decode(cp: number, bytes: number[]): string; encode(cp: number, text: string): ArrayLike<number> } };
  const load = (source: string): CodePages => {
    const module = { exports: {} as CodePages };
    new Function("module", "exports", source)(module, module.exports);
    return module.exports;
  };
  const full = readFileSync(resolve(top, "node_modules/xlsx-js-style/dist/cpexcel.js"), "utf8");
  const pages = (tables: CodePages) => Object.keys(tables).filter((k) => /^\d+$/.test(k)).map(Number);

  it("keeps every single-byte page and drops exactly the double-byte ones", () => {
    const all = load(full);
    const kept = load(singleByteCodePages(full));
    const doubleByte = [932, 936, 949, 950, 10008];
    expect(pages(kept)).toEqual(pages(all).filter((cp) => !doubleByte.includes(cp)));
    expect(singleByteCodePages(full).length).toBeLessThan(full.length / 4);
  });

  it("still decodes and encodes Western text as the full tables do", () => {
    const all = load(full);
    const kept = load(singleByteCodePages(full));
    const bytes = [0x80, 0xf1, 0xd1, 0xe1, 0x41, 0xbf];
    for (const cp of [1252, 850, 437, 10000, 28591]) {
      expect(kept.utils.decode(cp, bytes)).toBe(all.utils.decode(cp, bytes));
      expect(Array.from(kept.utils.encode(cp, "Año ñandú ¿qué?"))).toEqual(Array.from(all.utils.encode(cp, "Año ñandú ¿qué?")));
    }
    expect(kept.utils.decode(1252, bytes)).toBe("€ñÑáA¿");
  });
});
