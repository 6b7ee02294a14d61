// icons.test.mjs -- the page's icons, which node draws for the cross build, hold the same pixels
// as the native kubra-write-icon's PNGs of the same sizes
//   KUBRA_WEB_DIR=build/web KUBRA_WRITE_ICON=build/default/share/kubra-write-icon \
//     node --test tests/web/icons.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { site, source } from './page_checks.mjs';

const writeIcon = process.env.KUBRA_WRITE_ICON ||
  join(source, 'build/default/share/kubra-write-icon');

// A PNG of 8-bit colour numbers behind a palette (as both writers make them) read back as
// [width, height, red green blue of each pixel], each row unfiltered by its filter's rule.
function pixelsOf(png) {
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const chunks = {};
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    (chunks[type] ??= []).push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const header = chunks.IHDR[0];
  const [width, height] = [header.readUInt32BE(0), header.readUInt32BE(4)];
  assert.deepEqual([...header.subarray(8)], [8, 3, 0, 0, 0], 'indexed, 8 bits, no interlace');
  const palette = chunks.PLTE[0];
  const data = inflateSync(Buffer.concat(chunks.IDAT));
  const rgb = Buffer.alloc(width * height * 3);
  let above = Buffer.alloc(width);
  for (let y = 0; y < height; y++) {
    const filter = data[y * (width + 1)];
    const row = Buffer.from(data.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    for (let x = 0; x < width; x++) {
      const left = x > 0 ? row[x - 1] : 0;
      const up = above[x];
      const upLeft = x > 0 ? above[x - 1] : 0;
      const p = left + up - upLeft;
      const paeth = [left, up, upLeft].sort((a, b) => Math.abs(p - a) - Math.abs(p - b))[0];
      row[x] += [0, left, up, (left + up) >> 1, paeth][filter];
      palette.copy(rgb, (y * width + x) * 3, row[x] * 3, row[x] * 3 + 3);
    }
    above = row;
  }
  return [width, height, rgb];
}

test("the page's icons are the native icon writer's, pixel for pixel", () => {
  const scratch = mkdtempSync(join(tmpdir(), 'kubra-icons-'));
  try {
    for (const size of [192, 512]) {
      const native = join(scratch, `${size}.png`);
      execFileSync(writeIcon, [String(size), native]);
      const [width, height, pixels] = pixelsOf(readFileSync(join(site, `icon-${size}.png`)));
      assert.deepEqual([width, height], [size, size]);
      assert.ok(pixels.equals(pixelsOf(readFileSync(native))[2]), `${size}x${size}`);
    }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});
