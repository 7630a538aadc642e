// The page's service worker: keeps the page, the game's module, its data and the icons in a
// cache of this build's own, so a second visit plays offline. The build writes the version
// (made from those files' contents) and the list; a new build is a new worker, which fills a
// new cache and drops the old one once it takes over. What the page asks for beyond these
// files (the leaderboard, say) goes to the network as usual.
'use strict';

const kVersion = '@CACHE_VERSION@';
const kFiles = [@CACHE_FILES@];
const kPrefix = 'hoplite-';
const kCache = kPrefix + kVersion;
const kPage = 'index.html';

self.addEventListener('install', (event) => {
  // A new build takes over as soon as its files are in, without waiting for the old one's
  // pages to close (they keep running what they loaded).
  self.skipWaiting();
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Straight from the server, never from the HTTP cache, so the files match the version.
    await cache.addAll(kFiles.map((name) => new Request(name, { cache: 'reload' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The cached name a request stands for, or null for anything this worker does not keep.
function cachedName(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  // The page is one document whatever its address asks for (?scene=, ?seed=).
  if (request.mode === 'navigate') return kPage;
  const name = url.pathname.slice(scope.pathname.length);
  return kFiles.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = cachedName(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(name);
    return kept || fetch(event.request);
  })());
});
