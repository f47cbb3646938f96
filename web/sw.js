// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game's files for offline play. Every file is fetched past the browser's HTTP
// cache when the worker is installed (a server's ordinary caching headers would otherwise
// hand it the old game under the new name) and served from this cache from then on. A new
// build brings a new cache name; its worker waits until the page, at the start of the game,
// asks it to take over, so a version never changes in the middle of a series.
const CACHE = 'centjes-@CENTJES_SITE_VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'centjes.js', 'centjes.wasm', 'centjes.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png', 'apple-touch-icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => Promise.all(FILES.map((f) =>
    fetch(new Request(f, { cache: 'reload' })).then((r) => {
      if (!r.ok) throw new Error(f + ': ' + r.status);
      return c.put(f, r);
    })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('centjes-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
