// `make installer-bench`: the installer next to a conventional NSIS installer of the same
// four files with a shortcut, uncompressed. Prints the overhead (file size minus payload
// bytes) and the wall time under Wine of a fresh install and of a second run (ours
// verifies the files; NSIS, which cannot verify, installs them again), side by side.
// Figures only; nothing here passes or fails.
// Usage: node bench.mjs <exe> <payload-sources.txt> <robot.exe>
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, statSync, writeFileSync, existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { bootTemplate, newMachine, run, stopWine, windowsPath } from "../e2e/wine.mjs";

const [exe, sourcesFile, robot] = process.argv.slice(2).map((p) => resolve(p));
const payload = readFileSync(sourcesFile, "utf8").trim().split("\n").slice(0, 4);
const work = resolve("build/installer/bench");
const ROUNDS = 5;

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const script = join(work, "nsis.nsi");
writeFileSync(script, `Unicode true
Target amd64-unicode
SetCompress off
Name "Valdoranta CRM 0.16"
OutFile "${join(work, "nsis-setup.exe")}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\\Valdoranta CRM 0.16"
SilentInstall silent
Section
  SetOutPath "$INSTDIR"
${payload.map((p) => `  File "${p}"`).join("\n")}
  CreateShortcut "$SMPROGRAMS\\Valdoranta CRM 0.16.lnk" "$INSTDIR\\Inicio.html" "" "$INSTDIR\\Valdoranta.ico" 0
SectionEnd
`);
execFileSync("makensis", ["-V2", script], { stdio: ["ignore", "ignore", "inherit"] });
const nsis = join(work, "nsis-setup.exe");

const payloadBytes = payload.reduce((sum, p) => sum + statSync(p).size, 0);
const ours = statSync(exe).size - payloadBytes;
const theirs = statSync(nsis).size - payloadBytes;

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

const OK = 1, NO = 7, CANCEL = 2;
const runs = { oursInstall: [], oursVerify: [], nsisInstall: [], nsisAgain: [] };
async function oursRound(round) {
  const a = newMachine(template, join(work, `ours-${round}`));
  runs.oursInstall.push(await timed(a, "install", `${OK},${NO}`, exe));
  const verify = await timed(a, "verify", `${CANCEL}`, exe);
  if (!verify.lines[0].text?.includes("ya está instalado")) throw new Error("our second run did not verify");
  runs.oursVerify.push(verify);
}
async function nsisRound(round) {
  const b = newMachine(template, join(work, `nsis-${round}`));
  runs.nsisInstall.push(await timed(b, "install", "0", nsis, ["/S"]));
  if (!existsSync(join(b.localAppData, "Valdoranta CRM 0.16", "CRM-local.html"))) throw new Error("NSIS did not install");
  runs.nsisAgain.push(await timed(b, "again", "0", nsis, ["/S"]));
}
// Alternating which goes first spreads the machine's changing load over both.
for (let round = 0; round < ROUNDS; round++) {
  if (round % 2 === 0) { await oursRound(round); await nsisRound(round); }
  else { await nsisRound(round); await oursRound(round); }
}

const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)].toFixed(2);
const both = (list) => `${median(list.map((r) => r.wall))} s wall, ${median(list.map((r) => r.own))} s process`;
const n = (x) => x.toLocaleString("en-US");
console.log(`installer overhead (file size minus ${n(payloadBytes)} payload bytes):`);
console.log(`  ours ${n(ours)} bytes (goal at most 8,192)   NSIS ${n(theirs)} bytes (uncompressed, with shortcut)`);
console.log(`time under Wine, median of ${ROUNDS}, each run a new Wine session started by the test robot`);
console.log(`("wall": the whole wine command, server start included; "process": the installer's own lifetime):`);
console.log(`  fresh install   ours ${both(runs.oursInstall)}   NSIS ${both(runs.nsisInstall)} (silent)`);
console.log(`  second run      ours ${both(runs.oursVerify)} (verify)   NSIS ${both(runs.nsisAgain)} (installs again)`);
console.log(`  (ours includes the robot answering its message boxes, a few milliseconds each)`);
