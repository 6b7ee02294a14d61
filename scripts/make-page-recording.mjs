// make-page-recording.mjs -- makes one of tests/recordings by playing in the browser page: the
// page in headless Chromium, served from build/web/site, gets the keys of key scripts as key
// events at their times after its game started, and the game's recording is kept whole under OUT
// once the game has ended, with a line at its top that says how it was made. The page's clock
// reads noon as the game starts, as the routes of tests/game/scripts hold for that time of day
// only. Whether it shows what was meant is for its own verify to say.
//   node scripts/make-page-recording.mjs OUT NOTE SCRIPT...   (builds nothing; make web first)
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './lib/chromium.mjs';
import { serve } from './serve-web.mjs';

const [out, note, ...scripts] = process.argv.slice(2);
if (!out || !note || !scripts.length) {
  console.error('usage: node scripts/make-page-recording.mjs OUT NOTE SCRIPT...');
  process.exit(2);
}
const source = resolve(fileURLToPath(new URL('.', import.meta.url)), '..');

// The keys in order of time, as key events name them.
const names = { enter: 'Enter', esc: 'Escape', space: ' ', up: 'ArrowUp', down: 'ArrowDown',
                left: 'ArrowLeft', right: 'ArrowRight' };
const codes = { Enter: 'Enter', Escape: 'Escape', ' ': 'Space', ArrowUp: 'ArrowUp',
                ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight' };
const typed = scripts.flatMap((script) => readFileSync(script, 'utf8').split(/\r?\n/))
  .filter((line) => /^[0-9]/.test(line))
  .map((line) => line.trim().split(/\s+/))
  .map(([time, ...keys]) => ({
    time: Number(time),
    keys: keys.map((key) => {
      const name = names[key] ?? key;
      return { key: name, code: codes[name] ?? (/\d/.test(name) ? 'Digit' : 'Key') + name.toUpperCase() };
    }),
  }))
  .sort((a, b) => a.time - b.time);

const server = await serve(join(source, 'build/web/site'));
const browser = await launch({ args: ['--disable-gpu'] });
try {
  const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();
  // The first reading of the time of day is noon to the millisecond; time runs on from there.
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const RealDate = Date;
    let first = null;
    const noon = new RealDate(); noon.setHours(12, 0, 0, 0);
    window.Date = class extends RealDate {
      constructor(...args) {
        if (args.length) { super(...args); return; }
        first ??= performance.now();
        super(noon.getTime() + (performance.now() - first));
      }
    };
  })();` });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => kubraPage.presents.length >= 1);
  // Scheduled in the page, from its first picture, the game's start within a millisecond.
  await page.evaluate((lines) => {
    const start = performance.getEntriesByName('kubra-present')[0].startTime;
    for (const { time, keys } of lines) {
      setTimeout(() => {
        for (const { key, code } of keys) {
          window.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true }));
        }
      }, start + time * 1000 - performance.now());
    }
  }, typed);
  await page.waitForFunction(() => document.body.dataset.run === 'ended', undefined,
                             { timeout: (typed.at(-1).time + 10) * 1000 });
  const recording = await page.evaluate(() => kubraPage.recording());
  const command = ['node scripts/make-page-recording.mjs', out, `'${note}'`, ...scripts].join(' ');
  writeFileSync(out, `# Made by playing in the browser page: ${note}\n` +
                `# Key events at the times of ${scripts.map((s) => basename(s)).join(' ')}; ` +
                `remake with\n#   ${command}\n` + recording);
  console.log(`make-page-recording: ${out}`);
} finally {
  await browser.close();
  server.close();
}
