// Turns a compiled resource file (.res) into a COFF object holding the .rsrc section.
// Unlike the stock converter it stores each distinct byte string once: a resource whose
// bytes already occur inside another one (RT_ICON 1 is the PNG that the payload icon file
// carries after its 22-byte header) points into that resource's data.
// Usage: node rsrc-link.mjs <in.res> <out.o>
import { readFileSync, writeFileSync } from "node:fs";

const [input, output] = process.argv.slice(2);
const res = readFileSync(input);

function readId(offset) {
  if (res.readUInt16LE(offset) === 0xffff) return { id: res.readUInt16LE(offset + 2), next: offset + 4 };
  let end = offset;
  while (res.readUInt16LE(end) !== 0) end += 2;
  return { name: res.subarray(offset, end), next: end + 2 };
}

const RT_RCDATA = 10;
const entries = [];
for (let offset = 0; offset < res.length; ) {
  const dataSize = res.readUInt32LE(offset);
  const headerSize = res.readUInt32LE(offset + 4);
  const type = readId(offset + 8);
  const name = readId(type.next);
  const tail = (name.next + 3) & ~3;
  const language = res.readUInt16LE(tail + 6);
  const data = res.subarray(offset + headerSize, offset + headerSize + dataSize);
  if (dataSize > 0 || type.id !== 0) {
    if (type.name || name.name) throw new Error("named resources are not used by the installer");
    entries.push({ type: type.id, id: name.id, language, data });
  }
  offset = (offset + headerSize + dataSize + 3) & ~3;
}
entries.sort((a, b) => a.type - b.type || a.id - b.id || a.language - b.language);

// Directory tree: types, then ids, then languages; all entries are integer ids.
const types = [...new Set(entries.map((e) => e.type))];
const dirSize = (n) => 16 + 8 * n;
let size = dirSize(types.length);
const typeDirs = types.map((type) => {
  const ids = [...new Set(entries.filter((e) => e.type === type).map((e) => e.id))];
  return { type, ids, offset: 0 };
});
for (const t of typeDirs) { t.offset = size; size += dirSize(t.ids.length); }
const idDirs = [];
for (const t of typeDirs)
  for (const id of t.ids) {
    const langs = entries.filter((e) => e.type === t.type && e.id === id);
    idDirs.push({ type: t.type, id, langs, offset: size });
    size += dirSize(langs.length);
  }
const dataEntryStart = size;
size += 16 * entries.length;

// Data: each distinct byte string once; a resource of 256 bytes or more whose bytes occur
// inside a larger one points into it. The other resources come first, each 8-byte
// aligned; the payload (RT_RCDATA) follows them back to back and ends the section, so
// that the section holds the same number of bytes besides the payload whatever the
// payload's sizes, and nothing but the file alignment's padding follows the payload in
// the exe. A payload file that another resource points into goes first, at an aligned
// offset (the PNG of RT_ICON 1 keeps its place 22 bytes into the icon file).
const align8 = (n) => (n + 7) & ~7;
const bySize = [...entries].sort((a, b) => b.data.length - a.data.length);
const distinct = [];
for (const entry of bySize) {
  const host = entry.data.length >= 256 ? distinct.find((d) => d.data.indexOf(entry.data) >= 0) : undefined;
  if (host) host.guests.push(entry);
  else distinct.push({ ...entry, guests: [entry] });
}
const isPayload = (blob) => blob.type === RT_RCDATA;
const byId = (a, b) => a.type - b.type || a.id - b.id;
const hosting = (blob) => (blob.guests.length > 1 ? 0 : 1);
const layout = [
  ...distinct.filter((d) => !isPayload(d)).sort(byId),
  ...distinct.filter(isPayload).sort((a, b) => hosting(a) - hosting(b) || byId(a, b)),
];
const firstPayload = layout.find(isPayload);
let dataEnd = size;
for (const blob of layout) {
  if (!isPayload(blob) || blob === firstPayload) dataEnd = align8(dataEnd);
  blob.offset = dataEnd;
  for (const guest of blob.guests) guest.offset = blob.offset + blob.data.indexOf(guest.data);
  dataEnd += blob.data.length;
}
const section = Buffer.alloc(dataEnd);
function writeDir(at, count) {
  section.writeUInt16LE(count, at + 14); // characteristics, time stamp, version: 0
}
writeDir(0, typeDirs.length);
typeDirs.forEach((t, i) => {
  section.writeUInt32LE(t.type, 16 + 8 * i);
  section.writeUInt32LE((t.offset | 0x80000000) >>> 0, 20 + 8 * i);
  writeDir(t.offset, t.ids.length);
  t.ids.forEach((id, j) => {
    const dir = idDirs.find((d) => d.type === t.type && d.id === id);
    section.writeUInt32LE(id, t.offset + 16 + 8 * j);
    section.writeUInt32LE((dir.offset | 0x80000000) >>> 0, t.offset + 20 + 8 * j);
  });
});
const relocations = [];
let dataEntry = dataEntryStart;
for (const dir of idDirs) {
  writeDir(dir.offset, dir.langs.length);
  dir.langs.forEach((entry, k) => {
    section.writeUInt32LE(entry.language, dir.offset + 16 + 8 * k);
    section.writeUInt32LE(dataEntry, dir.offset + 20 + 8 * k);
    section.writeUInt32LE(entry.offset, dataEntry); // section offset, relocated to an RVA
    section.writeUInt32LE(entry.data.length, dataEntry + 4);
    relocations.push(dataEntry);
    dataEntry += 16;
  });
}
for (const blob of layout) blob.data.copy(section, blob.offset);

// COFF object: header, one section header, raw data, relocations, one section symbol.
const headerSize = 20 + 40;
const relocStart = headerSize + section.length;
const symbolStart = relocStart + 10 * relocations.length;
const coff = Buffer.alloc(symbolStart + 18 * 2 + 4);
coff.writeUInt16LE(0x8664, 0); // AMD64
coff.writeUInt16LE(1, 2);
coff.writeUInt32LE(0, 4); // no time stamp: reproducible
coff.writeUInt32LE(symbolStart, 8);
coff.writeUInt32LE(2, 12);
coff.write(".rsrc", 20, "latin1");
coff.writeUInt32LE(section.length, 20 + 16);
coff.writeUInt32LE(headerSize, 20 + 20);
coff.writeUInt32LE(relocStart, 20 + 24);
coff.writeUInt16LE(relocations.length, 20 + 32);
coff.writeUInt32LE(0x40300040, 20 + 36); // initialised data, 4-byte aligned, readable
section.copy(coff, headerSize);
relocations.forEach((at, i) => {
  coff.writeUInt32LE(at, relocStart + 10 * i);
  coff.writeUInt32LE(0, relocStart + 10 * i + 4); // the section symbol
  coff.writeUInt16LE(3, relocStart + 10 * i + 8); // IMAGE_REL_AMD64_ADDR32NB
});
coff.write(".rsrc", symbolStart, "latin1");
coff.writeInt16LE(1, symbolStart + 12); // section 1
coff.writeUInt8(3, symbolStart + 16); // static
coff.writeUInt8(1, symbolStart + 17); // one auxiliary record
coff.writeUInt32LE(section.length, symbolStart + 18);
coff.writeUInt16LE(relocations.length, symbolStart + 22);
coff.writeUInt32LE(4, symbolStart + 36); // empty string table
if (relocations.length > 0xffff) throw new Error("too many resources");
writeFileSync(output, coff);
