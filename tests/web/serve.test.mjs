// serve.test.mjs -- make serve's server: what it serves of its folder and as what, gzipped where
// asked, what it refuses, that no request ends it, and the plain line a port it cannot have gets
//   node --test tests/web/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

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
writeFileSync(join(site, 'kubra.webmanifest'), '{"name": "Kubra"}');
writeFileSync(join(site, 'sw.js'), 'self;');
writeFileSync(join(site, 'kubra.wasm'), Buffer.alloc(1000, 7));
writeFileSync(join(site, 'icon-192.png'), 'png');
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

// One GET of a request target sent as it is written, not made into a URL first: its status and
// body, and with `headers` its headers too.
function get(target, headers = null) {
  return new Promise((done, fail) => {
    request({ host: '127.0.0.1', port, path: target, headers: headers ?? {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const body = Buffer.concat(chunks);
        done({ status: response.statusCode, body: headers ? body : body.toString(),
               ...(headers && { headers: response.headers }) });
      });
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

test('each kind of file goes with its type: the manifest as a manifest, the worker as a script',
     async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8'],
    ['/kubra.js', 'text/javascript; charset=utf-8'],
    ['/sw.js', 'text/javascript; charset=utf-8'],
    ['/kubra.webmanifest', 'application/manifest+json'],
    ['/kubra.wasm', 'application/wasm'],
    ['/icon-192.png', 'image/png'],
  ];
  for (const [target, type] of cases) {
    assert.equal((await get(target, {})).headers['content-type'], type, target);
  }
});

test('gzip where the request takes it, and only there; never for a PNG', async () => {
  const cases = [
    // Accept-Encoding, the file, whether it comes gzipped
    ['gzip, deflate, br', '/kubra.wasm', true],
    ['br;q=1.0, gzip;q=0.8', '/', true],
    ['*', '/kubra.webmanifest', true],
    ['GZIP', '/sw.js', true],
    ['gzip;q=0', '/kubra.wasm', false],
    ['deflate, br', '/kubra.wasm', false],
    ['', '/kubra.wasm', false],
    ['identity', '/', false],
    ['gzip', '/icon-192.png', false],
  ];
  for (const [accepted, target, zipped] of cases) {
    const plain = (await get(target, {})).body;
    for (let again = 0; again < 2; again++) {  // the second from what the server kept
      const { headers, body } = await get(target, { 'Accept-Encoding': accepted });
      const what = `${accepted} ${target}`;
      assert.equal(headers['content-encoding'], zipped ? 'gzip' : undefined, what);
      assert.deepEqual(zipped ? gunzipSync(body) : body, plain, what);
    }
  }
});

test('a port it cannot have, or no port, gets one plain line on stderr and status 1', async () => {
  const taken = createServer();
  await new Promise((done) => taken.listen(0, '127.0.0.1', done));
  const cases = [
    [String(taken.address().port), /^serve-web: port \d+ is in use: give another, as PORT=8001$/],
    ['', /^serve-web: no port: ""; a port is a number from 0 \(any free one\) to 65535$/],
    ['http', /^serve-web: no port: "http"; /],
    ['65536', /^serve-web: no port: "65536"; /],
    ['-1', /^serve-web: no port: "-1"; /],
  ];
  for (const [portGiven, line] of cases) {
    const run = spawnSync(process.execPath, [server, site, portGiven], { encoding: 'utf8' });
    assert.equal(run.status, 1, portGiven);
    assert.equal(run.stdout, '', portGiven);
    assert.match(run.stderr, new RegExp(line.source.replace(/\$$/, '\n$')), portGiven);
  }
  const missing = spawnSync(process.execPath, [server, join(scratch, 'none'), '0'],
                            { encoding: 'utf8' });
  assert.equal(missing.status, 1);
  assert.equal(missing.stderr,
               `serve-web: no folder ${join(scratch, 'none')} (make web builds it)\n`);
  taken.close();
});
