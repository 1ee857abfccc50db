// The page's side of Tarvo in the browser (linked with --js-library; WebMain.cpp is the
// program's side). It schedules the passes, hands the canvas's pointer events to the
// program and shows what the program presents. For keyboard and screen-reader access it
// hands the page each new description of the screen (Module.tarvoScreen) and offers a click
// at a window pixel (Module.tarvoClick), the class seed (Module.tarvoSetSeed) and one step of
// a paused maze (Module.tarvoStep).
//
// Scheduling: the program answers, after running every pass that is due, how long until the
// next one is. The page sleeps that long with one timer, or with none at all when nothing is
// due until input arrives: a resting screen costs no timer and no animation frame. Pointer
// input makes the next pass due at once. Timers fire late (a browser holds repeated timers
// to about 4 ms); the passes that came due meanwhile then run in one go, so pacing by the
// program's clock holds, and a present still comes at most once per display refresh.
mergeInto(LibraryManager.library, {
  $TarvoPage: {
    canvas: null,
    context: null,
    image: null,
    timer: null,
    types: ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'],
    // A finger's or pen's press that the page moved: its pointer and the window pixel it went
    // to, until its release.
    moved: null,

    run: function () {
      TarvoPage.timer = null;
      TarvoPage.wakeAfter(_TarvoWebRunDue());
    },

    // The next run in `ms` milliseconds; none for a negative value.
    wakeAfter: function (ms) {
      if (TarvoPage.timer !== null) {
        clearTimeout(TarvoPage.timer);
        TarvoPage.timer = null;
      }
      if (ms >= 0) {
        TarvoPage.timer = setTimeout(TarvoPage.run, ms);
      }
    },

    // Mouse, pen and touch alike: the primary pointer's place in window pixels and the
    // buttons held. A pressed pointer stays captured, as a window system grabs the mouse
    // while a button is down, so its release comes back here. A finger's or pen's press goes
    // where the page says (Module.tarvoPressPoint: onto a control too small for a finger),
    // and so do its moves and its release, so that it stays on what it pressed.
    pointer: function (event) {
      if (!event.isPrimary) {
        return;
      }
      var canvas = TarvoPage.canvas;
      var box = canvas.getBoundingClientRect();
      var x = (event.clientX - box.left) * canvas.width / box.width;
      var y = (event.clientY - box.top) * canvas.height / box.height;
      if (event.type === 'pointerdown') {
        try {
          canvas.setPointerCapture(event.pointerId);
        } catch (notActive) {
          // (a pointer that is no longer down cannot be captured)
        }
        event.preventDefault();
        var point = event.pointerType !== 'mouse' && Module['tarvoPressPoint']
          ? Module['tarvoPressPoint'](x, y, box.width / canvas.width) : null;
        TarvoPage.moved = point ? { id: event.pointerId, point: point } : null;
      }
      var moved = TarvoPage.moved !== null && TarvoPage.moved.id === event.pointerId ? TarvoPage.moved.point : null;
      var buttons = event.type === 'pointercancel' ? 0 : event.buttons;
      _TarvoWebPointer(Math.floor(moved ? moved[0] : x), Math.floor(moved ? moved[1] : y), buttons);
      if (moved && buttons === 0) {
        TarvoPage.moved = null;
      }
      TarvoPage.wakeAfter(0);
    },

    noMenu: function (event) {
      event.preventDefault();
    },

    // A press and a release of the left button at window pixel (x, y), the way the pointer
    // takes, answered at once.
    click: function (x, y) {
      _TarvoWebPointer(Math.floor(x), Math.floor(y), 1);
      _TarvoWebPointer(Math.floor(x), Math.floor(y), 0);
      TarvoPage.wakeAfter(0);
    },

    // The class seed from the next maze on; false (and no change) for anything but a whole
    // number from 0 to 4294967295.
    setSeed: function (n) {
      if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 4294967295) {
        return false;
      }
      _TarvoWebSetSeed(n >>> 0);
      return true;
    },

    // One step of the paused maze, in the pass that runs at once; nothing while the maze
    // moves, once it is solved, or on another screen. The new description follows.
    step: function () {
      _TarvoWebStep();
      TarvoPage.wakeAfter(0);
    },
  },

  tarvo_web_begin__deps: ['$TarvoPage', 'TarvoWebRunDue', 'TarvoWebPointer', 'TarvoWebSetSeed', 'TarvoWebStep'],
  tarvo_web_begin: function () {
    var canvas = Module['canvas'];
    TarvoPage.canvas = canvas;
    // Opaque, and drawn to the screen without waiting for the page's next frame: every
    // present then costs the browser about half as much.
    TarvoPage.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    TarvoPage.types.forEach(function (type) {
      canvas.addEventListener(type, TarvoPage.pointer);
    });
    canvas.addEventListener('contextmenu', TarvoPage.noMenu);
    Module['tarvoClick'] = TarvoPage.click;
    Module['tarvoSetSeed'] = TarvoPage.setSeed;
    Module['tarvoStep'] = TarvoPage.step;
    TarvoPage.wakeAfter(0);
  },

  // The screen's description (JSON, UTF-8, length bytes) has changed: the page gets it as an
  // object (Module.tarvoScreen), if it asked for it. A fault in the page's handler must not
  // stop the program's run of passes.
  tarvo_web_screen: function (description, length) {
    var tell = Module['tarvoScreen'];
    if (!tell) {
      return;
    }
    var text = new TextDecoder('utf-8').decode(HEAPU8.subarray(description, description + length));
    try {
      tell(JSON.parse(text));
    } catch (fault) {
      console.error(fault);
    }
  },

  // Puts the rectangle x, y, w, h of the window's pixels (width by height, RGBA) into the
  // canvas: one put a present, the presented rectangles' bounding box (the pixels around
  // them inside it are what the canvas shows already).
  tarvo_web_show__deps: ['$TarvoPage'],
  tarvo_web_show: function (rgba, width, height, x, y, w, h) {
    var image = TarvoPage.image;
    if (image === null || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba) {
      // The canvas holds the window's pixels: the page takes the window's size from it.
      var canvas = TarvoPage.canvas;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      // A view on the program's memory, made anew when the memory has grown.
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
      TarvoPage.image = image;
    }
    TarvoPage.context.putImageData(image, 0, 0, x, y, w, h);
  },

  // The program has ended with this exit status: 0 after "Sluiten", 1 to 9 when start-up
  // failed. The page says so (Module.tarvoEnded).
  tarvo_web_ended__deps: ['$TarvoPage'],
  tarvo_web_ended: function (status) {
    TarvoPage.wakeAfter(-1);
    var canvas = TarvoPage.canvas;
    if (canvas !== null) {
      TarvoPage.types.forEach(function (type) {
        canvas.removeEventListener(type, TarvoPage.pointer);
      });
      canvas.removeEventListener('contextmenu', TarvoPage.noMenu);
    }
    if (Module['tarvoEnded']) {
      Module['tarvoEnded'](status);
    }
  },
});
