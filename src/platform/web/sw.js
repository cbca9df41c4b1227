// The page's service worker: every file of the game kept in the browser's cache on the first
// visit, so that the next one plays with the network off, and served from there. The build
// writes each version's name and files below; a new build is a new worker, which the browser
// fetches on a visit and installs beside the running one with a cache of its own. It waits
// until the page, starting its next visit, asks it to take over before the game loads; the
// old version's cache then goes.
"use strict";
const VERSION = "@LANERUN_VERSION@";
const FILES = @LANERUN_FILES@;
const CACHE = "lanerun-" + VERSION;

self.addEventListener("install", (event) => {
  // Each file checked with the server first, so that no file of the last version slips in;
  // one this visit has just downloaded is not downloaded again (the server answers 304).
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("lanerun-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      // The page's address carries the game's options: any of them opens the one page.
      const kept = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
      return kept || fetch(request);
    }),
  );
});
