// The page around Tarvo: loads the program and its data, checks that they are whole and of
// this page's version, hands the program the canvas and the seed from the address, fits the
// canvas to the screen, offers full screen and saving a picture, and says so when the
// program has ended or could not start.
//
// The program (tarvo.wasm.js) and its data (tarvo.data.js) come as scripts, not by fetch,
// so that the page also runs opened from disk (file://), where browsers refuse fetch. Each
// such script calls tarvoFile(name, version, length, checksum, base64 of the gzipped bytes);
// tarvo.js, Emscripten's glue, and pako-inflate.js start with tarvoFile(name, version).
// The helpers it shares with tarvo-share.js are tarvo-tools.js's, loaded before it.
//
// The canvas's own size (its width and height attributes) is the program's window: the
// program sets it (tarvo_web.js), and the page takes it from there.
'use strict';
(function () {
  var VERSION = '@TARVO_VERSION@';  // written in by the build, as in every file it wraps
  var TOOLS = 'tarvo-tools.js';
  var tools = window.tarvoTools;
  var canvas = document.getElementById('tarvo');
  var screenBox = document.getElementById('screen');
  var controls = document.getElementById('controls');
  var lesson = window.tarvoLesson || null;  // "Stap", the numbers, "Vergelijken" (tarvo-lesson.js)

  // The program's start-up failures by exit status, written in by the build from the table
  // start-up itself reads (src/app/StartFailures.h).
  var FAILURES = {
    // @TARVO_FAILURES@
  };

  // -- Saying how it ended --------------------------------------------------------------------

  var over = false;
  var running = false;

  function say(title, reason) {
    if (over) {
      return;
    }
    over = true;
    if (window.tarvoAccess) {
      window.tarvoAccess.ended(title, document.getElementById('restart'));
    }
    if (fullscreenElement() === screenBox) {
      var left = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      if (left && left.catch) {
        left.catch(function () {});  // (the page is being left anyway)
      }
    }
    screenBox.hidden = true;
    controls.hidden = true;
    document.body.classList.remove('side');
    document.getElementById('message-title').textContent = title;
    var line = document.getElementById('message-reason');
    line.textContent = reason;
    line.hidden = reason === '';
    document.getElementById('message').hidden = false;
  }

  function failed(reason) {
    say('Tarvo kon niet starten', reason);
  }

  var NOT_STARTED = 'Het programma kon in deze browser niet worden gestart.';

  // An error meant for the user: its message is the page's own sentence, shown as it is.
  function forUser(message) {
    var error = new Error(message);
    error.forUser = true;
    return error;
  }

  // Start-up failed with this error: its sentence where it has one for the user; the
  // browser's own errors (in its words and language) only say that the program did not start.
  function failedWith(error) {
    failed(error && error.forUser ? error.message : NOT_STARTED);
  }

  // -- The seed -------------------------------------------------------------------------------

  // Passed to the program as given; the program takes it by the same rule as this one.
  var seed = new URLSearchParams(location.search).get('seed');
  var seedGiven = null;  // the seed the program has been given

  function validSeed(value) {
    return value !== null && /^[0-9]+$/.test(value) && Number(value) <= 4294967295;
  }

  function describeSeed() {
    if (seed === null) {
      return;
    }
    var line = document.getElementById('description');
    if (validSeed(seed)) {
      line.textContent = 'Startgetal ' + seed + ': alle doolhoven volgen dit startgetal en zijn op elk apparaat ' +
        'hetzelfde.';
    } else {
      var shown = seed.length > 24 ? seed.slice(0, 24) + '\u2026' : seed;
      line.textContent = 'Startgetal \u201c' + shown + '\u201d wordt genegeerd: alleen een geheel getal van 0 tot ' +
        'en met 4294967295 telt.';
    }
  }

  // A seed taken after start-up goes to the program from its next maze on.
  function giveSeed() {
    seedGiven = seed;
    if (typeof Module.tarvoSetSeed === 'function') {
      Module.tarvoSetSeed(Number(seed));
    }
  }

  // The seed for "Delen" (tarvo-share.js): the address's, when the program takes it, and a
  // new one to take, which the text line then names as it names the address's (the page
  // fits itself again: the line may take another number of lines).
  window.tarvoSeed = {
    current: function () {
      return validSeed(seed) ? seed : null;
    },
    adopt: function (value) {
      seed = value;
      describeSeed();
      fit();
      if (running) {
        giveSeed();
      }
    },
  };

  // -- Fitting the screen ---------------------------------------------------------------------

  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  function outer(element, horizontal) {
    if (element.hidden) {
      return 0;
    }
    var style = getComputedStyle(element);
    var box = element.getBoundingClientRect();
    return horizontal
      ? box.width + parseFloat(style.marginLeft) + parseFloat(style.marginRight)
      : box.height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }

  // The room left for the canvas with the text and controls below it or (class "side")
  // beside it, as a scale of the window. Beside it, the text and the controls with the maze's
  // numbers among them must also fit the window's height.
  function room() {
    var side = document.body.classList.contains('side');
    var text = document.getElementById('description');
    var margins = outer(screenBox, true) - screenBox.getBoundingClientRect().width;
    var width = innerWidth - margins;
    var height = innerHeight - margins;
    if (side) {
      width -= Math.max(outer(text, true), outer(controls, true));
      if (lesson && !lesson.numbers.hidden && outer(text, false) + outer(controls, false) > innerHeight) {
        return 0;
      }
    } else {
      height -= outer(text, false) + outer(controls, false);
    }
    return Math.min(width / canvas.width, height / canvas.height);
  }

  var fittedTo = '';  // the window's size the canvas was last fitted for

  // The scale the canvas can have, the layout chosen. The maze's numbers (tarvo-lesson.js)
  // stand open where the canvas keeps the size it has without them, else folded (or as the
  // user opened or folded them).
  function largest() {
    var numbers = lesson ? lesson.numbers : null;
    if (!numbers || numbers.hidden) {
      return tools.roomier(document.body, 'side', room);
    }
    numbers.hidden = true;
    var without = tools.roomier(document.body, 'side', room);
    numbers.hidden = false;
    lesson.fold(true);
    var open = numbers.open ? tools.roomier(document.body, 'side', room) : 0;
    if (numbers.open && open >= without) {
      return open;
    }
    lesson.fold(false);
    return tools.roomier(document.body, 'side', room);
  }
  var fittedOpen = null;  // whether the numbers stood open after the last fit

  // The canvas at the largest size that fits, in whole device pixels, with the text and
  // controls where they leave it the most room; in full screen, the screen. Its place in the
  // page is held by its container; the canvas itself is placed over it at whole CSS pixels,
  // where centring may have put it between two: browsers round such a place to whole
  // pixels in ways of their own (Chromium may move a canvas a device pixel further than its
  // box says), and the canvas's edge would be a blend with the page.
  function fit() {
    if (over) {
      return;  // the message stands in the canvas's place, the text above it
    }
    var full = fullscreenElement() === screenBox;
    screenBox.style.width = screenBox.style.height = full ? '' : '0';
    fittedTo = canvas.width + 'x' + canvas.height;
    var scale = full ? Math.min(screenBox.clientWidth / canvas.width, screenBox.clientHeight / canvas.height)
      : largest();
    var ratio = tools.ratio();
    var across = Math.max(1, tools.devicePixels(scale * canvas.width));
    var width = across / ratio;
    var height = Math.floor(across * canvas.height / canvas.width) / ratio;
    if (!full) {
      screenBox.style.width = width + 'px';
      screenBox.style.height = height + 'px';
    }
    var box = screenBox.getBoundingClientRect();
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.round(box.left + (box.width - width) / 2) + 'px';
    canvas.style.top = Math.round(box.top + (box.height - height) / 2) + 'px';
    canvas.classList.toggle('sharp', across >= canvas.width);
    fittedOpen = lesson ? lesson.numbers.open : null;
    if (window.tarvoAccess) {
      window.tarvoAccess.fitted();  // (the buttons over the canvas follow it)
    }
  }

  // -- Full screen and saving a picture -------------------------------------------------------

  function offerFullscreen() {
    var enter = screenBox.requestFullscreen || screenBox.webkitRequestFullscreen;
    if (!enter || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
      return;
    }
    var button = document.getElementById('fullscreen');
    button.hidden = false;
    button.addEventListener('click', function () {
      var entered = enter.call(screenBox);
      if (entered && entered.catch) {
        entered.catch(function () {});  // refused: the page stays as it is
      }
    });
    document.addEventListener('fullscreenchange', fit);
    document.addEventListener('webkitfullscreenchange', fit);
  }

  function twoDigits(number) {
    return (number < 10 ? '0' : '') + number;
  }

  // tarvo-YYYY-MM-DD-HHMMSS.png, in local time.
  function pictureName(time) {
    return 'tarvo-' + time.getFullYear() + '-' + twoDigits(time.getMonth() + 1) + '-' + twoDigits(time.getDate()) +
      '-' + twoDigits(time.getHours()) + twoDigits(time.getMinutes()) + twoDigits(time.getSeconds()) + '.png';
  }

  // What the canvas shows, the window's pixels, as a PNG download.
  function savePicture() {
    var name = pictureName(new Date());
    canvas.toBlob(function (png) {
      tools.download(png, name);
    }, 'image/png');
  }

  // -- Loading the program and its data -------------------------------------------------------

  function damaged(name) {
    return forUser('Het bestand ' + name + ' is beschadigd.');
  }

  function mixed(name, version) {
    return forUser('Het bestand ' + name + ' hoort bij een andere versie van Tarvo (' + version +
      ') dan deze pagina (' + VERSION + '). Laad de pagina opnieuw.');
  }

  // Called by each file as it runs. Another version stops the start at once: the glue would
  // otherwise go on to start the program.
  var arrived = {};
  window.tarvoFile = function (name, version, length, checksum, base64) {
    arrived[name] = { version: version, length: length, checksum: checksum, base64: base64 };
    if (version !== VERSION) {
      failed(mixed(name, version).message);
    }
  };

  // A script of the site, once it has run and named itself with this page's version.
  function load(name) {
    return tools.loadScript(name).then(function () {
      var file = arrived[name];
      if (!file) {
        throw damaged(name);  // cut short or changed: it did not run to its call
      }
      if (file.version !== VERSION) {
        throw mixed(name, file.version);
      }
      return file;
    }, function () {
      throw forUser('Het bestand ' + name + ' kon niet worden geladen.');
    });
  }

  var CRC_TABLE = new Int32Array(256).map(function (_, n) {
    for (var k = 0; k < 8; k++) {
      n = n & 1 ? 0xEDB88320 ^ (n >>> 1) : n >>> 1;
    }
    return n;
  });

  // The CRC-32 of zip, gzip and PNG.
  function crc32(bytes) {
    var crc = -1;
    for (var i = 0; i < bytes.length; i++) {
      crc = CRC_TABLE[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
    }
    return (crc ^ -1) >>> 0;
  }

  // Browsers without DecompressionStream (Safari before 16.4) unpack with pako's inflate,
  // loaded the first time it is needed, once for both files.
  var pakoLoading = null;

  function gunzip(bytes) {
    if (typeof DecompressionStream === 'function') {
      var unpacking = new DecompressionStream('gzip');
      var writer = unpacking.writable.getWriter();
      // (Damaged bytes fail the reading below; these two would only say so again.)
      writer.write(bytes).catch(function () {});
      writer.close().catch(function () {});
      return new Response(unpacking.readable).arrayBuffer().then(function (buffer) {
        return new Uint8Array(buffer);
      });
    }
    pakoLoading = pakoLoading || load('pako-inflate.js');
    return pakoLoading.then(function () {
      return window.pako.ungzip(bytes);
    });
  }

  // A wrapped file's bytes, if they are whole.
  function unwrap(name) {
    return load(name).then(function (file) {
      var text = atob(file.base64);
      var packed = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) {
        packed[i] = text.charCodeAt(i);
      }
      return gunzip(packed).then(function (bytes) {
        if (bytes.length !== file.length || crc32(bytes) !== file.checksum) {
          throw damaged(name);
        }
        return bytes;
      });
    }).catch(function (error) {
      throw error && error.forUser ? error : damaged(name);
    });
  }

  function start() {
    // The program is compiled while its data is still being unpacked.
    var program = unwrap('tarvo.wasm.js').then(function (bytes) {
      return WebAssembly.compile(bytes).catch(function () {
        throw forUser(NOT_STARTED);
      });
    });
    var data = unwrap('tarvo.data.js');

    window.Module = {
      canvas: canvas,
      // The program's description of its screen, whenever it changes (tarvo-access.js).
      tarvoScreen: function (description) {
        if (window.tarvoAccess) {
          window.tarvoAccess.screen(description);
        }
        var cameOrWent = lesson !== null && lesson.screen(description);  // ("Stap" and the numbers)
        if (cameOrWent || canvas.width + 'x' + canvas.height !== fittedTo) {
          fit();  // (the page's parts changed, or the program's window is not the size it was)
        }
      },
      // Where a finger's or pen's press at window point (x, y) goes, `size` CSS pixels to a
      // window pixel: onto a control too small for a finger (tarvo-access.js), or null.
      tarvoPressPoint: function (x, y, size) {
        return window.tarvoAccess ? window.tarvoAccess.pressPoint(x, y, size) : null;
      },
      // 0 after "Sluiten"; 1 to 9 when start-up failed.
      tarvoEnded: function (status) {
        if (status === 0) {
          say('Tarvo is gesloten.', '');
        } else {
          failed((FAILURES[status] || 'Onbekende fout') + ' (code ' + status + ').');
        }
      },
      preRun: [function () {
        if (seed !== null) {
          Module.ENV.TARVO_SEED = seedGiven = seed;
        }
      }],
      instantiateWasm: function (imports, receive) {
        if (over) {
          return {};  // the glue is of another version
        }
        program.then(function (compiled) {
          return WebAssembly.instantiate(compiled, imports).then(function (instance) {
            if (!over) {
              receive(instance, compiled);
            }
          });
        }).catch(failedWith);
        return {};
      },
      getPreloadedPackage: function () {
        return Module.tarvoData;
      },
      onRuntimeInitialized: function () {
        running = true;
        if (seed !== seedGiven) {
          giveSeed();  // (taken while the program was being started)
        }
        // Installing fetches the whole site once more: not while the first frames are made.
        setTimeout(keepForOffline, 2000);
      },
      onAbort: function () {
        if (running) {
          say('Tarvo is vastgelopen.', '');
        } else {
          failed(NOT_STARTED);
        }
      },
      // The program writes nothing; Emscripten's own notes stay out of the console.
      print: function () {},
      printErr: function () {},
    };

    // The glue runs once the data is whole (it takes the data package at once) and waits
    // for the program in instantiateWasm.
    data.then(function (bytes) {
      Module.tarvoData = bytes.buffer;
      return load('tarvo.js');
    }).catch(failedWith);
    program.catch(failedWith);
  }

  // -- Installing and offline -----------------------------------------------------------------

  // Served, the page names its manifest, so that it can be installed as an app. From disk
  // the browser could not read it (and would say so in the console).
  function offerInstalling() {
    if (tools.served) {
      var link = document.createElement('link');
      link.rel = 'manifest';
      link.href = 'manifest.webmanifest';
      document.head.appendChild(link);
    }
  }

  // Served over https (or from this machine), the service worker keeps the site for visits
  // without network (service-worker.js). Never from disk: there is nothing to keep.
  function keepForOffline() {
    if ('serviceWorker' in navigator && window.isSecureContext && tools.served) {
      navigator.serviceWorker.register('service-worker.js').catch(function () {});
    }
  }

  // What the page cannot start without: the page and its helpers of this script's version.
  function startProblem() {
    if (document.documentElement.dataset.version !== VERSION) {
      return 'De pagina en tarvo-page.js horen bij verschillende versies van Tarvo. Laad de pagina opnieuw.';
    }
    if (!tools) {
      return 'Het bestand ' + TOOLS + ' kon niet worden geladen of is beschadigd.';
    }
    return tools.version === VERSION ? '' : mixed(TOOLS, tools.version).message;
  }

  var problem = startProblem();
  if (problem) {
    failed(problem);
    return;
  }
  offerInstalling();
  describeSeed();
  offerFullscreen();
  document.getElementById('save').addEventListener('click', savePicture);
  addEventListener('resize', fit);
  if (lesson) {
    // Opened or folded by hand (the page's own opening and folding as it fits is no change).
    lesson.numbers.addEventListener('toggle', function () {
      if (lesson.numbers.open !== fittedOpen) {
        fit();
      }
    });
  }
  fit();
  start();
})();
