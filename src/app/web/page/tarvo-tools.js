// What the page's scripts share (tarvo-page.js, tarvo-share.js): whether the page is served,
// loading a script of the site, device pixels, and choosing between two layouts. Loaded
// first; tarvo-page.js checks that it ran and is of the page's version.
'use strict';
(function () {
  var VERSION = '@TARVO_VERSION@';  // written in by the build

  // A script of the site, resolved once it has run. Its address names the version, so that
  // no cache of the browser's can answer it with a copy of another version (a cache might,
  // by the server's file dates, for a while).
  function loadScript(name) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = name + '?v=' + VERSION;
      script.onload = function () {
        resolve();
      };
      script.onerror = function () {
        reject(new Error(name + ' was not loaded'));
      };
      document.head.appendChild(script);
    });
  }

  function ratio() {
    return window.devicePixelRatio || 1;
  }

  window.tarvoTools = {
    version: VERSION,
    // Served over http or https: not opened from disk, which has no address another device
    // could open, no manifest the browser could read and no service worker.
    served: /^https?:$/.test(location.protocol),
    loadScript: loadScript,
    ratio: ratio,
    // A length in CSS pixels as a whole number of device pixels, rounded down.
    devicePixels: function (css) {
      return Math.floor(css * ratio());
    },
    // A place in CSS pixels moved to the nearest edge between two device pixels.
    onDevicePixel: function (css) {
      return Math.round(css * ratio()) / ratio();
    },
    // Of two layouts, the one that leaves more room: measure() answers the room with the
    // class `name` off `element`, then with it on; the class stays as the larger room had
    // it; that room.
    roomier: function (element, name, measure) {
      element.classList.remove(name);
      var without = measure();
      element.classList.add(name);
      var within = measure();
      element.classList.toggle(name, within > without);
      return Math.max(without, within);
    },
  };
})();
