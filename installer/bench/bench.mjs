// `make installer-bench`: the installer next to a conventional NSIS installer of the same
// four files with a shortcut, uncompressed. Prints the overhead (file size minus payload
// bytes) for the real payload and for three stand-in payloads whose sizes are chosen so
// that the file alignment pads ours by none, about half and all but one of 512 bytes, and
// the wall time under Wine of a fresh install and of a second run (ours verifies the files;
// NSIS, which cannot verify, installs them again), side by side.
// Figures only; nothing here passes or fails.
// Usage: node bench.mjs <exe> <payload-sources.txt> <robot.exe>
import { execFile, execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, statSync, writeFileSync, existsSync } from "node:fs";
import { rm } from "node:fs/promises";
import { join, resolve } from "node:path";
import { promisify } from "node:util";
import { bootTemplate, newMachine, run, stopWine, windowsPath } from "../e2e/wine.mjs";
import { peLayout } from "../e2e/pe.mjs";

const [exe, sourcesFile, robot] = process.argv.slice(2).map((p) => resolve(p));
const payload = readFileSync(sourcesFile, "utf8").trim().split("\n").slice(0, 4);
const work = resolve("build/installer/bench");
const ROUNDS = 5;
const NAMES = ["Inicio.html", "Ver-demo.html", "CRM-local.html", "Valdoranta.ico"];

await rm(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

function buildNsis(dir, files) {
  const script = join(dir, "nsis.nsi");
  const out = join(dir, "nsis-setup.exe");
  writeFileSync(script, `Unicode true
Target amd64-unicode
SetCompress off
Name "Valdoranta CRM 0.16"
OutFile "${out}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\\Valdoranta CRM 0.16"
SilentInstall silent
Section
  SetOutPath "$INSTDIR"
${files.map((p) => `  File "${p}"`).join("\n")}
  CreateShortcut "$SMPROGRAMS\\Valdoranta CRM 0.16.lnk" "$INSTDIR\\Inicio.html" "" "$INSTDIR\\Valdoranta.ico" 0
SectionEnd
`);
  execFileSync("makensis", ["-V2", script], { stdio: ["ignore", "ignore", "inherit"] });
  return out;
}

const bytesOf = (files) => files.reduce((sum, p) => sum + statSync(p).size, 0);
// Ours: file size, payload bytes, the file alignment's padding after the payload and the
// bytes besides the payload and that padding.
function measure(setup, files) {
  const pe = readFileSync(setup);
  const payloadBytes = bytesOf(files);
  const { padding } = peLayout(pe);
  return { payloadBytes, overhead: pe.length - payloadBytes, padding, fixed: pe.length - payloadBytes - padding };
}

const nsis = buildNsis(work, payload);
const real = { ...measure(exe, payload), nsis: statSync(nsis).size - bytesOf(payload) };

// Stand-in payloads: everything in the exe besides the payload lies before it, so the
// padding after the payload is set by the payload's total size alone; `extra` bytes make
// that total hit each chosen padding. Each size gets a build of its own, from scratch.
const ALIGN = 512;
const probe = join(work, "standin-probe");
execFileSync("node", [resolve("installer/tools/standin.mjs"), probe]);
const standinBase = bytesOf(NAMES.map((n) => join(probe, n)));
await rm(probe, { recursive: true, force: true });
const exec = promisify(execFile);
const standins = await Promise.all([0, ALIGN / 2 - 1, ALIGN - 1].map(async (target) => {
  const extra = (((-target - real.fixed - standinBase) % ALIGN) + ALIGN) % ALIGN;
  const dir = join(work, `standin-${target}`);
  const setup = join(dir, "setup.exe");
  await exec("make", ["--no-print-directory", "-s", setup, "INSTALLER_STANDIN=1", `STANDIN_EXTRA=${extra}`,
                      `INST_BUILD=${join(dir, "build")}`, `EXE=${setup}`], { maxBuffer: 1 << 24 });
  const files = NAMES.map((n) => join(dir, "build", "standin", n));
  const ours = measure(setup, files);
  const theirs = statSync(buildNsis(dir, files)).size - ours.payloadBytes;
  await rm(dir, { recursive: true, force: true });
  return { ...ours, nsis: theirs, target };
}));

const template = join(work, "template");
await bootTemplate(template);
await stopWine(template);

// One run through the robot in a fresh Wine session: the whole `wine` command's wall time
// (Wine server start included) and the installer process's own lifetime.
async function timed(machine, name, answers, program, args = []) {
  const log = join(machine.dir, `${name}.log`);
  const t0 = process.hrtime.bigint();
  const code = await run("wine", [robot, windowsPath(log), answers, windowsPath(program), ...args], machine.env,
                         join(machine.dir, name));
  const wall = Number(process.hrtime.bigint() - t0) / 1e9;
  await stopWine(machine.dir);
  const lines = readFileSync(log, "utf8").trim().split("\n").map((l) => JSON.parse(l));
  const last = lines.at(-1);
  if (code !== 0 || last.exit !== 0) throw new Error(`${name}: robot ${code}, exit ${last.exit}, see ${log}`);
  return { wall, own: last.ms / 1000, lines };
}

// Each round's prefix (a full copy of the template) goes as soon as the round is measured;
// one that fails stays, named in the error.
const OK = 1, NO = 7, CANCEL = 2;
const runs = { oursInstall: [], oursVerify: [], nsisInstall: [], nsisAgain: [] };
async function oursRound(round) {
  const a = newMachine(template, join(work, `ours-${round}`));
  runs.oursInstall.push(await timed(a, "install", `${OK},${NO}`, exe));
  const verify = await timed(a, "verify", `${CANCEL}`, exe);
  if (!verify.lines[0].text?.includes("ya está instalado")) throw new Error(`our second run did not verify, see ${a.dir}`);
  runs.oursVerify.push(verify);
  await rm(a.dir, { recursive: true, force: true });
}
async function nsisRound(round) {
  const b = newMachine(template, join(work, `nsis-${round}`));
  runs.nsisInstall.push(await timed(b, "install", "0", nsis, ["/S"]));
  if (!existsSync(join(b.localAppData, "Valdoranta CRM 0.16", "CRM-local.html")))
    throw new Error(`NSIS did not install, see ${b.dir}`);
  runs.nsisAgain.push(await timed(b, "again", "0", nsis, ["/S"]));
  await rm(b.dir, { recursive: true, force: true });
}
// Alternating which goes first spreads the machine's changing load over both.
for (let round = 0; round < ROUNDS; round++) {
  if (round % 2 === 0) { await oursRound(round); await nsisRound(round); }
  else { await nsisRound(round); await oursRound(round); }
}
await rm(template, { recursive: true, force: true });

const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const both = (list) => `${median(list.map((r) => r.wall)).toFixed(2)} s wall, ` +
                       `${median(list.map((r) => r.own)).toFixed(2)} s process`;
const ratio = (ours, theirs) => `${(median(ours.map((r) => r.wall)) / median(theirs.map((r) => r.wall))).toFixed(2)}×`;
const n = (x) => x.toLocaleString("en-US");
const row = (label, m) => `  ${label.padEnd(22)}${n(m.payloadBytes).padStart(11)}${String(m.padding).padStart(9)}` +
                          `${n(m.overhead).padStart(11)}${n(m.nsis).padStart(11)}`;
const worst = real.fixed + ALIGN - 1;
console.log(`installer overhead (file size minus the payload bytes), ours next to NSIS (uncompressed, with shortcut):`);
console.log(`  ${"payload".padEnd(22)}${"bytes".padStart(11)}${"padding".padStart(9)}${"ours".padStart(11)}${"NSIS".padStart(11)}`);
console.log(row("real", real));
for (const s of standins) console.log(row(`stand-in, padding ${s.target}`, s));
const fixedOnes = [real, ...standins].map((m) => m.fixed);
console.log(`  ours: ${[...new Set(fixedOnes)].map(n).join(" / ")} bytes besides the payload, then 0 to ${ALIGN - 1} ` +
            `bytes of file-alignment padding: at most ${n(worst)} for any payload size (goal at most 8,192)`);
console.log(`time under Wine, median of ${ROUNDS}, each run a new Wine session started by the test robot`);
console.log(`("wall": the whole wine command, server start included; "process": the installer's own lifetime):`);
console.log(`  fresh install   ours ${both(runs.oursInstall)}   NSIS ${both(runs.nsisInstall)} (silent)   ` +
            `ours/NSIS wall ${ratio(runs.oursInstall, runs.nsisInstall)}`);
console.log(`  second run      ours ${both(runs.oursVerify)} (verify)   NSIS ${both(runs.nsisAgain)} (installs again)   ` +
            `ours/NSIS wall ${ratio(runs.oursVerify, runs.nsisAgain)}`);
console.log(`  (ours includes the robot answering its message boxes, a few milliseconds each)`);
