// Stand-in payload for building and testing the installer before the real payload files
// exist: four files of the real kinds and about the real sizes, and a 192 x 192 PNG.
// `extra` lengthens CRM-local.html by that many bytes (line breaks before its end), so
// that the benchmark can choose the payload's total size to the byte.
// Usage: node standin.mjs <dir> [extra]
import { mkdirSync, writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";
import { join } from "node:path";

const dir = process.argv[2];
const extra = Number(process.argv[3] ?? 0);
if (!Number.isInteger(extra) || extra < 0) throw new Error(`extra bytes: ${process.argv[3]}`);
mkdirSync(dir, { recursive: true });

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const out = Buffer.alloc(8 + data.length + 4);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), 8 + data.length);
  return out;
}
// Deterministic pseudo-random pixels, so the PNG has the size of a real icon.
let seed = 0x2545f491;
const random = () => ((seed = (seed * 1103515245 + 12345) >>> 0) >>> 16) & 0xff;
const rows = [];
for (let y = 0; y < 192; y++) {
  const row = Buffer.alloc(1 + 192 * 4);
  for (let x = 0; x < 192; x++) {
    const inside = (x - 96) ** 2 + (y - 96) ** 2 < 90 ** 2;
    row.set([20 + (random() & 15), 90 + (x >> 2), 160 - (y >> 2), inside ? 255 : random() & 7], 1 + 4 * x);
  }
  rows.push(row);
}
const ihdr = Buffer.alloc(13);
ihdr.writeUInt32BE(192, 0);
ihdr.writeUInt32BE(192, 4);
ihdr.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
const png = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk("IHDR", ihdr),
  chunk("IDAT", deflateSync(Buffer.concat(rows), { level: 9 })),
  chunk("IEND", Buffer.alloc(0)),
]);
writeFileSync(join(dir, "Valdoranta-192.png"), png);

const icoHeader = Buffer.alloc(22);
icoHeader.writeUInt16LE(1, 2);
icoHeader.writeUInt16LE(1, 4);
icoHeader.set([192, 192, 0, 0], 6);
icoHeader.writeUInt16LE(1, 10);
icoHeader.writeUInt16LE(32, 12);
icoHeader.writeUInt32LE(png.length, 14);
icoHeader.writeUInt32LE(22, 18);
writeFileSync(join(dir, "Valdoranta.ico"), Buffer.concat([icoHeader, png]));

function page(title, bytes, extra = 0) {
  const head = `<!doctype html>\n<html lang="es"><head><meta charset="utf-8"><title>${title}</title></head><body>\n`;
  let body = "";
  for (let i = 0; head.length + body.length < bytes - 20; i++) body += `<p>Página de prueba ${i} · ñandú</p>\n`;
  return head + body + "\n".repeat(extra) + "</body></html>\n";
}
writeFileSync(join(dir, "Inicio.html"), page("Inicio", 18_000));
writeFileSync(join(dir, "Ver-demo.html"), page("Ver demo", 3_400_000));
writeFileSync(join(dir, "CRM-local.html"), page("CRM local", 3_400_123, extra));
