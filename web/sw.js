// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game's files for offline play, each checked against the SHA-256 this build
// gives it. On a first visit the page has just fetched them, so the worker takes the
// browser's own copies and nothing is downloaded twice; a copy that is not this build's (a
// server's ordinary caching headers hand an old game to a new worker) is fetched again past
// the browser's HTTP cache. Served from this cache from then on. A new build brings a new
// cache name; its worker waits until the page, at the start of the game, asks it to take
// over, so a version never changes in the middle of a series.
const CACHE = 'centjes-@CENTJES_SITE_VERSION@';
const FILES = @CENTJES_SITE_FILES@;

async function sha256(response) {
  const bytes = await response.clone().arrayBuffer();
  const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(sum, (b) => b.toString(16).padStart(2, '0')).join('');
}

// This build's file `name`, fetched as `url`: the browser's copy when it is this build's, else
// the server's own.
async function fetchChecked(url, name) {
  let r = await fetch(url);
  if (r.ok && await sha256(r) === FILES[name]) return r;
  r = await fetch(new Request(url, {cache: 'reload'}));
  if (!r.ok) throw new Error(url + ': ' + r.status);
  // A server that alters what it sends still gets its offline copy, as it would without the
  // check; the console says so.
  if (await sha256(r) !== FILES[name]) console.log('Centjes: ' + url + ' differs from this build');
  return r;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => Promise.all(Object.keys(FILES).map(async (name) => {
    // The page itself is kept under its address too, as the browser fetched it.
    const page = name === 'index.html';
    const r = await fetchChecked(page ? './' : name, name);
    if (page) await c.put('./', r.clone());
    await c.put(name, r);
  }))));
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
