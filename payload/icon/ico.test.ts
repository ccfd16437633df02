import { describe, expect, it } from "vitest";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const here = __dirname;
const script = resolve(here, "ico.mjs");
const png = readFileSync(resolve(here, "Valdoranta-192.png"));
const work = mkdtempSync(join(tmpdir(), "valdoranta-ico-"));

function wrap(input: Buffer) {
  const source = join(work, `in-${Math.random().toString(36).slice(2)}.png`);
  const target = `${source}.ico`;
  writeFileSync(source, input);
  const run = spawnSync(process.execPath, [script, source, target], { encoding: "utf8" });
  return { run, target };
}

describe("icon file", () => {
  it("is one 192 × 192 32-bit directory entry followed by the PNG itself", () => {
    const { run, target } = wrap(png);
    expect(run.status).toBe(0);
    const ico = readFileSync(target);
    expect([ico.readUInt16LE(0), ico.readUInt16LE(2), ico.readUInt16LE(4)]).toEqual([0, 1, 1]);
    expect([ico[6], ico[7], ico[8], ico[9]]).toEqual([192, 192, 0, 0]);
    expect([ico.readUInt16LE(10), ico.readUInt16LE(12)]).toEqual([1, 32]);
    expect(ico.readUInt32LE(14)).toBe(png.length);
    expect(ico.readUInt32LE(18)).toBe(22);
    expect(ico.subarray(22).equals(png)).toBe(true);
    expect(ico.length).toBe(22 + png.length);
  });

  it("reads back with icoutils as one 192 × 192 32-bit image", () => {
    const { target } = wrap(png);
    expect(execFileSync("icotool", ["--list", target], { encoding: "utf8" }).trim()).toBe(
      "--icon --index=1 --width=192 --height=192 --bit-depth=32 --palette-size=0",
    );
  });

  it("is the same bytes on every build", () => {
    const first = readFileSync(wrap(png).target);
    const second = readFileSync(wrap(png).target);
    expect(first.equals(second)).toBe(true);
  });

  it("the committed PNG is 192 × 192 RGBA", () => {
    expect(() => execFileSync(process.execPath, [script, "--check", resolve(here, "Valdoranta-192.png")])).not.toThrow();
  });

  const resized = Buffer.from(png);
  resized.writeUInt32BE(96, 16);
  const rgb = Buffer.from(png);
  rgb[25] = 2;
  it.each([
    ["not a PNG", Buffer.from("GIF89a not a png at all, only text here"), /no es un PNG/],
    ["the wrong size", resized, /mide 96 × 192/],
    ["without alpha", rgb, /RGBA/],
    ["cut short", png.subarray(0, png.length - 20), /incompleto/],
  ])("refuses a PNG that is %s", (_label, input, message) => {
    const { run } = wrap(input as Buffer);
    expect(run.status).toBe(1);
    expect(run.stderr).toMatch(message as RegExp);
  });
});
