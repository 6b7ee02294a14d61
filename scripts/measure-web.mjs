#!/usr/bin/env node
// measure-web.mjs -- the browser build's figures: sizes, navigation to the first picture, idle
// CPU of the renderer at the title beside a blank page holding a canvas, and key to drawn frame.
//   make web && node scripts/measure-web.mjs [build/web [OTHER_BUILD]]
// An other build (say, of an earlier commit) has its first picture measured in turn with this one.
// Runs Debian's chromium (KUBRA_CHROMIUM or chromium on PATH) headless (scripts/lib/chromium.mjs).
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { findChromium, launch } from './lib/chromium.mjs';
import { serve } from './serve-web.mjs';

const dir = process.argv[2] || 'build/web';
const otherDir = process.argv[3];
const executablePath = findChromium();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p99 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1,
                                                            Math.floor(xs.length * 0.99))];
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

console.log('commit', execFileSync('git', ['rev-parse', '--short', 'HEAD']).toString().trim(),
            'chromium', execFileSync(executablePath, ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] })
                .toString().trim());
let together = 0, togetherGz = 0;
for (const file of ['kubra.wasm', 'kubra.js', 'kubra.html', 'kubra-replay.wasm', 'kubra-replay.js']) {
  const data = readFileSync(join(dir, file));
  const gz = gzipSync(data, { level: 9 }).length;
  if (file === 'kubra.wasm' || file === 'kubra.js') { together += data.length; togetherGz += gz; }
  console.log(`size ${file}: ${kb(data.length)} raw, ${kb(gz)} gzipped`);
}
console.log(`size kubra.wasm and kubra.js together: ${kb(together)} raw, ${kb(togetherGz)} gzipped`);

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch({ executablePath, args: ['--disable-gpu'] });
const viewport = { width: 960, height: 720 };

// Navigation to the first picture on the canvas, in fresh contexts (nothing cached), beside a
// blank page that draws on a canvas in its first animation frame.
const blankPage = 'data:text/html,' + encodeURIComponent(
    '<canvas id=c width=960 height=720></canvas><script>requestAnimationFrame(function () {' +
    'c.getContext("2d").fillRect(0, 0, 9, 9); window.firstPicture = performance.now(); });' +
    '</script>');
// The game's page also gives where the time went: its performance marks (page.js) and the
// resource timings of its two files.
const phases = {};
async function firstPicture(address, reading, timed = false) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(`${reading} >= 0`);
  const ms = await page.evaluate(reading);
  const times = !timed ? {} : await page.evaluate(() => {
    const at = {};
    for (const mark of performance.getEntriesByType('mark')) at[mark.name] = mark.startTime;
    for (const file of performance.getEntriesByType('resource')) {
      at[file.name.replace(/.*\//, '') + ' fetched'] = file.responseEnd;
    }
    at['page parsed'] = performance.getEntriesByType('navigation')[0].domContentLoadedEventStart;
    return at;
  });
  for (const name in times) (phases[name] ??= []).push(times[name]);
  await context.close();
  return ms;
}
const otherServer = otherDir && await serve(otherDir);
const first = [], blankFirst = [], otherFirst = [];
for (let i = 0; i < 15; i++) {
  first.push(await firstPicture(url, 'kubraPage.firstPicture', true));
  blankFirst.push(await firstPicture(blankPage, 'window.firstPicture'));
  if (otherServer) {
    otherFirst.push(await firstPicture(`http://127.0.0.1:${otherServer.address().port}/`,
                                       'kubraPage.firstPicture'));
  }
}
console.log(`first picture after navigation (${first.length} loads each): game median ` +
            `${median(first).toFixed(1)} ms, max ${Math.max(...first).toFixed(1)} ms; blank page ` +
            `with a canvas median ${median(blankFirst).toFixed(1)} ms` + (otherServer
    ? `; ${otherDir} median ${median(otherFirst).toFixed(1)} ms, max ` +
      `${Math.max(...otherFirst).toFixed(1)} ms` : ''));
if (otherServer) otherServer.close();
const order = ['page parsed', 'kubra.wasm fetched', 'kubra.js fetched', 'kubra-script',
               'kubra-runtime', 'kubra-present', 'kubra-draw', 'kubra-scaled', 'kubra-picture'];
console.log('  the game page\'s start-up, medians after navigation: ' + order
    .filter((name) => phases[name] && phases[name].length === first.length)
    .map((name) => `${name} ${median(phases[name]).toFixed(1)} ms`).join(', '));

// Idle CPU: the main thread of each page's renderer (Chromium's TaskDuration) over 10 s, with
// three pages open side by side: the game at its title, a blank page holding a canvas, and a
// blank page whose timer wakes it once a clock tick (18.2 times a second), as the game's waits do.
async function openIdle(address) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(address);
  await page.send('Performance.enable');
  return { context, page };
}
async function busySeconds({ page }) {
  const { metrics } = await page.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}
const canvasPage = '<body style="margin:0;background:#000"><canvas width=960 height=720></canvas>';
const tickPage = canvasPage + '<script>(function wake() { setTimeout(wake, 55); })();</script>';
const idle = { game: [], blank: [], ticking: [] };
for (let i = 0; i < 3; i++) {
  const pages = {
    game: await openIdle(url),
    blank: await openIdle('data:text/html,' + encodeURIComponent(canvasPage)),
    ticking: await openIdle('data:text/html,' + encodeURIComponent(tickPage)),
  };
  await sleep(2000);
  const before = {};
  for (const name in pages) before[name] = await busySeconds(pages[name]);
  const start = Date.now();
  await sleep(10000);
  const seconds = (Date.now() - start) / 1000;
  for (const name in pages) {
    idle[name].push(100 * ((await busySeconds(pages[name])) - before[name]) / seconds);
    await pages[name].context.close();
  }
}
const show = (xs) => `median ${median(xs).toFixed(2)} % [${xs.map((x) => x.toFixed(2)).join(' ')}]`;
console.log(`idle CPU of the renderer's main thread, 10 s, side by side: game at its title ` +
            `${show(idle.game)}; blank page with a canvas ${show(idle.blank)}; blank page woken ` +
            `once a tick ${show(idle.ticking)}`);

// Key to drawn frame: Down and Up at the title menu, each moving the pointer, 200 times.
{
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => kubraPage.firstPicture >= 0);
  await sleep(500);
  for (let i = 0; i < 200; i++) {
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await sleep(60);
  }
  const times = await page.evaluate(() => kubraPage.keyToPicture);
  console.log(`key to drawn frame at the title menu: median ${median(times).toFixed(2)} ms, ` +
              `p99 ${p99(times).toFixed(2)} ms (${times.length} keys)`);
  await context.close();
}
await browser.close();
server.close();
