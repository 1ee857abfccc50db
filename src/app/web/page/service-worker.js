// Keeps the site for visits without network, and for networks that answer in its place
// (registered by tarvo-page.js where the browser allows it: https, or a server on this
// machine).
//
// Installing fetches every file of this worker's version and keeps them only if each is
// exactly the file the build made (its length and SHA-256 are written in below), all or
// nothing: a school network's login page, a file cut short or one of another version never
// becomes part of the copy. Each copy of the site on a server keeps its own copy, named by
// its folder (this worker's scope), and a new version's worker deletes only the older copies
// of its own folder.
//
// Serving: the page itself comes from the server if the server answers within a few seconds
// with a page of the site (of any version: a new version is used at once), else from the
// copy. The scripts it loads name their version in their address (?v=): those of this
// version come from the copy at once; those of another version (a newer page from the
// server) only the server has, and its answer must be of that version. A new version's
// worker is byte for byte another script, so the browser installs it on the next visit with
// network; it takes over at once. A page that meets a mix anyway refuses to start and says so
// (tarvo-page.js).
'use strict';
var VERSION = '@TARVO_VERSION@';
// Every file of the site but this one (the browser keeps that): [length, SHA-256, whether it
// carries the version].
var FILES = @TARVO_FILES@;
var NAMES = Object.keys(FILES);
var SCOPE = new URL(self.registration.scope).pathname;
var COPIES = 'tarvo ' + SCOPE + ' ';
var CACHE = COPIES + VERSION;
// Copies kept by the site's earlier workers, named by their version alone: every copy on the
// server used such names, so none of them is any copy's own now.
var FORMER_COPY = /^tarvo-[0-9a-f]{16}$/;
// How long the page waits for the server before it starts from the copy: a stalled school
// network must not hold it up, a slow one should still bring a new version.
var PAGE_WAIT = 3000;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (byte) {
    return (byte < 16 ? '0' : '') + byte.toString(16);
  }).join('');
}

// The answer's body is as long as the server said it would be (where it said so, of the
// bytes as sent): no file cut short.
function whole(response, bytes) {
  var length = response.headers.get('Content-Length');
  return length === null || response.headers.get('Content-Encoding') !== null || Number(length) === bytes.byteLength;
}

// The bytes' SHA-256 in hex; where a browser has no SubtleCrypto in its workers, the one
// listed (the length is still checked).
function sha256(bytes, listed) {
  if (!self.crypto || !crypto.subtle) {
    return Promise.resolve(listed);
  }
  return crypto.subtle.digest('SHA-256', bytes).then(hex);
}

// A file of this version from the server, exactly as the build made it.
function exact(name) {
  return fetch(name, { cache: 'no-cache' }).then(function (response) {
    if (!response.ok) {
      throw new Error(name + ': HTTP ' + response.status);
    }
    return response.arrayBuffer().then(function (bytes) {
      return sha256(bytes, FILES[name][1]).then(function (digest) {
        if (bytes.byteLength !== FILES[name][0] || digest !== FILES[name][1]) {
          throw new Error(name + ' is not the file of version ' + VERSION);
        }
        // (Kept as the bytes they are: no encoding or length of the server's transfer.)
        var type = response.headers.get('Content-Type');
        return new Response(bytes, { status: 200, headers: type ? { 'Content-Type': type } : {} });
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all(NAMES.map(exact)).then(function (responses) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(NAMES.map(function (name, i) {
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
      return (name.indexOf(COPIES) === 0 && name !== CACHE) || FORMER_COPY.test(name);
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// From the server, past the browser's HTTP cache. A page that the server redirects is
// redirected here too, as a page must be.
function network(request) {
  return fetch(request.url, { cache: 'no-cache' }).then(function (response) {
    return response.redirected && request.mode === 'navigate' ? Response.redirect(response.url, 302) : response;
  });
}

// The kept copy of a file, or nothing: also where the browser's storage fails (cleared under
// it, full, damaged), which leaves the server as the only source.
function kept(name) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).catch(function () {
    return undefined;
  });
}

function text(bytes) {
  return new TextDecoder().decode(bytes);
}

// Whether the server's answer for the page is a page of the site, whole: a login page in its
// place has no version of the site in it.
function isSitePage(response) {
  if (!response.ok) {
    return Promise.resolve(false);
  }
  return response.clone().arrayBuffer().then(function (bytes) {
    var page = text(bytes);
    return whole(response, bytes) && /<html[^>]* data-version="[0-9a-f]{16}"/.test(page) &&
      /<\/html>\s*$/.test(page);
  }, function () {
    return false;  // the body broke off
  });
}

// What the page says where neither the server nor the copy can give it: the network failed
// and the browser's storage lost the copy (cleared, full or damaged). In the page's words,
// as its own message for a start that failed, rather than the browser's page about a network.
var NO_PAGE = '<!DOCTYPE html>\n<html lang="nl"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Tarvo</title></head>' +
  '<body style="font: 16px/1.4 sans-serif; text-align: center; background: #f2f2f2; margin: 2em 1em;">' +
  '<main><h1 style="font-size: 1.4em;">Tarvo kon niet starten</h1>' +
  '<p>Er is geen verbinding met de server, en de kopie van Tarvo op dit apparaat is er niet meer.</p>' +
  '<p><a href="">Opnieuw starten</a></p></main></body></html>\n';

function noPage() {
  return new Response(NO_PAGE, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

// The page: the server's if it answers with the site's page in time, else the copy. With no
// copy, whatever the server answers (a login page is then better than nothing), or, where the
// network failed too, the page's own message.
function page(request) {
  return new Promise(function (resolve) {
    var answered = false;
    function answer(response) {
      if (response && !answered) {
        answered = true;
        resolve(response);
      }
    }
    var waiting = setTimeout(function () {
      kept('index.html').then(answer);
    }, PAGE_WAIT);
    network(request).then(function (response) {
      return isSitePage(response).then(function (good) {
        return { response: response, good: good };
      });
    }, function () {
      return { response: null, good: false };
    }).then(function (server) {
      clearTimeout(waiting);
      if (server.good) {
        answer(server.response);
        return;
      }
      kept('index.html').then(function (copy) {
        answer(copy || server.response || noPage());
      });
    });
  });
}

// Another version's file from the server, if it is of that version and whole; else an error,
// which the page names.
function ofVersion(request, name, version) {
  return network(request).then(function (response) {
    if (!response.ok) {
      return response;  // the page names a missing file
    }
    return response.clone().arrayBuffer().then(function (bytes) {
      var versioned = FILES[name] ? FILES[name][2] : false;  // (a file new in that version: unknown)
      if (!whole(response, bytes) || (versioned && text(bytes).indexOf(version) < 0)) {
        return Response.error();
      }
      return response;
    });
  });
}

// A file's name from its path in the site's folder; a path that is no escaped name (a stray
// "%") is no file of the site, and stays as it is.
function fileName(path) {
  try {
    return decodeURIComponent(path);
  } catch (malformed) {
    return path;
  }
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.indexOf(SCOPE) !== 0) {
    return;
  }
  var name = fileName(url.pathname.slice(SCOPE.length)) || 'index.html';
  var version = url.searchParams.get('v');
  if (request.mode === 'navigate' && name === 'index.html') {
    event.respondWith(page(request));
  } else if (version !== null && version !== VERSION) {
    event.respondWith(ofVersion(request, name, version));
  } else {
    event.respondWith(kept(name).then(function (response) {
      return response || network(request);
    }));
  }
});
