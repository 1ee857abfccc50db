// What the page's scripts share (tarvo-page.js, tarvo-share.js, tarvo-lesson.js): whether the
// page is served, loading a script of the site, downloading a file the page made, a dialog
// over the page, device pixels, and choosing between two layouts. Loaded first; tarvo-page.js
// checks that it ran and is of the page's version.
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

  // A file the page made (a Blob) downloaded under `name`.
  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 60000);
  }

  // What a dialog of the page can focus: its buttons and the elements it put in Tab's order.
  function focusable(dialog) {
    return Array.prototype.filter.call(dialog.querySelectorAll('button, [tabindex="0"]'), function (element) {
      return !element.hidden && element.getClientRects().length > 0;
    });
  }

  // A dialog over the page: `dialog` (of role dialog) in `backdrop`, opened from `opener`.
  // It is a plain element, not <dialog>, which Safari before 15.4 lacks. Shown, the focus
  // moves to its first control and stays inside (Tab and Shift+Tab go round, a click beside
  // it brings it back); Escape closes it, and the focus goes back to the opener. `closed`, if
  // given, is called as it closes.
  function modal(backdrop, dialog, opener, closed) {
    function show() {
      backdrop.hidden = false;
      focusable(dialog)[0].focus();
    }
    function hide() {
      backdrop.hidden = true;
      if (closed) {
        closed();
      }
      opener.focus();
    }
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Escape' || event.key === 'Esc') {
        event.preventDefault();
        event.stopPropagation();
        hide();
      } else if (event.key === 'Tab') {
        var controls = focusable(dialog);
        var at = controls.indexOf(document.activeElement);
        var next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1) : (at + 1) % controls.length;
        event.preventDefault();
        controls[next].focus();
      }
    });
    document.addEventListener('focusin', function (event) {
      if (!backdrop.hidden && !dialog.contains(event.target)) {
        focusable(dialog)[0].focus();
      }
    });
    return { show: show, hide: hide };
  }

  window.tarvoTools = {
    version: VERSION,
    // Served over http or https: not opened from disk, which has no address another device
    // could open, no manifest the browser could read and no service worker.
    served: /^https?:$/.test(location.protocol),
    loadScript: loadScript,
    download: download,
    modal: modal,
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
