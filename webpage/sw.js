// The game's service worker: every file of one build lives in one cache, named after the build, so
// a second visit starts without the network and the game plays offline. stage.py writes the build's
// version and file list below; a new build is a new worker, which fills its own cache and then drops
// the older ones.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['./'].concat(JSON.parse('@FILES@'));
const CACHE = 'saucer-' + VERSION;

self.addEventListener('install', (event) => {
  // Each file is checked with the server (an unchanged one costs a "not modified" answer, not a
  // second download), so a new build never caches an older file kept by the HTTP cache.
  const requests = FILES.map((f) => new Request(f, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('saucer-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself (with or without a query) is the cached index; everything else by its address.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, {ignoreSearch: request.mode === 'navigate'})
    .then((hit) => hit || fetch(request))));
});
