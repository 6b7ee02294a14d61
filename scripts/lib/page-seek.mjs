// page-seek.mjs -- the page's half of scripts/measure-seek.mjs: a key script replayed in real
// time in headless Chromium at x8, sent ten seconds back with Left SAMPLES times past its tenth
// minute, each timed from the key to the next picture on the canvas (kubraPage.keyToPicture).
// Serves build/web/site.
import { join } from 'node:path';
import { launch } from './chromium.mjs';
import { root } from './measure.mjs';
import { serve } from '../serve-web.mjs';

const lineTime = () => Number(/replay ([\d.]+)/.exec(
  document.getElementById('replay-line')?.textContent ?? '')?.[1] ?? -1);

// Prints each seek's line and their median with `print`.
export async function seekInPage(keys, samples, print) {
  const server = await serve(join(root, 'build/web/site'));
  const browser = await launch({ args: ['--disable-gpu'] });
  try {
    const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/?replay=` +
                    encodeURIComponent(keys));
    await page.waitForFunction(`(${lineTime})() >= 0`);
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowRight');
    await page.waitForFunction(`(${lineTime})() >= 600`, undefined, { timeout: 200000 });
    const times = [];
    for (let i = 0; i < samples; i++) {
      const before = await page.evaluate(() => kubraPage.keyToPicture.length);
      const from = await page.evaluate(lineTime);
      await page.keyboard.press('ArrowLeft');
      await page.waitForFunction((n) => kubraPage.keyToPicture.length > n, before);
      const took = await page.evaluate((n) => kubraPage.keyToPicture[n], before);
      times.push(took);
      print(`seek back from ${from.toFixed(1)} s: ${took.toFixed(1)} ms`);
      await page.waitForTimeout(2000);
    }
    times.sort((a, b) => a - b);
    print(`median ${times[times.length >> 1].toFixed(1)} ms, largest ${times.at(-1).toFixed(1)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
}
