// "Delen": the page's address with its class seed, to give a whole class the same mazes.
// A small dialog shows the address as text, a button that copies it, and a QR code of it
// large enough to be scanned from the back of a classroom when projected. Without a seed
// in the address (or with one the program ignores) the page takes a new random one, puts it
// into the address bar and gives it to the program from its next maze on
// (window.tarvoSeed, tarvo-page.js). A page opened from disk has no address another device
// could open: there the dialog tells the seed and how to use it.
//
// The dialog is tarvo-tools.js's (a plain element with the dialog's role): focus moves into
// it, Tab stays inside, Escape and "Sluiten" close it and give focus back to "Delen".
//
// Its helpers are tarvo-tools.js's, shared with tarvo-page.js and tarvo-lesson.js.
'use strict';
(function () {
  var tools = window.tarvoTools;
  if (!tools || !window.tarvoSeed) {
    return;  // the page has not started (and says so)
  }
  var opener = document.getElementById('share');
  var backdrop = document.getElementById('share-backdrop');
  var dialog = document.getElementById('share-dialog');
  var text = document.getElementById('share-text');
  var how = document.getElementById('share-how');
  var address = document.getElementById('share-address');
  var copy = document.getElementById('share-copy');
  var status = document.getElementById('share-status');
  var close = document.getElementById('share-close');
  var picture = document.getElementById('share-qr');

  // A QR code needs a quiet zone of four modules around it.
  var QUIET_ZONE = 4;
  var served = tools.served;

  // -- The seed and the address ----------------------------------------------------------------

  function randomSeed() {
    return String(crypto.getRandomValues(new Uint32Array(1))[0]);
  }

  // The page's class seed; a new one when it has none the program takes, which then also
  // stands in the address bar (the other parameters kept) and goes to the program.
  function classSeed() {
    var seed = window.tarvoSeed.current();
    if (seed !== null) {
      return seed;
    }
    seed = randomSeed();
    var url = new URL(location.href);
    url.searchParams.set('seed', seed);
    try {
      history.replaceState(history.state, '', url.href);
    } catch (refused) {
      // (Some browsers keep a page from disk from changing its address: it has none to share.)
    }
    window.tarvoSeed.adopt(seed);
    return seed;
  }

  // The page's address with that seed (as it stands in the address bar, where it could be
  // put there).
  function shareAddress(seed) {
    var url = new URL(location.href);
    url.hash = '';
    if (url.searchParams.get('seed') !== seed) {
      url.searchParams.set('seed', seed);
    }
    return url.href;
  }

  // -- The QR code -----------------------------------------------------------------------------

  var qrLoading = null;

  // Debian's QR code generator (qrcode.js beside the page), loaded the first time it is needed.
  function qrLibrary() {
    if (!qrLoading) {
      qrLoading = (window.qrcode ? Promise.resolve() : tools.loadScript('qrcode.js')).then(function () {
        if (!window.qrcode) {
          throw new Error('qrcode.js defines no qrcode');
        }
        return window.qrcode;
      });
      qrLoading.catch(function () {
        qrLoading = null;  // (tried again on the next opening)
      });
    }
    return qrLoading;
  }

  var code = null;  // the QR code of the address shown

  function makeCode(library, text) {
    library.stringToBytes = library.stringToBytesFuncs['UTF-8'];
    var made = library(0, 'M');  // (0: the smallest version that holds the text)
    made.addData(text, 'Byte');
    made.make();
    return made;
  }

  // Draws the code into the canvas, `side` CSS pixels at most, black on white with its quiet
  // zone, each module a square of whole device pixels.
  function drawCode(side) {
    var ratio = tools.ratio();
    var count = code.getModuleCount();
    var modules = count + 2 * QUIET_ZONE;
    var module = Math.max(1, Math.floor(tools.devicePixels(side) / modules));
    var pixels = module * modules;
    picture.width = picture.height = pixels;
    picture.style.width = picture.style.height = pixels / ratio + 'px';
    var context = picture.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, pixels, pixels);
    context.fillStyle = '#000';
    for (var row = 0; row < count; row++) {
      for (var column = 0; column < count; column++) {
        if (code.isDark(row, column)) {
          context.fillRect((column + QUIET_ZONE) * module, (row + QUIET_ZONE) * module, module, module);
        }
      }
    }
  }

  // The canvas's corner on a whole device pixel: where the layout put it between two, its
  // modules' edges would be blends.
  function snapCode() {
    picture.style.transform = '';
    var box = picture.getBoundingClientRect();
    var dx = tools.onDevicePixel(box.left) - box.left;
    var dy = tools.onDevicePixel(box.top) - box.top;
    picture.style.transform = 'translate(' + dx + 'px, ' + dy + 'px)';
  }

  // -- Fitting the dialog ----------------------------------------------------------------------

  function pixels(value) {
    return parseFloat(value) || 0;
  }

  // The side the code can have with the texts above it or (class "wide") beside them.
  function roomForCode() {
    var wide = dialog.classList.contains('wide');
    var style = getComputedStyle(dialog);
    var room = getComputedStyle(backdrop);
    var width = backdrop.clientWidth - pixels(room.paddingLeft) - pixels(room.paddingRight) -
      pixels(style.paddingLeft) - pixels(style.paddingRight) - pixels(style.borderLeftWidth) -
      pixels(style.borderRightWidth);
    var height = backdrop.clientHeight - pixels(room.paddingTop) - pixels(room.paddingBottom) -
      pixels(style.paddingTop) - pixels(style.paddingBottom) - pixels(style.borderTopWidth) -
      pixels(style.borderBottomWidth);
    var gap = pixels(style.columnGap || style.gridColumnGap);
    var box = text.getBoundingClientRect();
    return wide ? Math.min(width - box.width - gap, height) : Math.min(width, height - box.height - gap);
  }

  // The code as large as the dialog allows in the window, beside the texts or below them,
  // whichever leaves it more room.
  function fit() {
    if (backdrop.hidden || !code) {
      return;
    }
    picture.hidden = false;
    picture.style.width = picture.style.height = '0';
    drawCode(Math.max(tools.roomier(dialog, 'wide', roomForCode), 0));
    snapCode();
  }

  // -- Copying ---------------------------------------------------------------------------------

  function said(words) {
    status.textContent = '';
    // (A change of text, also when the same words come again: read out each time.)
    setTimeout(function () {
      status.textContent = words;
    }, 50);
  }

  // The address selected and copied as a user would, where the asynchronous clipboard is
  // missing or refused (a page not served over https, older browsers).
  function copyBySelecting() {
    var range = document.createRange();
    range.selectNodeContents(address);
    var selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (refused) {
      copied = false;
    }
    return copied;
  }

  function copyAddress() {
    var value = address.textContent;
    var done = function () {
      said('Gekopieerd');
    };
    var fallback = function () {
      if (copyBySelecting()) {
        done();
      } else {
        said('Kopi\u00ebren lukte niet: het adres is geselecteerd, kopieer het zelf.');
      }
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(value).then(done, fallback);
    } else {
      fallback();
    }
  }

  // -- Opening and closing ---------------------------------------------------------------------

  var box = tools.modal(backdrop, dialog, opener, function () {
    code = null;
  });

  function show() {
    var seed = classSeed();
    status.textContent = '';
    address.hidden = copy.hidden = !served;
    if (served) {
      how.textContent = 'Wie dit adres opent, krijgt startgetal ' + seed + ': dezelfde doolhoven als hier, op elk ' +
        'apparaat.';
      address.textContent = shareAddress(seed);
    } else {
      how.textContent = 'Startgetal ' + seed + '. Deze pagina is van deze computer geopend en heeft geen adres om ' +
        'te delen. Open Tarvo met ?seed=' + seed + ' achter het adres, of start het programma met TARVO_SEED=' +
        seed + '.';
      address.textContent = '';
    }
    code = null;
    picture.hidden = true;
    dialog.classList.remove('wide');
    box.show();
    if (served) {
      qrLibrary().then(function (library) {
        code = makeCode(library, address.textContent);
        fit();
      }).catch(function () {
        said('De QR-code kon niet worden gemaakt.');
      });
    }
  }

  opener.addEventListener('click', show);
  close.addEventListener('click', box.hide);
  copy.addEventListener('click', copyAddress);
  addEventListener('resize', fit);
})();
