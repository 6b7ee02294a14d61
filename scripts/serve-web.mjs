#!/usr/bin/env node
// serve-web.mjs -- serves the browser build on 127.0.0.1, only the files of its own folder.
//   node scripts/serve-web.mjs [DIR] [PORT]   (DIR: build/web, PORT: 8000; 0 picks a free one)
// Prints the address to open on its first line.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, isAbsolute, join, normalize, relative, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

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
    const type = types[extname(file)];
    try {
      // Only plain files: a device or a FIFO could be read for ever.
      const real = await realpath(file);
      if (type && inside(root, real) && (await stat(real)).isFile()) {
        const body = await readFile(real);
        response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
        return;
      }
    } catch {
      // No such file, or none that can be read: not served, as one outside the folder is not.
    }
    response.writeHead(404).end();
  });
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2] || 'build/web';
  const server = await serve(dir, Number(process.argv[3] || 8000));
  console.log(`Kubra is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
