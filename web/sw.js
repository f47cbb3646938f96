// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game's files for offline play: every file is cached when the worker is installed
// and served from the cache from then on; a new build brings a new cache name, which replaces
// the old cache as soon as it is installed.
const CACHE = 'centjes-@CENTJES_SITE_VERSION@';
const FILES = ['./', 'index.html', 'centjes.js', 'centjes.wasm', 'centjes.data', 'manifest.webmanifest', 'icon.svg',
               'icon-192.png', 'icon-512.png', 'apple-touch-icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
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
