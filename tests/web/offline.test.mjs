// offline.test.mjs -- the page as an installed app in Chromium: it plays once its server is gone,
// a new build's page takes the place of the old one's cache, and the manifest makes it installable
//   KUBRA_WEB_DIR=build/web KUBRA_HEADLESS=build/default/kubra-headless node --test tests/web
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from '../../scripts/lib/chromium.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { canvasDigest, headlessTrace, presented, presents, settled, site, source, toLevelOne,
         webDir } from './page_checks.mjs';

let browser;
const scratch = mkdtempSync(join(tmpdir(), 'kubra-offline-'));
before(async () => {
  browser = await launch({ args: ['--disable-gpu'] });
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// Stops a server at once, the connections the browser keeps open with it.
function stop(server) {
  server.close();
  server.closeAllConnections();
}

// A page of a fresh context (or of the given one) at the address, once its service worker
// serves it with the build's files all kept.
async function installed(address, context = null) {
  context ??= await browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return page;
}

// The names of the caches the page's origin holds, and the cache name a site's worker keeps
// its files in: kubra-VERSION-CONTENT.
const cacheNames = (page) => page.evaluate(() => caches.keys());
const cacheOf = (dir) => JSON.parse(/^const cacheName = (".*");$/m
  .exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1]);
const versionOf = (dir) => /^kubra-(.*)-[0-9a-f]{12}$/.exec(cacheOf(dir))[1];

test('once the page has been visited, it plays with its server gone', async () => {
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await installed(address);
  assert.deepEqual(await cacheNames(page), [cacheOf(site)]);
  const project = readFileSync(join(source, 'CMakeLists.txt'), 'utf8');
  assert.equal(versionOf(site), /project\(Kubra VERSION (\S+)/.exec(project)[1]);
  stop(server);

  await page.goto(address);
  await presented(page, 1);
  await settled(page);
  assert.equal(await canvasDigest(page), presents(headlessTrace('', 0.5)).at(-1));
  // Straight from the cache by the worker's routes, without the worker run for them.
  assert.deepEqual(await page.evaluate(() => [...performance.getEntriesByType('navigation'),
                                              ...performance.getEntriesByType('resource')]
    .map((entry) => [entry.name.replace(/.*\//, ''), entry.workerMatchedSourceType])),
                   [['', 'cache'], ['kubra.wasm', 'cache']]);
  await toLevelOne(page);

  // An address with a query is the same page, from the worker.
  await page.goto(address + '?clock=3600');
  await page.waitForFunction(() => document.body.dataset.replay === 'done');
  assert.equal(await page.evaluate(() => kubraPage.replayError),
               'A clock is for a replay only: index.html?replay=KEYS&clock=SECONDS');
  await page.context().close();
});

test("a new build's page replaces the old build's cache at the next visit", async () => {
  // The new build: its page changed, and the site made again by the build's own step.
  const pages = join(scratch, 'pages');
  cpSync(join(source, 'src/platform/web'), pages, { recursive: true });
  const mark = '</title><meta name="generator" content="the next build">';
  const template = join(pages, 'index.html');
  writeFileSync(template, readFileSync(template, 'utf8').replace('</title>', mark));
  const newSite = join(scratch, 'new-site');
  cpSync(site, newSite, { recursive: true });
  execFileSync(process.execPath,
               [join(pages, 'make_site.mjs'), pages, webDir, newSite, versionOf(site)]);
  assert.notEqual(cacheOf(newSite), cacheOf(site));

  const old = await serve(site);
  const port = old.address().port;
  const address = `http://127.0.0.1:${port}/`;
  const page = await installed(address);
  assert.deepEqual(await cacheNames(page), [cacheOf(site)]);
  stop(old);

  const renewed = await serve(newSite, port);
  await page.goto(address);
  await page.waitForFunction((name) => caches.keys().then((names) =>
    names.length === 1 && names[0] === name), cacheOf(newSite));
  await page.goto(address);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=generator]')?.content),
               'the next build');
  await presented(page, 1);
  stop(renewed);
  await page.context().close();
});

test('Chromium finds the page installable: its manifest and icons, without an error', async () => {
  const server = await serve(site);
  // A private window has no apps to install: the profile's own context.
  const page = await installed(`http://127.0.0.1:${server.address().port}/`,
                               browser.profileContext({ viewport: { width: 640, height: 480 } }));
  const { errors, data } = await page.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.deepEqual({ name: manifest.name, display: manifest.display,
                     background: manifest.background_color, theme: manifest.theme_color,
                     icons: manifest.icons.map((icon) => icon.sizes) },
                   { name: 'Kubra', display: 'standalone', background: '#000000',
                     theme: '#000000', icons: ['192x192', '512x512'] });
  assert.deepEqual((await page.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  stop(server);
  await page.context().close();
});
