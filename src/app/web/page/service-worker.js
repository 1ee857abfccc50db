// Keeps the site for visits without network (registered by tarvo-page.js where the browser
// allows it: https, or a server on this machine).
//
// Network first, with a complete copy of one version as the fallback. With network every
// file comes from the server, revalidated past the browser's HTTP cache, so a new version
// is used whole on the first visit after it is published. Without network every file comes
// from the cache of this worker's version, which installing fills with every file of the
// site at once (all or nothing) and checks that each stamped file is of that version. A
// new version's worker is byte for byte another script (its version and file list are
// written in), so the browser installs it on the next visit with network; it takes over at
// once and deletes the older copies. A page that meets a mix anyway refuses to start and
// says so (tarvo-page.js).
'use strict';
var VERSION = '@TARVO_VERSION@';
var CACHE = 'tarvo-' + VERSION;
var FILES = @TARVO_FILES@;
// The files that carry the version: a copy of the site that mixes versions is no copy.
var STAMPED = ['index.html', 'tarvo-page.js', 'tarvo-inflate.js', 'tarvo.js', 'tarvo.wasm.js', 'tarvo.data.js'];

function fresh(name) {
  return fetch(name, { cache: 'no-cache' }).then(function (response) {
    if (!response.ok) {
      throw new Error(name + ': HTTP ' + response.status);
    }
    if (STAMPED.indexOf(name) < 0) {
      return response;
    }
    return response.clone().text().then(function (text) {
      if (text.indexOf(VERSION) < 0) {
        throw new Error(name + ' is not of version ' + VERSION);
      }
      return response;
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all(FILES.map(fresh)).then(function (responses) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(FILES.map(function (name, i) {
        return cache.put(name, responses[i]);
      }));
    });
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tarvo-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// From the server, past the browser's HTTP cache. A page that the server redirects (a
// folder's address without its slash) is redirected here too, as a page must be.
function network(request) {
  return fetch(request.url, { cache: 'no-cache' }).then(function (response) {
    return response.redirected && request.mode === 'navigate' ? Response.redirect(response.url, 302) : response;
  });
}

// The kept copy of a file, whatever its query (index.html?seed=42); the folder's own address
// is its index.html.
function kept(request) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (response) {
      return response || (/\/$/.test(new URL(request.url).pathname) ? cache.match('index.html') : undefined);
    });
  }).then(function (response) {
    return response || Response.error();
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(network(request).catch(function () {
    return kept(request);
  }));
});
