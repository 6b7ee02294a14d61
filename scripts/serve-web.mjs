#!/usr/bin/env node
// serve-web.mjs -- serves the browser build's site on 127.0.0.1, only the files of its own folder.
//   node scripts/serve-web.mjs [DIR] [PORT]   (DIR: build/web/site, PORT: 8000; 0 picks a free one)
// Prints the address to open on its first line; a port it cannot have, one plain line on stderr.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, isAbsolute, join, normalize, relative, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

// The kinds of file the site has, and whether gzip makes them smaller (a PNG is deflated already).
const types = {
  '.html': { type: 'text/html; charset=utf-8', gzip: true },
  '.js': { type: 'text/javascript; charset=utf-8', gzip: true },
  '.wasm': { type: 'application/wasm', gzip: true },
  '.webmanifest': { type: 'application/manifest+json', gzip: true },
  '.png': { type: 'image/png', gzip: false },
};

// Whether an Accept-Encoding header takes gzip: named, or as *, without q=0.
function takesGzip(header = '') {
  return header.split(',').some((entry) => {
    const [name, ...parameters] = entry.trim().toLowerCase().split(';');
    const q = parameters.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    return (name === 'gzip' || name === 'x-gzip' || name === '*') && (!q || Number(q[1]) > 0);
  });
}

// Each file gzipped once for as long as it stays the same.
const gzipped = new Map();
function gzipOf(file, body, { mtimeMs, size }) {
  const kept = gzipped.get(file);
  if (kept && kept.mtimeMs === mtimeMs && kept.size === size) return kept.body;
  const made = gzipSync(body);
  gzipped.set(file, { mtimeMs, size, body: made });
  return made;
}

// The file a request target names below the folder, or null when the target is no file name:
// a bad %-escape, a NUL, or an absolute address that does not parse.
function requested(root, target) {
  let path;
  try {
    path = decodeURIComponent(new URL(target, 'http://x').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  return normalize(join(root, path === '/' ? 'index.html' : path));
}

// Whether a real path lies below the real path of the folder.
function inside(root, file) {
  const path = relative(root, file);
  return path !== '' && !isAbsolute(path) && path.split(sep)[0] !== '..';
}

export async function serve(dir, port = 0, host = '127.0.0.1') {
  // Links are followed, and where a link leads out of the folder nothing is served: both sides
  // are compared as real paths, so the folder itself may be a link.
  const root = await realpath(dir);
  const server = createServer(async (request, response) => {
    const file = requested(root, request.url);
    if (file === null) {
      response.writeHead(400).end();
      return;
    }
    const kind = types[extname(file)];
    try {
      // Only plain files: a device or a FIFO could be read for ever.
      const real = await realpath(file);
      const status = kind && inside(root, real) && await stat(real);
      if (status && status.isFile()) {
        const body = await readFile(real);
        const headers = { 'Content-Type': kind.type, 'Cache-Control': 'no-cache' };
        if (!kind.gzip) {
          response.writeHead(200, headers).end(body);
        } else if (takesGzip(request.headers['accept-encoding'])) {
          response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip',
                                    Vary: 'Accept-Encoding' }).end(gzipOf(real, body, status));
        } else {
          response.writeHead(200, { ...headers, Vary: 'Accept-Encoding' }).end(body);
        }
        return;
      }
    } catch {
      // No such file, or none that can be read: not served, as one outside the folder is not.
    }
    response.writeHead(404).end();
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      server.off('error', fail);
      done(server);
    });
  });
}

// Why the server could not start, in a line.
function refusal(error, dir, port) {
  if (error.code === 'ENOENT') return `no folder ${dir} (make web builds it)`;
  if (error.code === 'EADDRINUSE') return `port ${port} is in use: give another, as PORT=8001`;
  if (error.code === 'EACCES') return `port ${port} is not this user's: give one above 1023`;
  return `cannot serve ${dir} on port ${port}: ${error.message}`;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2] || 'build/web/site';
  const port = process.argv[3] ?? '8000';
  try {
    if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) {
      throw new Error(`no port: "${port}"; a port is a number from 0 (any free one) to 65535`);
    }
    const server = await serve(dir, Number(port));
    console.log(`Kubra is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  } catch (error) {
    console.error('serve-web: ' + (error.code ? refusal(error, dir, port) : error.message));
    process.exitCode = 1;
  }
}
