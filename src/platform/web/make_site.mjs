// make_site.mjs -- the folder to deploy: the page with the game's script inside and its wasm
// beside it, kubra.html with both inside, the app's manifest and the service worker that keeps
// them for play offline.
//   node make_site.mjs SOURCE_DIR BUILD_DIR SITE_DIR VERSION
// SOURCE_DIR holds index.html and service_worker.js, BUILD_DIR the game's kubra.js and
// kubra.wasm; SITE_DIR has the icons and the replay module already.
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [source, build, site, version] = process.argv.slice(2);
const html = readFileSync(join(source, 'index.html'), 'utf8');
// Inline, a script may hold no "</script".
const script = (text) => '<script>' + text.replace(/<\/script/gi, '<\\/script') + '</script>\n';
const game = script(readFileSync(join(build, 'kubra.js'), 'utf8'));
const atEnd = (page, text) => page.replace('</body>', () => text + '</body>');

// The page as served: its loader (the script in its head) starts the game, or the replay.
writeFileSync(join(site, 'index.html'), atEnd(html, game + script('kubraStart();')));
copyFileSync(join(build, 'kubra.wasm'), join(site, 'kubra.wasm'));

// kubra.html plays from disk, where nothing can be fetched: the wasm is inside, and neither the
// loader nor the manifest is.
const loader = /<script>\s*\/\/ The page as served[\s\S]*?<\/script>\n/;
const manifest = /<link rel="manifest"[^>]*>\n/;
if (!loader.test(html) || !manifest.test(html)) {
  throw new Error(join(source, 'index.html') + ' has no loader script or no manifest link');
}
const wasm = readFileSync(join(build, 'kubra.wasm')).toString('base64');
writeFileSync(join(site, 'kubra.html'), atEnd(html.replace(loader, '').replace(manifest, ''),
    game + script('KubraGame({ wasmBinary: Uint8Array.from(atob("' + wasm +
                  '"), function (c) { return c.charCodeAt(0); }) });')));

writeFileSync(join(site, 'kubra.webmanifest'), JSON.stringify({
  name: 'Kubra',
  short_name: 'Kubra',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#000000',
  theme_color: '#000000',
  icons: [192, 512].map((size) => ({ src: `icon-${size}.png`, sizes: `${size}x${size}`,
                                     type: 'image/png' })),
}, null, 2) + '\n');

// What the service worker keeps: the page (as the folder's address and by its name), its wasm,
// the manifest and the icons; not kubra.html, whose game the page has already, nor the replay
// module, fetched when a replay asks for it. The cache's name changes with the version and
// with any byte of them, so that each build has a cache of its own.
const files = ['./', 'index.html', 'kubra.wasm', 'kubra.webmanifest', 'icon-192.png',
               'icon-512.png'];
const content = createHash('sha256');
for (const file of files.slice(1)) content.update(readFileSync(join(site, file)));
const cacheName = `kubra-${version}-${content.digest('hex').slice(0, 12)}`;
writeFileSync(join(site, 'sw.js'),
              `const cacheName = ${JSON.stringify(cacheName)};\n` +
              `const files = ${JSON.stringify(files)};\n` +
              readFileSync(join(source, 'service_worker.js'), 'utf8'));
