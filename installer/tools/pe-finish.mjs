// Finishes the linked installer: writes the import directory (the linker script keeps the
// imports inside .text, where the linker does not look for them) from the two symbols
// that mark it in the link map, and drops the unused second half of the header area,
// which the linker reserves but three section headers do not need.
// Usage: node pe-finish.mjs <linked.exe> <link.map> <out.exe>
import { readFileSync, writeFileSync } from "node:fs";

const [input, mapFile, output] = process.argv.slice(2);
const pe = readFileSync(input);
const map = readFileSync(mapFile, "utf8");
const symbol = (name) => {
  const match = map.match(new RegExp(`^\\s+0x([0-9a-f]+)\\s+${name} = \\.`, "m"));
  if (!match) throw new Error(`${name} not in the link map`);
  return BigInt(`0x${match[1]}`);
};

const header = pe.readUInt32LE(0x3c);
if (pe.toString("latin1", header, header + 4) !== "PE\0\0") throw new Error("not a PE file");
const sections = pe.readUInt16LE(header + 6);
const optional = header + 24;
if (pe.readUInt16LE(optional) !== 0x20b) throw new Error("not PE32+");
const imageBase = pe.readBigUInt64LE(optional + 24);
const fileAlignment = pe.readUInt32LE(optional + 36);
const directory = (index) => optional + 112 + 8 * index;

const start = symbol("__installer_imports_start");
const end = symbol("__installer_imports_end");
pe.writeUInt32LE(Number(start - imageBase), directory(1));
pe.writeUInt32LE(Number(end - start), directory(1) + 4);

const table = optional + pe.readUInt16LE(header + 20);
const used = table + 40 * sections;
const reserved = pe.readUInt32LE(optional + 60);
const needed = Math.ceil(used / fileAlignment) * fileAlignment;
const text = pe.toString("latin1", table, table + 8).replace(/\0+$/, "");
const flags = pe.readUInt32LE(table + 36);
if (text !== ".text" || (flags & 0xe0000020) !== 0x60000020)
  throw new Error(`first section ${text} is not read-only code (0x${flags.toString(16)})`);

let out = pe;
if (needed < reserved) {
  if (pe.subarray(needed, reserved).some((b) => b !== 0)) throw new Error("header padding is not empty");
  const shift = reserved - needed;
  for (let i = 0; i < sections; i++) {
    const raw = table + 40 * i + 20;
    const pointer = pe.readUInt32LE(raw);
    if (pointer !== 0) pe.writeUInt32LE(pointer - shift, raw);
  }
  pe.writeUInt32LE(needed, optional + 60);
  out = Buffer.concat([pe.subarray(0, needed), pe.subarray(reserved)]);
}
writeFileSync(output, out);
