#!/usr/bin/env node
// measure-web.mjs -- the browser build's figures: sizes of its site, navigation to the first
// picture from the network and from the service worker's cache beside a blank page holding a
// canvas, idle CPU of the renderer at the title beside the blank page, and key to drawn frame.
//   make web && node scripts/measure-web.mjs [build/web [OTHER_BUILD]]
// An other build (say, of an earlier commit) has its first picture from the network measured in
// turn with this one. Runs Debian's chromium (KUBRA_CHROMIUM or chromium on PATH) headless
// (scripts/lib/chromium.mjs).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { findChromium, launch } from './lib/chromium.mjs';
import { serve } from './serve-web.mjs';

// A build's site, or the build folder itself where the build is older than its site/.
const siteOf = (build) => existsSync(join(build, 'site')) ? join(build, 'site') : build;
const build = process.argv[2] || 'build/web';
const site = siteOf(build);
const otherDir = process.argv[3];
const executablePath = findChromium();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p99 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1,
                                                            Math.floor(xs.length * 0.99))];
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

console.log('commit', execFileSync('git', ['rev-parse', '--short', 'HEAD']).toString().trim(),
            'chromium', execFileSync(executablePath, ['--version'],
                                     { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim());
// Each file of the site; what the service worker keeps (its sw.js lists it), summed; and the
// game's script, which index.html carries inside, with the wasm: the game itself.
const sizes = (data) => [data.length, gzipSync(data, { level: 9 }).length];
const show = ([raw, gz]) => `${kb(raw)} raw, ${kb(gz)} gzipped`;
const kept = JSON.parse(/^const files = (.*);$/m.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1])
  .filter((file) => file !== './');
const cached = [0, 0];
for (const file of readdirSync(site).sort()) {
  const size = sizes(readFileSync(join(site, file)));
  if (kept.includes(file)) size.forEach((n, i) => { cached[i] += n; });
  console.log(`size ${file}: ${show(size)}`);
}
console.log(`size of what the service worker keeps (${kept.join(', ')}): ${show(cached)}`);
const game = [readFileSync(join(build, 'kubra.js')), readFileSync(join(site, 'kubra.wasm'))]
  .map(sizes);
console.log(`size of the game, kubra.wasm and the script inside index.html (kubra.js): ` +
            show([game[0][0] + game[1][0], game[0][1] + game[1][1]]));

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch({ executablePath, args: ['--disable-gpu'] });
const viewport = { width: 960, height: 720 };

// Navigation to the first picture on the canvas beside a blank page that draws on a canvas in
// its first animation frame, each in a fresh context. The game's page comes from the network,
// with nothing cached, and then from its service worker's cache: the page of a context that
// visited it once, whose worker keeps it, opened in a new tab, with the worker still running and
// stopped (as the browser stops it after a while). The game's page also gives where the time
// went: its performance marks (page.js) and when its wasm came.
const blankPage = 'data:text/html,' + encodeURIComponent(
    '<canvas id=c width=960 height=720></canvas><script>requestAnimationFrame(function () {' +
    'c.getContext("2d").fillRect(0, 0, 9, 9); window.firstPicture = performance.now(); });' +
    '</script>');
const phases = { network: {}, cache: {}, 'cache, worker stopped': {} };
async function firstPicture(context, address, reading, timed = null) {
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
    const navigation = performance.getEntriesByType('navigation')[0];
    at['page fetched'] = navigation.responseEnd;
    at['page parsed'] = navigation.domContentLoadedEventStart;
    return at;
  });
  for (const name in times) (timed[name] ??= []).push(times[name]);
  await page.send('Page.close');
  return ms;
}
async function fresh(measure) {
  const context = await browser.newContext({ viewport });
  const ms = await measure(context);
  await context.close();
  return ms;
}
const fromCache = (stopped) => async (context) => {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  if (stopped) {
    await page.send('ServiceWorker.enable');
    await page.send('ServiceWorker.stopAllWorkers');
  }
  await page.send('Page.close');
  return firstPicture(context, url, 'kubraPage.firstPicture',
                      phases[stopped ? 'cache, worker stopped' : 'cache']);
};
const otherServer = otherDir && await serve(siteOf(otherDir));
const first = { network: [], cache: [], stopped: [], blank: [], other: [] };
for (let i = 0; i < 15; i++) {
  first.network.push(await fresh((c) => firstPicture(c, url, 'kubraPage.firstPicture',
                                                     phases.network)));
  first.blank.push(await fresh((c) => firstPicture(c, blankPage, 'window.firstPicture')));
  first.cache.push(await fresh(fromCache(false)));
  first.stopped.push(await fresh(fromCache(true)));
  if (otherServer) {
    first.other.push(await fresh((c) => firstPicture(
      c, `http://127.0.0.1:${otherServer.address().port}/`, 'kubraPage.firstPicture')));
  }
}
if (otherServer) otherServer.close();
const spread = (xs) => `median ${median(xs).toFixed(1)} ms, max ${Math.max(...xs).toFixed(1)} ms`;
const times = (xs) => `${spread(xs)} (${(median(xs) / median(first.blank)).toFixed(2)} times ` +
                      `the blank page's)`;
console.log(`first picture after navigation (${first.blank.length} loads each): the game from ` +
            `the network ${times(first.network)}; from the service worker's cache ` +
            `${times(first.cache)}, and with the worker stopped ${times(first.stopped)}; blank ` +
            `page with a canvas ${spread(first.blank)}` +
            (otherServer ? `; ${otherDir} from the network ${times(first.other)}` : ''));
const order = ['page fetched', 'page parsed', 'kubra.wasm fetched', 'kubra-script',
               'kubra-runtime', 'kubra-present', 'kubra-draw', 'kubra-scaled', 'kubra-picture'];
for (const from in phases) {
  console.log(`  the game page's start-up from the ${from}, medians after navigation: ` + order
    .filter((name) => phases[from][name]?.length === first.blank.length)
    .map((name) => `${name} ${median(phases[from][name]).toFixed(1)} ms`).join(', '));
}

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
const showIdle = (xs) => `median ${median(xs).toFixed(2)} % ` +
                         `[${xs.map((x) => x.toFixed(2)).join(' ')}]`;
console.log(`idle CPU of the renderer's main thread, 10 s, side by side: game at its title ` +
            `${showIdle(idle.game)}; blank page with a canvas ${showIdle(idle.blank)}; blank ` +
            `page woken once a tick ${showIdle(idle.ticking)}`);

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
