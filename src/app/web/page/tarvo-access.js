// Tarvo for the keyboard and for screen readers. The program draws its controls into the
// canvas and answers only the pointer; it also describes the screen it shows (handed to
// tarvoAccess.screen through Module.tarvoScreen): the screen's Dutch name, a text for what
// the canvas shows, its controls in reading order with their places in window pixels, and
// on the maze screen the maze's progress. From that, this file
// - lays one real button over each control, in the description's order (Tab's order), the
//   check boxes in groups; Enter, Space or a screen reader's activation clicks the control
//   at its centre through the pointer's own path (Module.tarvoClick), so the program does
//   exactly what a click there does; it never changes a box itself, the next description
//   says what the box became;
// - moves between the boxes of a group with the arrow keys, and takes Escape as "Terug";
// - gives the canvas the description's text, and says in a polite live region the screen's
//   name when it changes and the maze's progress, at most once every few seconds, and the
//   words of a press of the page's own (tarvoAccess.pressed: what a press of "Stap" did);
// - gives a finger or pen a target of TARGET CSS pixels at least around each control smaller
//   than that (tarvoAccess.pressPoint, which the pointer's path asks on each such press).
// The layer of buttons takes no pointer events: mouse, pen and touch reach the canvas as
// before. Nothing here runs per frame: the layer changes when a description arrives, and
// follows the canvas when tarvo-page.js places it (tarvoAccess.fitted).
'use strict';
(function () {
  var QUIET = 3000;  // milliseconds between two announcements of the maze's progress
  var TARGET = 24;   // CSS pixels a side: the least a finger or pen aims at (WCAG 2.2's target size)

  var canvas = document.getElementById('tarvo');
  var layer = document.getElementById('access');
  var live = document.getElementById('access-live');

  var shown = null;     // the description the layer shows
  var layout = '';      // its controls' kinds, groups, names and places, as one text
  var items = [];       // {control, element, group (its element, or null)} in the description's order

  // -- Following the canvas ------------------------------------------------------------------

  function fitted() {
    layer.style.left = canvas.style.left;
    layer.style.top = canvas.style.top;
    layer.style.width = canvas.style.width;
    layer.style.height = canvas.style.height;
  }

  // Places as shares of a box: the layer (the whole window) or a group's own box.
  function placeIn(element, rect, box) {
    element.style.left = (rect.x - box.x) * 100 / box.w + '%';
    element.style.top = (rect.y - box.y) * 100 / box.h + '%';
    element.style.width = rect.w * 100 / box.w + '%';
    element.style.height = rect.h * 100 / box.h + '%';
  }

  function around(controls) {
    var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    controls.forEach(function (c) {
      left = Math.min(left, c.x);
      top = Math.min(top, c.y);
      right = Math.max(right, c.x + c.w);
      bottom = Math.max(bottom, c.y + c.h);
    });
    return { x: left, y: top, w: Math.max(1, right - left), h: Math.max(1, bottom - top) };
  }

  // -- The controls ---------------------------------------------------------------------------

  // The window pixel where a click on the control goes.
  function centre(control) {
    return [Math.floor(control.x + control.w / 2), Math.floor(control.y + control.h / 2)];
  }

  function click(control) {
    if (typeof Module === 'object' && typeof Module.tarvoClick === 'function') {
      var at = centre(control);
      Module.tarvoClick(at[0], at[1]);
    }
  }

  function focusIn() {
    return layer.contains(document.activeElement);
  }

  function makeButton(control) {
    var button = document.createElement('button');
    button.type = 'button';
    if (control.kind === 'checkbox') {
      button.setAttribute('role', 'checkbox');
      button.setAttribute('aria-checked', control.checked ? 'true' : 'false');
    }
    // Named without text of its own: nothing of these buttons is painted over the canvas but
    // the focus ring (text there, even clipped to nothing, costs every frame of a maze).
    button.setAttribute('aria-label', control.name);
    return button;
  }

  // A run of controls of one group goes into one element of role group, named after it.
  function build(controls) {
    var whole = { x: 0, y: 0, w: canvas.width, h: canvas.height };  // the window, whose pixels the places count
    var built = [];
    var i = 0;
    while (i < controls.length) {
      var group = controls[i].group;
      var run = [controls[i]];
      while (group && i + run.length < controls.length && controls[i + run.length].group === group) {
        run.push(controls[i + run.length]);
      }
      var parent = layer;
      var box = whole;
      if (group) {
        parent = document.createElement('div');
        parent.setAttribute('role', 'group');
        parent.setAttribute('aria-label', group);
        box = around(run);
        placeIn(parent, box, whole);
        layer.appendChild(parent);
      }
      run.forEach(function (control) {
        var button = makeButton(control);
        placeIn(button, control, box);
        parent.appendChild(button);
        built.push({ control: control, element: button, group: group ? parent : null });
      });
      i += run.length;
    }
    return built;
  }

  function clear() {
    while (layer.firstChild) {
      layer.removeChild(layer.firstChild);
    }
  }

  function layoutOf(screenNumber, controls) {
    return screenNumber + JSON.stringify(controls.map(function (c) {
      return [c.kind, c.group || '', c.name, c.x, c.y, c.w, c.h];
    }));
  }

  function sameControl(a, b) {
    return a.name === b.name && (a.group || '') === (b.group || '');
  }

  function itemOf(element) {
    for (var i = 0; i < items.length; i++) {
      if (items[i].element === element) {
        return items[i];
      }
    }
    return null;
  }

  // The layer for a new description: new elements when the controls are others (or in other
  // places), else only their checked states. Focus that was in the layer goes to the first
  // control of a new screen, and stays on its control where the screen stays.
  function show(description) {
    var controls = description.controls || [];
    var newLayout = layoutOf(description.screen, controls);
    if (newLayout === layout) {
      items.forEach(function (item, i) {
        item.control = controls[i];
        if (controls[i].kind === 'checkbox') {
          item.element.setAttribute('aria-checked', controls[i].checked ? 'true' : 'false');
        }
      });
      return;
    }
    var hadFocus = focusIn();
    var focused = hadFocus ? itemOf(document.activeElement) : null;
    var sameScreen = shown !== null && shown.screen === description.screen;
    layout = newLayout;
    clear();
    items = build(controls);
    if (!hadFocus || items.length === 0) {
      return;
    }
    var next = items[0];
    if (sameScreen && focused) {
      items.forEach(function (item) {
        if (sameControl(item.control, focused.control)) {
          next = item;
        }
      });
    }
    next.element.focus({ preventScroll: true });
  }

  // -- Keys -------------------------------------------------------------------------------------

  var STEPS = { ArrowUp: -1, ArrowLeft: -1, ArrowDown: 1, ArrowRight: 1 };

  // Within a group of check boxes the arrows go to the previous or next box (round), Home
  // and End to the first and last.
  function moveInGroup(item, key) {
    var members = items.filter(function (other) {
      return other.group === item.group;
    });
    var at = members.indexOf(item);
    var to = key === 'Home' ? 0 : key === 'End' ? members.length - 1
      : (at + STEPS[key] + members.length) % members.length;
    members[to].element.focus({ preventScroll: true });
  }

  function plain(event) {
    return !(event.altKey || event.ctrlKey || event.metaKey);
  }

  // Enter and Space click on the key's press, once however long it is held (a held key
  // would otherwise click on through every screen that the focus reaches); the browser's
  // own click of a button for the key is not wanted then.
  function onKeyDown(event) {
    var item = itemOf(event.target);
    if (!item || !plain(event)) {
      return;
    }
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      if (!event.repeat) {
        click(item.control);
      }
    } else if (item.group && (event.key in STEPS || event.key === 'Home' || event.key === 'End')) {
      event.preventDefault();
      moveInGroup(item, event.key);
    }
  }

  function onKeyUp(event) {
    if (event.key === ' ' && itemOf(event.target)) {
      event.preventDefault();  // (a button clicks on Space's release)
    }
  }

  // A click that no key made: a screen reader's activation (VoiceOver's double tap, a
  // virtual cursor's Enter). The pointer never reaches these buttons.
  function onClick(event) {
    var item = itemOf(event.target.closest ? event.target.closest('button') : event.target);
    if (item) {
      event.preventDefault();
      click(item.control);
    }
  }

  function dialogOpen() {
    var dialogs = document.querySelectorAll('dialog[open], [role=dialog], [role=alertdialog]');
    for (var i = 0; i < dialogs.length; i++) {
      if (dialogs[i].getClientRects().length > 0) {
        return true;
      }
    }
    return false;
  }

  // Escape is "Terug" where the screen has it, wherever the focus is on the page, but not
  // while a dialog of the page is open (Escape closes that). Taken before the page's other
  // handlers see the key, so that a dialog that closes on it is still seen open.
  function onEscape(event) {
    if (event.key !== 'Escape' || event.repeat || !plain(event) || event.shiftKey || shown === null ||
        layer.getClientRects().length === 0 || dialogOpen()) {
      return;
    }
    var back = items.filter(function (item) {
      return item.control.back;
    })[0];
    if (back) {
      event.preventDefault();
      click(back.control);
    }
  }

  // -- Saying what happens ----------------------------------------------------------------------

  var saidAt = -Infinity;
  var waiting = null;   // the latest progress not yet said
  var timer = null;
  var progress = '';    // the maze's progress as last said or waiting

  function say(text) {
    // The same words again are words a screen reader would not repeat: they differ by a
    // space that is not read.
    live.textContent = live.textContent === text ? text + '\u00a0' : text;
    saidAt = Date.now();
  }

  function sayWaiting() {
    timer = null;
    if (waiting !== null) {
      var text = waiting;
      waiting = null;
      say(text);
    }
  }

  // The maze's progress at most once every QUIET milliseconds; what comes meanwhile waits,
  // and only the latest of it is said.
  function sayCalmly(text) {
    waiting = text;
    if (timer === null) {
      timer = setTimeout(sayWaiting, Math.max(0, saidAt + QUIET - Date.now()));
    }
  }

  function forgetWaiting() {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    waiting = null;
  }

  // What the maze does, by the name the program gives its phase.
  function progressOf(maze) {
    switch (maze ? maze.phase : null) {
      case 'bouwen':
        return 'Het doolhof wordt gebouwd';
      case 'zoeken':
        return 'Het doolhof wordt doorzocht vanaf de start';
      case 'teruglopen':
        return 'De kortste route wordt teruggevolgd';
      case 'opgelost':
        return 'Opgelost: de kortste route telt ' + maze.route + ' cellen';
      default:
        return '';
    }
  }

  function announce(description, before) {
    var now = progressOf(description.maze);
    if (before === null || before.screen !== description.screen) {
      forgetWaiting();
      progress = now;
      if (before !== null) {
        say(now ? description.name + '. ' + now : description.name);
      }
    } else if (now !== progress) {
      progress = now;
      sayCalmly(now);
    }
  }

  // A press's own words (the page's "Stap"): said at once, in place of the progress waiting,
  // which they tell already.
  function pressed(text) {
    forgetWaiting();
    progress = progressOf(shown !== null ? shown.maze : null);
    say(text);
  }

  // -- Targets for fingers and pens ----------------------------------------------------------

  function holds(rect, x, y) {
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
  }

  // A control's target: the control, grown about its centre to `least` window pixels a side.
  function targetOf(control, least) {
    var w = Math.max(control.w, least);
    var h = Math.max(control.h, least);
    return { x: control.x - (w - control.w) / 2, y: control.y - (h - control.h) / 2, w: w, h: h };
  }

  function nearest(controls, x, y) {
    var best = null;
    var distance = Infinity;
    controls.forEach(function (control) {
      var dx = x - (control.x + control.w / 2);
      var dy = y - (control.y + control.h / 2);
      if (dx * dx + dy * dy < distance) {
        distance = dx * dx + dy * dy;
        best = control;
      }
    });
    return best;
  }

  // Where a finger's or pen's press at window point (x, y) goes, with `size` CSS pixels to a
  // window pixel: a press on a control stays with that control, one beside all controls goes
  // to the control whose target holds it (of two, the one with the nearer centre). That
  // control's centre, where the control is smaller than TARGET CSS pixels across or down;
  // else null: the press stays where it is. Of the controls given, or of the screen shown.
  function pressPoint(x, y, size, controls) {
    controls = controls || (shown !== null && shown.controls) || [];
    var least = TARGET / size;
    var on = controls.filter(function (control) {
      return holds(control, x, y);
    });
    var goesTo = nearest(on.length > 0 ? on : controls.filter(function (control) {
      return holds(targetOf(control, least), x, y);
    }), x, y);
    return goesTo !== null && (goesTo.w < least || goesTo.h < least) ? centre(goesTo) : null;
  }

  // -- What the page calls ------------------------------------------------------------------

  function screen(description) {
    var before = shown;
    show(description);
    shown = description;
    if (description.picture && canvas.getAttribute('aria-label') !== description.picture) {
      canvas.setAttribute('aria-label', description.picture);
    }
    announce(description, before);
  }

  // The program has ended: its controls are gone, the page says `title` instead, and a
  // focus that was on one of them goes to `next` once the page shows it.
  function ended(title, next) {
    var hadFocus = focusIn();
    forgetWaiting();
    items = [];
    layout = '';
    shown = null;
    clear();
    say(title);
    if (hadFocus && next) {
      setTimeout(function () {
        next.focus({ preventScroll: true });
      }, 0);
    }
  }

  layer.addEventListener('keydown', onKeyDown);
  layer.addEventListener('keyup', onKeyUp);
  layer.addEventListener('click', onClick);
  addEventListener('keydown', onEscape, true);

  window.tarvoAccess = {
    screen: screen,
    fitted: fitted,
    ended: ended,
    pressPoint: pressPoint,
    pressed: pressed,
    // The description last shown (for the page's tests and whoever else wants to know).
    shown: function () {
      return shown;
    },
  };
  fitted();
})();
