// Wraps the mark's PNG in an icon file: a 6-byte header, exactly one 16-byte directory
// entry (192 × 192, 1 plane, 32 bits, image at offset 22) and then the PNG byte for byte.
//   node payload/icon/ico.mjs <png> <ico>     writes the icon file
//   node payload/icon/ico.mjs --check <png>   only checks the PNG
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";

const SIZE = 192;
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const HEADER_BYTES = 6 + 16;

/** Fails unless the bytes are a 192 × 192 PNG with 8-bit RGBA pixels (32 bits a pixel). */
function checkPng(png, name) {
  const fail = (why) => {
    throw new Error(`${name}: ${why}`);
  };
  if (png.length < 33 || !png.subarray(0, 8).equals(PNG_SIGNATURE)) fail("no es un PNG");
  if (png.toString("latin1", 12, 16) !== "IHDR") fail("falta la cabecera IHDR");
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  if (width !== SIZE || height !== SIZE) fail(`mide ${width} × ${height}, debe medir ${SIZE} × ${SIZE}`);
  const bitDepth = png[24];
  const colorType = png[25];
  if (bitDepth !== 8 || colorType !== 6) fail("debe ser RGBA de 8 bits por canal (32 bits por píxel)");
  if (png.toString("latin1", png.length - 8, png.length - 4) !== "IEND") fail("PNG incompleto");
}

function iconFile(png) {
  const header = Buffer.alloc(HEADER_BYTES);
  header.writeUInt16LE(0, 0); // reserved
  header.writeUInt16LE(1, 2); // type: icon
  header.writeUInt16LE(1, 4); // one image
  header.writeUInt8(SIZE, 6); // width
  header.writeUInt8(SIZE, 7); // height
  header.writeUInt8(0, 8); // no palette
  header.writeUInt8(0, 9); // reserved
  header.writeUInt16LE(1, 10); // planes
  header.writeUInt16LE(32, 12); // bits per pixel
  header.writeUInt32LE(png.length, 14); // image size
  header.writeUInt32LE(HEADER_BYTES, 18); // image offset
  return Buffer.concat([header, png]);
}

const args = process.argv.slice(2);
try {
  if (args[0] === "--check" && args.length === 2) {
    checkPng(readFileSync(args[1]), args[1]);
  } else if (args.length === 2) {
    const png = readFileSync(args[0]);
    checkPng(png, args[0]);
    mkdirSync(dirname(args[1]), { recursive: true });
    writeFileSync(args[1], iconFile(png));
  } else {
    throw new Error("uso: node ico.mjs <png> <ico> | node ico.mjs --check <png>");
  }
} catch (error) {
  console.error(`Icono: ${error instanceof Error ? error.message : error}`);
  process.exit(1);
}
