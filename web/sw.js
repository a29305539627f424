// The service worker: keeps the game's files so it starts without a network after one visit.
// build.sh writes the cache's name from the files' contents into VERSION below, so a new build
// replaces the old copy; until then the kept copy answers first and the network only fills gaps.
const VERSION = 'velmora-@VERSION@';
const FILES = ['./', 'index.html', 'velmora.js', 'velmora.wasm', 'velmora.data', 'manifest.webmanifest',
               'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('velmora-') && k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's address carries ?script= and the like: the page itself is one file.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? 'index.html' : event.request;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(key, { ignoreSearch: true }).then((hit) => hit ||
    fetch(event.request).then((response) => {
      if (response.ok && FILES.some((f) => url.pathname.endsWith('/' + f))) cache.put(event.request, response.clone());
      return response;
    }))));
});
