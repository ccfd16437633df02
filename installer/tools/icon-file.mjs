// Wraps a 192 x 192 32-bit PNG into an icon file with one directory entry (image at
// offset 22), the form the resource compiler turns into RT_ICON 1 + RT_GROUP_ICON 1.
// Usage: node icon-file.mjs <image.png> <out.ico>
import { readFileSync, writeFileSync } from "node:fs";

const [png, out] = process.argv.slice(2);
const image = readFileSync(png);
const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
if (!image.subarray(0, 8).equals(signature)) throw new Error(`${png}: not a PNG file`);
const width = image.readUInt32BE(16);
const height = image.readUInt32BE(20);
if (width !== 192 || height !== 192) throw new Error(`${png}: ${width} x ${height}, expected 192 x 192`);

const header = Buffer.alloc(22);
header.writeUInt16LE(0, 0); // reserved
header.writeUInt16LE(1, 2); // icon
header.writeUInt16LE(1, 4); // one image
header.writeUInt8(192, 6);
header.writeUInt8(192, 7);
header.writeUInt8(0, 8); // no palette
header.writeUInt8(0, 9);
header.writeUInt16LE(1, 10); // planes
header.writeUInt16LE(32, 12); // bits per pixel
header.writeUInt32LE(image.length, 14);
header.writeUInt32LE(22, 18);
writeFileSync(out, Buffer.concat([header, image]));
