// page_checks.mjs -- what the browser tests share: the build's folders, kubra-headless's traces,
// and the page's canvas read back as the game's colour numbers
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../../scripts/lib/chromium.mjs';
import { serve } from '../../scripts/serve-web.mjs';

export const source = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
export const webDir = process.env.KUBRA_WEB_DIR || join(source, 'build/web');
export const site = join(webDir, 'site');
export const headless = process.env.KUBRA_HEADLESS || join(source, 'build/default/kubra-headless');

// The site served on the loopback and Chromium for it, for the whole of a test file: `base` is
// the site's address, and `open` a page at an address (relative to it) in a context of its own,
// 640x480, whose errors go into `errors`.
export function servedSite(before, after) {
  const served = { errors: [] };
  before(async () => {
    served.server = await serve(site);
    served.base = `http://127.0.0.1:${served.server.address().port}/`;
    served.browser = await launch({ args: ['--disable-gpu'] });
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  served.open = async (address = '', options = {}) => {
    const context = await served.browser.newContext({ viewport: { width: 640, height: 480 },
                                                      ...options });
    const page = await context.newPage();
    page.on('pageerror', (error) => served.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') served.errors.push(message.text());
    });
    await page.goto(new URL(address, served.base).href);
    return page;
  };
  return served;
}

// A headless run of a key script: its trace as events.
export function headlessTrace(keys, until) {
  const scratch = mkdtempSync(join(tmpdir(), 'kubra-web-'));
  const trace = join(scratch, 'trace.jsonl');
  try {
    try {
      execFileSync(headless, ['--keys', '-', '--until', String(until), '--trace', trace],
                   { input: keys });
    } catch (error) {
      if (error.status !== 3) throw error;  // 3: stopped at --until
    }
    return readFileSync(trace, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}
export const presents = (events) => events.filter((e) => e.ev === 'present').map((e) => e.digest);

// Plays from the title to level one and a move, and waits until the page presents the picture
// kubra-headless gives for the same keys. Space ends the briefing and Left follows at once,
// before the first patrol step: so the picture after the move cannot depend on when the keys came.
export async function toLevelOne(page) {
  const moved = presents(headlessTrace('1 enter\n2 space left\n', 2.1)).at(-1);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(100);
  await page.keyboard.down('Space');
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.up('Space');
  await page.keyboard.up('ArrowLeft');
  await page.waitForFunction((d) => kubraPage.presents.includes(d), moved, { timeout: 5000 });
}

// Waits until the page has presented `count` pages (or more).
export async function presented(page, count) {
  await page.waitForFunction((n) => kubraPage.presents.length >= n, count);
  return page.evaluate(() => kubraPage.presents.slice());
}

// The canvas read back and mapped to the game's 320x200 colour numbers (each page pixel read at
// its centre), and the digest a trace gives that page: 64-bit FNV-1a.
export function canvasDigest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width,
                                                                          canvas.height);
    const frameW = Math.min(width, Math.floor(height * 4 / 3));
    const frameH = frameW === width ? Math.floor(width * 3 / 4) : height;
    const left = Math.floor((width - frameW) / 2);
    const top = Math.floor((height - frameH) / 2);
    const palette = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0],
                     [170, 0, 170], [170, 85, 0], [170, 170, 170], [85, 85, 85], [85, 85, 255],
                     [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
                     [255, 255, 85], [255, 255, 255]];
    let hash = 0xcbf29ce484222325n;
    for (let y = 0; y < 200; y++) {
      for (let x = 0; x < 320; x++) {
        const sx = left + Math.floor((x + 0.5) * frameW / 320);
        const sy = top + Math.floor((y + 0.5) * frameH / 200);
        const i = (sy * width + sx) * 4;
        const colour = palette.findIndex(([r, g, b]) => r === data[i] && g === data[i + 1] &&
                                         b === data[i + 2]);
        hash = ((hash ^ BigInt(colour < 0 ? 255 : colour)) * 0x100000001b3n) & 0xffffffffffffffffn;
      }
    }
    return hash.toString(16).padStart(16, '0');
  });
}

// The canvas after the animation frames that follow now.
export async function settled(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
    requestAnimationFrame(done))));
}
