// serve.test.mjs -- make serve's server: what it serves of its folder, what it refuses, and that
// no request ends it
//   node --test tests/web/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const server = fileURLToPath(new URL('../../scripts/serve-web.mjs', import.meta.url));

// A scratch folder: the served site, given to the server through a link to it, with links
// that stay inside it, links that lead out of it to a page beside it, and files that are no
// files: a device (the null device's numbers; only root may make one, and where it is
// missing the address is refused all the same) and a FIFO, whose reading would never end.
const scratch = mkdtempSync(join(tmpdir(), 'kubra-serve-'));
const site = join(scratch, 'site');
mkdirSync(site);
writeFileSync(join(scratch, 'outside.html'), 'outside');
writeFileSync(join(site, 'index.html'), 'index');
writeFileSync(join(site, 'kubra.js'), 'script');
writeFileSync(join(site, 'notes.txt'), 'notes');
symlinkSync('index.html', join(site, 'inner.html'));
symlinkSync('../outside.html', join(site, 'link.html'));
symlinkSync('..', join(site, 'away'));
symlinkSync('site', join(scratch, 'served'));
if (process.getuid?.() === 0) {
  execFileSync('mknod', [join(site, 'null.js'), 'c', '1', '3']);
}
execFileSync('mkfifo', [join(site, 'pipe.html')]);

let child, port;
before(async () => {
  child = spawn(process.execPath, [server, join(scratch, 'served'), '0'],
                { stdio: ['ignore', 'pipe', 'inherit'] });
  const [first] = await once(createInterface({ input: child.stdout }), 'line');
  port = Number(/127\.0\.0\.1:(\d+)\//.exec(first)[1]);
});
after(() => {
  child?.kill();
  rmSync(scratch, { recursive: true, force: true });
});

// One GET of a request target sent as it is written, not made into a URL first.
function get(target) {
  return new Promise((done, fail) => {
    request({ host: '127.0.0.1', port, path: target }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => done({ status: response.statusCode, body }));
    }).on('error', fail).end();
  });
}

// Each target with the status and body it gets.
async function answers(cases) {
  for (const [target, status, body] of cases) {
    assert.deepEqual(await get(target), { status, body }, target);
  }
}

test('serves the files of its folder, links inside too, and nothing that leads out or is no file',
     async () => {
  await answers([
    ['/', 200, 'index'],
    ['/index.html', 200, 'index'],
    ['/kubra.js', 200, 'script'],
    ['/inner.html', 200, 'index'],
    ['/notes.txt', 404, ''],            // a kind of file the page has none of
    ['/missing.html', 404, ''],
    ['/link.html', 404, ''],            // a link to a file outside
    ['/away/outside.html', 404, ''],    // a link to a folder outside
    ['/..%2Foutside.html', 404, ''],
    ['/null.js', 404, ''],
    ['/pipe.html', 404, ''],
  ]);
});

test('an address that is no file name gets 400, and the server goes on', async () => {
  await answers([
    ['/%', 400, ''],                    // no escape after the %
    ['/%E0%A4%A.html', 400, ''],        // an escape cut short, and no UTF-8
    ['/%00.html', 400, ''],             // no file name holds a NUL
    ['http://[/index.html', 400, ''],   // an absolute address that is none
  ]);
  assert.equal(child.exitCode, null, 'the server is still running');
  assert.deepEqual(await get('/'), { status: 200, body: 'index' });
});
