// make_pages.mjs -- writes the page beside kubra.js and kubra.wasm, and kubra.html with both
// inside it, which plays when opened straight from disk.
//   node make_pages.mjs INDEX_HTML BUILD_DIR
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [page, dir] = process.argv.slice(2);
const html = readFileSync(page, 'utf8');
writeFileSync(join(dir, 'index.html'), html);

const script = readFileSync(join(dir, 'kubra.js'), 'utf8');
const wasm = readFileSync(join(dir, 'kubra.wasm')).toString('base64');
// The page's loader, which picks kubra.js or the replay module, gives way to the game itself,
// at the end of the body.
const loader = /<script>\s*\/\/ A replay[\s\S]*?<\/script>\n/;
if (!loader.test(html)) throw new Error(page + ' has no loader script');
// The loader takes the module from Module.wasmBinary instead of fetching it.
const inline = '<script>var Module = { wasmBinary: Uint8Array.from(atob("' + wasm +
    '"), function (c) { return c.charCodeAt(0); }) };</script>\n<script>' +
    script.replace(/<\/script/gi, '<\\/script') + '</script>';
writeFileSync(join(dir, 'kubra.html'),
              html.replace(loader, '').replace('</body>', () => inline + '\n</body>'));
