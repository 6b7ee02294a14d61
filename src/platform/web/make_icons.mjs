// make_icons.mjs -- the installed page's icons: the icon's table (share/icon_field.cpp) in the
// game's colours (src/platform/palette.h), each field pixel a square, as PNGs.
//   node make_icons.mjs ICON_FIELD_CPP PALETTE_H OUT_DIR SIZE...   (writes OUT_DIR/icon-SIZE.png)
// The browser build is a cross build and runs no program of its own, so node draws them, from
// the same two files that the native kubra-write-icon is built from.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const [fieldFile, paletteFile, outDir, ...sizes] = process.argv.slice(2);
const fieldSize = 32;

// The field's rows as the table writes them: a colour number a character, '.' for black.
const rows = [...readFileSync(fieldFile, 'utf8').matchAll(/^\s*"([.0-9a-f]+)",$/gm)]
  .map((match) => match[1]);
if (rows.length !== fieldSize || rows.some((row) => row.length !== fieldSize)) {
  throw new Error(`${fieldFile}: not a field of ${fieldSize} rows of ${fieldSize} pixels`);
}
// The sixteen colours in order, as the palette lists them: {r, g, b}, // number name.
const palette = [...readFileSync(paletteFile, 'utf8').matchAll(
  /\{(\d+), (\d+), (\d+)\},\s*\/\/ (\d+) /g)];
if (palette.length !== 16 || palette.some((colour, i) => Number(colour[4]) !== i)) {
  throw new Error(`${paletteFile}: not the sixteen colours in order`);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// One byte a pixel, its colour number, behind the palette; each row with filter 0.
function iconPng(size) {
  const scale = size / fieldSize;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 3, 0, 0, 0], 8);  // 8 bits, indexed colour, deflate, filter, no interlace
  const pixels = Buffer.alloc((size + 1) * size);
  for (let y = 0; y < size; y++) {
    const row = rows[Math.floor(y / scale)];
    for (let x = 0; x < size; x++) {
      const digit = row[Math.floor(x / scale)];
      pixels[y * (size + 1) + 1 + x] = digit === '.' ? 0 : parseInt(digit, 16);
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(palette.flatMap((colour) => colour.slice(1, 4).map(Number)))),
    chunk('IDAT', deflateSync(pixels, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

for (const size of sizes.map(Number)) {
  if (!Number.isInteger(size) || size < fieldSize || size % fieldSize !== 0) {
    throw new Error(`an icon is a whole multiple of ${fieldSize} pixels a side, not ${size}`);
  }
  writeFileSync(join(outDir, `icon-${size}.png`), iconPng(size));
}
