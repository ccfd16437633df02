// Headless Wine for the installer's end-to-end runs and benchmark: one template prefix
// booted per run and copied for every case (private HOME and WINEPREFIX, null graphics
// driver, crash dialogs off, a stand-in browser that records what it was asked to open).
import { spawn } from "node:child_process";
import { cpSync, existsSync, mkdirSync, openSync, closeSync, readdirSync, readFileSync, rmSync, writeFileSync,
         chmodSync } from "node:fs";
import { join, resolve } from "node:path";

const BROWSER_PLACEHOLDER = "@BROWSER@";

export function wineEnv(dir) {
  const env = { ...process.env, HOME: join(dir, "home"), WINEPREFIX: join(dir, "prefix"), WINEARCH: "win64",
                WINEDEBUG: "-all", WINEDLLOVERRIDES: "mscoree,mshtml=;winemenubuilder.exe=d" };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return env;
}

// Runs a command with its output in files (Wine's services keep pipes open).
export function run(command, args, env, outputBase) {
  return new Promise((done, fail) => {
    const out = openSync(`${outputBase}.out`, "a");
    const child = spawn(command, args, { env, stdio: ["ignore", out, out] });
    child.on("error", (error) => { closeSync(out); fail(error); });
    child.on("exit", (code, signal) => { closeSync(out); done(code ?? (signal ? 128 : 1)); });
  });
}

export async function stopWine(dir) {
  const env = wineEnv(dir);
  await run("wineserver", ["-k"], env, join(dir, "wineserver"));
  await run("wineserver", ["-w"], env, join(dir, "wineserver"));
}

export async function bootTemplate(dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, "home"), { recursive: true });
  const env = wineEnv(dir);
  const log = join(dir, "boot");
  const steps = [
    ["wineboot", ["-i"]],
    ["wine", ["reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/d", "null", "/f"]],
    ["wine", ["reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0", "/f"]],
    ["wine", ["reg", "add", "HKCR\\.html", "/ve", "/d", "htmlfile", "/f"]],
    ["wine", ["reg", "add", "HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d", BROWSER_PLACEHOLDER, "/f"]],
    ["wine", ["winecfg", "/v", "win10"]],
  ];
  for (const [command, args] of steps) {
    const code = await run(command, args, env, log);
    if (code !== 0) throw new Error(`${command} ${args.join(" ")} failed (${code}); see ${log}.out`);
  }
  await run("wineserver", ["-w"], env, log);
  if (!readFileSync(join(dir, "prefix", "user.reg"), "latin1").includes(BROWSER_PLACEHOLDER))
    throw new Error("template prefix lacks the browser setting");
}

// A fresh machine for one case: a copy of the template with its own browser log.
export function newMachine(template, dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, "home"), { recursive: true });
  cpSync(join(template, "prefix"), join(dir, "prefix"), { recursive: true, verbatimSymlinks: true });
  const browser = join(dir, "browser.sh");
  writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${join(dir, "browser.log")}'\n`);
  chmodSync(browser, 0o755);
  const userReg = join(dir, "prefix", "user.reg");
  writeFileSync(userReg, readFileSync(userReg, "latin1").replace(BROWSER_PLACEHOLDER, browser), "latin1");
  const users = join(dir, "prefix", "drive_c", "users");
  const user = readdirSync(users).find((name) => existsSync(join(users, name, "AppData", "Local")));
  if (!user) throw new Error("no user profile in the prefix");
  return {
    dir,
    env: wineEnv(dir),
    user,
    localAppData: join(users, user, "AppData", "Local"),
    programs: join(users, user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs"),
    windowsLocalAppData: `C:\\users\\${user}\\AppData\\Local`,
    browserLog: join(dir, "browser.log"),
  };
}

export function windowsPath(unixPath) {
  return "Z:" + resolve(unixPath).replaceAll("/", "\\");
}
