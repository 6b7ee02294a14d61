// service_worker.js -- sw.js, which keeps the page's files for play offline: each build's in a
// cache of its own, served from there first, the network asked only for what it does not hold
// (the replay module, kubra.html). make_site.mjs puts the build's cacheName and files before it.
'use strict';

// The browser looks for a changed sw.js at each visit; a new build's worker fills its cache
// whole (from the server, past any HTTP cache) and takes over at once. Where the browser takes
// routes, it serves the build's files from the cache by itself, without starting the worker:
// after a while away, when the worker has been stopped, the page opens sooner. Where it takes
// none, or refuses these, the fetch handler below serves them all the same.
self.addEventListener('install', (event) => {
  const routes = event.addRoutes && self.URLPattern && event.addRoutes(files.map((file) => ({
    condition: { urlPattern: new URLPattern({ pathname: new URL(file, self.registration.scope)
                                                          .pathname, search: '' }) },
    source: { cacheName },
  }))).catch(() => {});
  event.waitUntil(Promise.all([routes, caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))])
    .then(() => self.skipWaiting()));
});

// Taking over, it removes the caches of older builds, and serves the pages already open.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kubra-') &&
                                                        name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page is the same whatever its address asks (?replay=, ?clock=), so a navigation is
// matched without the query.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request,
                                 { cacheName, ignoreSearch: event.request.mode === 'navigate' })
    .then((cached) => cached || fetch(event.request)));
});
