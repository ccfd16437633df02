// End-to-end runs of the built installer under headless Wine. Each case gets its own
// prefix, removed when the case passes and kept (its path printed) when it fails; the
// robot answers each message box as scripted and reports what it saw.
// Installed files are compared with the payload resources of the exe under test (the
// static checks compare those with the payload files the exe was built from).
// Usage: node wine-e2e.test.mjs <exe> <robot.exe>
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, symlinkSync, truncateSync,
         unlinkSync, writeFileSync } from "node:fs";
import { rm } from "node:fs/promises";
import { availableParallelism } from "node:os";
import { join, resolve } from "node:path";
import { bootTemplate, newMachine, run, stopWine, windowsPath } from "./wine.mjs";

const [exe, robot] = process.argv.slice(2).map((p) => resolve(p));
const NAMES = ["Inicio.html", "Ver-demo.html", "CRM-local.html", "Valdoranta.ico"];
const payload = NAMES.map((_, i) =>
  execFileSync("wrestool", ["-x", "--raw", "-t10", `-n${100 + i}`, exe], { maxBuffer: 1 << 30 }));
assert.ok(payload.every((bytes) => bytes.length > 0), "the exe carries four payload resources");
const work = resolve("build/installer/wine");

const OK = 1, CANCEL = 2, YES = 6, NO = 7;
const CAPTION = "Valdoranta CRM · Windows";
const T = {
  askInstall: "¿Instalar Valdoranta CRM 0.16 para este usuario?\n\nSe guardarán la demo, el piloto local y el acceso a la oficina en AppData local. El menú Inicio abrirá el CRM en tu navegador. No requiere permisos de administrador.\n\nPara quitarlo, vuelve a abrir este instalador.",
  complete: "Instalación completa. Busca Valdoranta CRM 0.16 en Inicio.\n\n¿Abrir ahora?",
  menu: "El programa ya está instalado.\n\nSí · Abrir el CRM\nNo · Opciones de desinstalación\nCancelar · Salir",
  askUninstall: "¿Quitar los archivos de esta versión y el acceso de Inicio? Los datos del navegador se conservarán.",
  uninstalled: "Se retiró Valdoranta CRM 0.16.",
  cannotCreate: "No se pudo crear la carpeta o ya existe un acceso con ese nombre.",
  differ: "Hay archivos distintos o incompletos. Se conservó el contenido de la carpeta de Valdoranta.",
  occupied: "La ruta de instalación ya está ocupada.",
  openFailed: "Usa un navegador actualizado para abrir Inicio.html.",
};
// Buttons and default button of each kind of box.
const KIND = {
  error: { buttons: [OK], default: OK },
  install: { buttons: [OK, CANCEL], default: OK },
  complete: { buttons: [YES, NO], default: YES },
  menu: { buttons: [YES, NO, CANCEL], default: YES },
  uninstall: { buttons: [YES, NO], default: NO },
  done: { buttons: [OK], default: OK },
};

class Machine {
  constructor(template, dir) {
    Object.assign(this, newMachine(template, dir));
    this.folder = join(this.localAppData, "Valdoranta CRM 0.16");
    this.shortcut = join(this.programs, "Valdoranta CRM 0.16.lnk");
    this.runs = 0;
  }
  file(i) { return join(this.folder, NAMES[i]); }
  windowsFile(i) { return `${this.windowsLocalAppData}\\Valdoranta CRM 0.16\\${NAMES[i]}`; }

  // One run of the installer; gives { boxes, exit }.
  async run(answers, holdOpen) {
    const log = join(this.dir, `robot-${++this.runs}.log`);
    const args = [robot, windowsPath(log), answers.join(",") || "0"];
    if (holdOpen) args.push("--hold", holdOpen);
    args.push(windowsPath(exe));
    const code = await run("wine", args, this.env, join(this.dir, `wine-${this.runs}`));
    assert.equal(code, 0, `robot failed (${code}), see ${log}`);
    const lines = readFileSync(log, "utf8").trim().split("\n").map((line) => JSON.parse(line));
    const last = lines.pop();
    assert.ok(last && "exit" in last, `no exit code in ${log}: ${JSON.stringify(last)}`);
    return { boxes: lines, exit: last.exit };
  }

  async install() {
    const result = await this.run([OK, NO]);
    assert.equal(result.exit, 0, "setup install");
    this.expectInstalled();
  }

  expectInstalled() {
    for (let i = 0; i < 4; i++)
      assert.ok(existsSync(this.file(i)) && readFileSync(this.file(i)).equals(payload[i]), `${NAMES[i]} is the payload`);
    const info = execFileSync("lnkinfo", [this.shortcut], { encoding: "utf8" });
    const field = (name) => info.match(new RegExp(`^\\s*${name}\\s*:\\s*(.*)$`, "m"))?.[1].trim();
    const folder = `${this.windowsLocalAppData}\\Valdoranta CRM 0.16`;
    assert.equal(field("Local path"), this.windowsFile(0));
    assert.equal(field("Working directory"), folder);
    assert.equal(field("Icon location"), this.windowsFile(3));
    assert.equal(field("Icon index"), "0");
  }

  expectNothingInstalled() {
    assert.ok(!existsSync(this.folder), "no install folder");
    assert.ok(!existsSync(this.shortcut), "no shortcut");
  }

  snapshot() {
    const files = {};
    const walk = (dir) => {
      for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) walk(path);
        else files[path] = readFileSync(path).toString("base64");
      }
    };
    if (existsSync(this.folder)) walk(this.folder);
    files.shortcut = existsSync(this.shortcut) ? readFileSync(this.shortcut).toString("base64") : null;
    return files;
  }

  async browserOpened() {
    for (let waited = 0; waited < 5000 && !existsSync(this.browserLog); waited += 100)
      await new Promise((r) => setTimeout(r, 100));
    assert.ok(existsSync(this.browserLog), "the shell opened a browser");
    return readFileSync(this.browserLog, "utf8").trim().split("\n");
  }
}

function expectBoxes(result, expected) {
  assert.equal(result.boxes.length, expected.length,
               `boxes: ${JSON.stringify(result.boxes.map((b) => b.text))}`);
  expected.forEach(([kind, text], i) => {
    const box = result.boxes[i];
    assert.equal(box.caption, CAPTION);
    assert.equal(box.text, text);
    assert.equal(box.owned, false, "no owner window");
    assert.deepEqual(box.buttons.map((b) => b.id).sort(), [...KIND[kind].buttons].sort(), `buttons of ${kind}`);
    assert.equal(box.default, KIND[kind].default, `default button of ${kind}`);
  });
}

async function expectAccessPageOpened(m) {
  const urls = await m.browserOpened();
  assert.equal(urls.length, 1);
  assert.match(urls[0], new RegExp(`^file://.*/c:/users/${m.user}/AppData/Local/Valdoranta%20CRM%200\\.16/Inicio\\.html$`));
}

const damages = [
  ["edited in the middle", 1, (path) => { const b = readFileSync(path); b[b.length >> 1] ^= 0x20; writeFileSync(path, b); }],
  ["one byte shorter", 2, (path) => truncateSync(path, readFileSync(path).length - 1)],
  ["one byte longer", 0, (path) => appendFileSync(path, "\n")],
  ["last byte different", 3, (path) => { const b = readFileSync(path); b[b.length - 1] ^= 1; writeFileSync(path, b); }],
];

const cases = [
  ["fresh install, OK then Yes", async (m) => {
    const r = await m.run([OK, YES]);
    expectBoxes(r, [["install", T.askInstall], ["complete", T.complete]]);
    assert.equal(r.exit, 0);
    m.expectInstalled();
    await expectAccessPageOpened(m);
  }],
  ["fresh install, Cancel", async (m) => {
    const r = await m.run([CANCEL]);
    expectBoxes(r, [["install", T.askInstall]]);
    assert.equal(r.exit, 0);
    m.expectNothingInstalled();
  }],
  ["shortcut already present", async (m) => {
    writeFileSync(m.shortcut, "not ours");
    const r = await m.run([OK, OK]);
    expectBoxes(r, [["install", T.askInstall], ["error", T.cannotCreate]]);
    assert.equal(r.exit, 1);
    assert.ok(!existsSync(m.folder), "no folder created");
    assert.equal(readFileSync(m.shortcut, "utf8"), "not ours");
  }],
  ["second run, intact files, Cancel", async (m) => {
    await m.install();
    const before = m.snapshot();
    const r = await m.run([CANCEL]);
    expectBoxes(r, [["menu", T.menu]]);
    assert.equal(r.exit, 0);
    assert.deepEqual(m.snapshot(), before);
  }],
  ["second run, Open", async (m) => {
    await m.install();
    const r = await m.run([YES]);
    expectBoxes(r, [["menu", T.menu]]);
    assert.equal(r.exit, 0);
    await expectAccessPageOpened(m);
    m.expectInstalled();
  }],
  ["second run, Uninstall", async (m) => {
    await m.install();
    const r = await m.run([NO, YES, OK]);
    expectBoxes(r, [["menu", T.menu], ["uninstall", T.askUninstall], ["done", T.uninstalled]]);
    assert.equal(r.exit, 0);
    m.expectNothingInstalled();
    assert.ok(existsSync(m.localAppData));
  }],
  ["second run, Uninstall declined", async (m) => {
    await m.install();
    const before = m.snapshot();
    const r = await m.run([NO, NO]);
    expectBoxes(r, [["menu", T.menu], ["uninstall", T.askUninstall]]);
    assert.equal(r.exit, 0);
    assert.deepEqual(m.snapshot(), before);
  }],
  ["Uninstall with an extra file in the folder", async (m) => {
    await m.install();
    writeFileSync(join(m.folder, "notas.txt"), "mis notas");
    const r = await m.run([NO, YES, OK]);
    expectBoxes(r, [["menu", T.menu], ["uninstall", T.askUninstall], ["done", T.uninstalled]]);
    assert.equal(r.exit, 0);
    assert.deepEqual(readdirSync(m.folder), ["notas.txt"]);
    assert.ok(!existsSync(m.shortcut));
  }],
  ["Uninstall after the shortcut was deleted by hand", async (m) => {
    await m.install();
    unlinkSync(m.shortcut);
    const r = await m.run([NO, YES, OK]);
    expectBoxes(r, [["menu", T.menu], ["uninstall", T.askUninstall], ["done", T.uninstalled]]);
    assert.equal(r.exit, 0);
    m.expectNothingInstalled();
  }],
  ...damages.map(([name, index, damage]) => [`installed file ${name}`, async (m) => {
    await m.install();
    damage(m.file(index));
    const before = m.snapshot();
    const r = await m.run([OK]);
    expectBoxes(r, [["error", T.differ]]);
    assert.equal(r.exit, 1);
    assert.deepEqual(m.snapshot(), before, "the folder is untouched");
  }]),
  ["installed file held open by another program", async (m) => {
    await m.install();
    const before = m.snapshot();
    const r = await m.run([OK], m.windowsFile(2));
    expectBoxes(r, [["error", T.differ]]);
    assert.equal(r.exit, 1);
    assert.deepEqual(m.snapshot(), before);
  }],
  ["install path is a plain file", async (m) => {
    writeFileSync(m.folder, "a file");
    const r = await m.run([OK]);
    expectBoxes(r, [["error", T.occupied]]);
    assert.equal(r.exit, 1);
    assert.equal(readFileSync(m.folder, "utf8"), "a file");
    assert.ok(!existsSync(m.shortcut));
  }],
  ["install path is a directory symbolic link", async (m) => {
    const target = join(m.dir, "elsewhere");
    mkdirSync(target);
    symlinkSync(target, m.folder);
    const r = await m.run([OK]);
    expectBoxes(r, [["error", T.occupied]]);
    assert.equal(r.exit, 1);
    assert.deepEqual(readdirSync(target), []);
    assert.ok(!existsSync(m.shortcut));
  }],
  ["Open without a program for HTML files", async (m) => {
    await m.install();
    assert.equal(await run("wine", ["reg", "delete", "HKCR\\.html", "/f"], m.env, join(m.dir, "reg")), 0);
    const r = await m.run([YES, OK]);
    expectBoxes(r, [["menu", T.menu], ["error", T.openFailed]]);
    assert.equal(r.exit, 1);
    m.expectInstalled();
  }],
];

async function main() {
  const started = Date.now();
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const template = join(work, "template");
  await bootTemplate(template);
  await stopWine(template);
  const booted = Date.now();

  const parallel = Math.max(2, Math.min(8, availableParallelism()));
  const results = [];
  let next = 0;
  async function worker() {
    while (next < cases.length) {
      const index = next++;
      const [name, body] = cases[index];
      const dir = join(work, `case-${String(index + 1).padStart(2, "0")}`);
      const m = new Machine(template, dir);
      const t0 = Date.now();
      try {
        await body(m);
        results[index] = { name, ok: true, ms: Date.now() - t0 };
      } catch (error) {
        results[index] = { name, ok: false, ms: Date.now() - t0, error, dir };
      } finally {
        await stopWine(dir);
      }
      // A prefix is a full copy of the template (about 700 MB): a passed case's goes at
      // once, a failed case's stays for inspection.
      if (results[index].ok) await rm(dir, { recursive: true, force: true });
    }
  }
  await Promise.all(Array.from({ length: parallel }, worker));
  await rm(template, { recursive: true, force: true });

  for (const r of results) {
    if (r.ok) console.log(`  ok    ${r.name} (${(r.ms / 1000).toFixed(1)} s)`);
    else console.log(`  FAIL  ${r.name}: ${r.error?.message ?? r.error}\n        see ${r.dir}`);
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`wine end-to-end: ${results.length - failed}/${results.length} passed, ` +
              `prefix boot ${((booted - started) / 1000).toFixed(1)} s, total ${((Date.now() - started) / 1000).toFixed(1)} s, ` +
              `${parallel} at a time`);
  if (failed) process.exit(1);
}

await main();
