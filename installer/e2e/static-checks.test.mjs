// Static checks of the built installer: PE header, imports, sections, resources, version
// block and manifest, against the payload files the exe was built from.
// Usage: node static-checks.test.mjs <exe> <payload-sources.txt> [<second build of the exe>]
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { peLayout } from "./pe.mjs";

const [exe, sourcesFile, secondBuild] = process.argv.slice(2);
const sources = readFileSync(sourcesFile, "utf8").trim().split("\n");
const objdump = (...args) => execFileSync("x86_64-w64-mingw32-objdump", [...args, exe], { encoding: "utf8" });
const resource = (type, id) => execFileSync("wrestool", ["-x", "--raw", `-t${type}`, `-n${id}`, exe], { maxBuffer: 1 << 30 });

const checks = [];
const check = (name, body) => checks.push([name, body]);

const headers = objdump("-p");
const field = (name) => headers.match(new RegExp(`^${name}\\s+(\\S+)`, "m"))?.[1];

check("64-bit Windows GUI program, subsystem and OS version 10.0", () => {
  assert.match(objdump("-f"), /file format pei-x86-64[\s\S]*architecture: i386:x86-64/);
  assert.equal(field("Subsystem"), "00000002");
  assert.equal(field("MajorSubsystemVersion"), "10");
  assert.equal(field("MinorSubsystemVersion"), "0");
  assert.equal(field("MajorOSystemVersion"), "10");
  assert.equal(field("MinorOSystemVersion"), "0");
  assert.equal(field("Magic"), "020b", "PE32+");
});

check("imports only KERNEL32, USER32, OLE32 and SHELL32, and nothing of a C runtime or heap", () => {
  const dlls = [...headers.matchAll(/DLL Name: (\S+)/g)].map((m) => m[1].toUpperCase()).sort();
  assert.deepEqual(dlls, ["KERNEL32.DLL", "OLE32.DLL", "SHELL32.DLL", "USER32.DLL"]);
  const imported = [...headers.matchAll(/^\s+[0-9a-f]+\s+[0-9a-f]+\s+(\w+)$/gm)].map((m) => m[1]);
  assert.ok(imported.includes("MessageBoxW") && imported.includes("SHGetKnownFolderPath"), imported.join(" "));
  for (const name of imported) assert.doesNotMatch(name, /alloc|^Heap|^_|printf|^mem|^str|exit$/i, `imports ${name}`);
});

check("no runtime start-up code: entry point in .text, no TLS, constructors or C runtime sections", () => {
  const sections = [...objdump("-h").matchAll(/^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)/gm)]
    .map((m) => ({ name: m[1], size: parseInt(m[2], 16), vma: BigInt(`0x${m[3]}`) }));
  for (const name of [".CRT", ".tls", ".ctors", ".dtors", ".init_array", ".eh_frame", ".data"])
    assert.ok(!sections.some((s) => s.name === name), `section ${name} present`);
  const text = sections.find((s) => s.name === ".text");
  const entry = BigInt(`0x${field("ImageBase")}`) + BigInt(`0x${field("AddressOfEntryPoint")}`);
  assert.ok(entry >= text.vma && entry < text.vma + BigInt(text.size), "entry point inside .text");
  assert.match(headers, /Entry 9 0+ 0+ Thread Storage Directory/);
});

// The PE layout rules the size budget rests on: a section's raw data starts and ends on the
// file alignment, and so does the header area, so the file's size is a whole number of
// 512-byte blocks and the bytes beyond the payload vary with its size by up to 511.
const pe = readFileSync(exe);
const { fileAlignment, headerArea, sections: peSections, last } = peLayout(pe);
const withData = peSections.filter((s) => s.rawSize > 0);
const payloadBytes = sources.slice(0, 4).reduce((sum, path) => sum + readFileSync(path).length, 0);
const BUDGET = 8192;

check("PE layout: header area and each section's raw data on the 512-byte file alignment, the file ends with them", () => {
  assert.equal(fileAlignment, 512);
  assert.equal(headerArea % fileAlignment, 0, "size of headers");
  let end = headerArea;
  for (const s of withData) {
    assert.equal(s.rawPointer, end, `${s.name} follows the previous raw data`);
    assert.equal(s.rawPointer % fileAlignment, 0, `${s.name} raw data start`);
    assert.equal(s.rawSize % fileAlignment, 0, `${s.name} raw data size`);
    assert.ok(s.virtualSize <= s.rawSize, `${s.name} fits its raw data`);
    end += s.rawSize;
  }
  assert.equal(pe.length, end, "nothing after the last section");
});

check(`size: the payload ends the last section, so the rest stays at most ${BUDGET} bytes for any payload size`, () => {
  assert.equal(last.name, ".rsrc");
  const listed = execFileSync("wrestool", ["-l", exe], { encoding: "utf8" }).trim().split("\n")
    .map((line) => line.match(/--type=(\d+) --name=(\d+).*offset=0x([0-9a-f]+) size=(\d+)/))
    .filter((m) => m[1] === "10").map((m) => ({ address: parseInt(m[3], 16), size: Number(m[4]) }))
    .sort((a, b) => a.address - b.address);
  assert.equal(listed.length, 4);
  for (let i = 1; i < listed.length; i++)
    assert.equal(listed[i].address, listed[i - 1].address + listed[i - 1].size, "payload files back to back");
  const endAddress = listed.at(-1).address + listed.at(-1).size;
  assert.equal(endAddress, last.address + last.virtualSize, "the payload is the end of the section's data");
  const payloadEnd = last.rawPointer + last.virtualSize;
  assert.ok(pe.subarray(payloadEnd).every((b) => b === 0), "only zero padding after the payload");
  const fixed = payloadEnd - payloadBytes;
  const worst = fixed + fileAlignment - 1;
  assert.ok(worst <= BUDGET, `${fixed} bytes besides the payload and up to ${fileAlignment - 1} of padding: ${worst}`);
});

check("resources: exactly the payload, icon, group, version and manifest, language 0x0409", () => {
  const listed = execFileSync("wrestool", ["-l", exe], { encoding: "utf8" }).trim().split("\n")
    .map((line) => line.match(/--type=(\d+) --name=(\d+) --language=(\d+)/).slice(1).join("/"));
  assert.deepEqual(listed, ["3/1/1033", "10/100/1033", "10/101/1033", "10/102/1033", "10/103/1033",
                            "14/1/1033", "16/1/1033", "24/1/1033"]);
});

check("RCDATA 100 to 103 are the payload files byte for byte, in table order", () => {
  sources.slice(0, 4).forEach((path, i) => assert.ok(resource(10, 100 + i).equals(readFileSync(path)), path));
});

check("icon: RT_ICON 1 is the 192 x 192 PNG, the group names that one image", () => {
  const png = readFileSync(sources[4]);
  assert.ok(resource(3, 1).equals(png));
  const group = resource(14, 1);
  const expected = Buffer.alloc(20);
  expected.writeUInt16LE(1, 2); // icons
  expected.writeUInt16LE(1, 4); // one entry
  expected.set([192, 192, 0, 0], 6);
  expected.writeUInt16LE(1, 10); // planes
  expected.writeUInt16LE(32, 12); // bits
  expected.writeUInt32LE(png.length, 14);
  expected.writeUInt16LE(1, 18); // RT_ICON 1
  assert.deepEqual([...group], [...expected]);
});

check("version block: 0.16.0.0, NT Windows 32, application, five strings in 040904b0", () => {
  const block = resource(16, 1);
  const fixed = block.indexOf(Buffer.from([0xbd, 0x04, 0xef, 0xfe]));
  assert.ok(fixed > 0, "VS_FIXEDFILEINFO");
  const u32 = (k) => block.readUInt32LE(fixed + 4 * k);
  assert.deepEqual([u32(2), u32(3), u32(4), u32(5)], [0x10, 0, 0x10, 0], "file and product version 0.16.0.0");
  assert.equal(u32(7), 0, "no file flags");
  assert.equal(u32(8), 0x40004, "VOS_NT_WINDOWS32");
  assert.equal(u32(9), 1, "VFT_APP");
  const text = block.toString("utf16le");
  assert.ok(text.includes("StringFileInfo\0") && text.includes("040904b0\0"));
  const value = (key) => text.match(new RegExp(`${key}\\0+([^\\0]*)\\0`))?.[1];
  assert.equal(value("FileDescription"), "Instalador de Valdoranta CRM");
  assert.equal(value("ProductName"), "Valdoranta CRM");
  assert.equal(value("FileVersion"), "0.16.0");
  assert.equal(value("ProductVersion"), "0.16.0");
  assert.equal(value("OriginalFilename"), "Valdoranta-0.16-Windows-x64.exe");
  const translation = block.indexOf(Buffer.from("Translation\0", "utf16le"));
  assert.ok(translation > 0);
  const at = (translation + 24 + 3) & ~3;
  assert.deepEqual([block.readUInt16LE(at), block.readUInt16LE(at + 2)], [0x0409, 0x04b0]);
});

check("manifest: well-formed, asInvoker without UI access, amd64 identity, Windows 10", () => {
  const manifest = resource(24, 1);
  const xpath = (expression) =>
    execFileSync("xmllint", ["--xpath", `string(${expression})`, "-"], { input: manifest, encoding: "utf8" }).trim();
  execFileSync("xmllint", ["--noout", "-"], { input: manifest });
  const el = (name) => `//*[local-name()='${name}']`;
  assert.equal(xpath(`/*[local-name()='assembly']/@manifestVersion`), "1.0");
  assert.equal(xpath(`${el("assemblyIdentity")}/@version`), "0.16.0.0");
  assert.equal(xpath(`${el("assemblyIdentity")}/@processorArchitecture`), "amd64");
  assert.equal(xpath(`${el("assemblyIdentity")}/@name`), "Valdoranta.CRM.Setup");
  assert.equal(xpath(`${el("assemblyIdentity")}/@type`), "win32");
  assert.equal(xpath(`${el("requestedExecutionLevel")}/@level`), "asInvoker");
  assert.equal(xpath(`${el("requestedExecutionLevel")}/@uiAccess`), "false");
  assert.equal(xpath(`count(${el("supportedOS")})`), "1");
  assert.equal(xpath(`${el("supportedOS")}/@Id`), "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}");
});

if (secondBuild)
  check("two builds are byte-identical", () => assert.ok(readFileSync(exe).equals(readFileSync(secondBuild))));

let failed = 0;
for (const [name, body] of checks) {
  try {
    body();
    console.log(`  ok    ${name}`);
  } catch (error) {
    failed++;
    console.log(`  FAIL  ${name}: ${error.message}`);
  }
}
console.log(`static checks: ${checks.length - failed}/${checks.length} passed`);
if (failed) process.exit(1);
