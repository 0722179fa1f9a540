// The game's service worker: every file of one build lives in one cache, named after the build, so
// a second visit starts without the network and the game plays offline. stage.py writes the build's
// version and its files with their SHA-256 digests below; a new build is a new worker, which fills
// its own cache and then drops the older ones.
'use strict';
const VERSION = '@VERSION@';
const FILES = JSON.parse('@FILES@');  // path -> hex SHA-256; './' is the page itself
const CACHE = 'saucer-' + VERSION;

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of this build exactly: first checked with the server (an unchanged file costs a "not
// modified" answer, not a second download), and if what comes back is not this build's file (the
// browser's HTTP cache kept an older one the server could not tell apart, or the server is midway
// through putting a build in place), downloaded anew past every cache.
async function fetchExactly(path) {
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(new Request(path, {cache: mode}));
    if (response.ok && await digestOf(response) === FILES[path]) return response;
  }
  throw new Error(path + ' on the server is not the file of build ' + VERSION);
}

self.addEventListener('install', (event) => {
  // A build whose files do not all match installs nothing: the old one goes on serving, and the
  // next visit tries again.
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(FILES).map(async (path) => [path, await fetchExactly(path)]));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([path, response]) => cache.put(path, response)));
    await self.skipWaiting();
  })());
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
