#!/usr/bin/python3
"""Tarvo's page under random use: a fuzz of the site from a fixed seed, in headless Chromium
driven as web_test.py drives it; engines_test.py runs a shorter round of the same in Firefox
and WebKit with its browsers.

    fuzz_test.py --site DIR --reference PROGRAM [--seed N] [--actions N] [--chromium PATH]
                 [--chromedriver PATH] [--shots DIR] [unittest arguments]

Each action is drawn from a random stream of the seed: a press of the mouse or of a finger
anywhere (mostly on the canvas), quick, held or dragged, now and then with two fingers (not in
Chromium: see ChromiumHands); a press on one of the screen's controls (weighed so that the run
reaches every screen; "Sluiten" now and then); keys (Tab, Shift+Tab, Enter, Space, the arrows,
Home, End, Escape); the page's own buttons that a press can reach ("Delen" and its dialog's,
"Volledig scherm", "Afbeelding opslaan", the lesson's); leaving full screen; another size of
the window between 320x480 and 1920x1080; a wait; a reload. After "Sluiten" the page must say
"Tarvo is gesloten.", and the run goes on with "Opnieuw starten".

After about one action in three the page must settle, and the run fails on:
- an error or warning in the console, or an error nobody caught;
- a program that ends other than by "Sluiten" on the menu (any other message of the page);
- buttons over the canvas that differ from the program's description of its screen (their
  number, names, kinds, check states, groups and places over the canvas), a canvas without
  the description's text, or a canvas that shows another screen than the description names;
- in Chromium, a canvas that does not fit the window (web_test.py's fit_problems);
- in Chromium, a live region that speaks of the maze's progress within its quiet time of its
  last words, speaks of it off the maze screen, or does not say a new screen at once;
- in Chromium, a JS heap or DOM that grows: measured on the menu at one size with nothing
  open, after a forced garbage collection, early in the run and at its end.
It fails, too, where the run has not reached every screen, and prints how often it reached
each.

A failure prints the seed, the action count and the last actions: the same arguments replay
the same actions (each action takes the same share of the random stream whatever the page
did, so a run that met other timing still goes on with the same draws).
"""
import collections
import os
import random
import sys
import tempfile
import time
import unittest

import web_test

ARGS = None
SEED = 20240611
# About a minute and a half on two shared cores; a long round is the same with more.
ACTIONS = 300

LAST_ACTIONS = 30  # how many of the last actions a failure prints
DRAWS = 10  # the random numbers every action takes, whatever it does
SETTLE_SHARE = 0.35  # the share of actions after which the page must settle
SETTLE_LIMIT = 20  # seconds for the page to settle or start; reached only when something is wrong
POLL = 0.05

# The canvas reading's names of the program's screens, by the description's screen number.
SCREENS = {1: 'intro', 2: 'menu', 3: 'parameters', 4: 'maze', 5: 'explanation', 6: 'about'}
MENU = 2
# How often a press on a control takes each: buttons lead to other screens, check boxes do
# not, and the menu's "Sluiten" ends the program. A button that has led to a screen the run
# has seen less often than others weighs up to SCARCE times as much (one not tried yet, too):
# the run comes to every screen, also those behind two others (the maze screen).
CONTROL_WEIGHTS = {'button': 3, 'checkbox': 1}
EXIT = 'Sluiten'
EXIT_WEIGHT = 8
SCARCE = 8
CLOSED = 'Tarvo is gesloten.'

# The live region (tarvo-access.js): the least time between its last words and words on the
# maze's progress, and how late the record of a change may come (the end of the task that
# made it). A new screen is said in the task that shows it; a stalled machine may delay that
# task's end, never by this much.
QUIET_MS = 3000
RECORD_DELAY_MS = 50
SAID_AT_ONCE_MS = 500

KINDS = (  # what an action does, and how often
    ('control', 30), ('mouse', 14), ('finger', 10), ('keys', 22), ('page', 8), ('resize', 5),
    ('leave-full-screen', 2), ('wait', 6), ('reload', 1.5),
)
KEYS = ('Tab', 'Tab', 'Shift+Tab', 'Enter', ' ', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
        'Home', 'End')
SMALLEST = (320, 480)
LARGEST = (1920, 1080)
RATIOS = (1, 1, 2, 3)
HELD = (0.05, 0.9)  # seconds a held press lasts: from, and how much longer at most
WAIT = 2.5  # seconds a wait lasts at most

# The page at the heap's measurements: the menu at this size with nothing open.
PROBE_VIEWPORT = (900, 900, 1)
PROBE_SHARE = 0.2  # the early measurement after this share of the actions
PROBE_EVERY = 1000  # and after every so many actions (a long run's figures on the way)
# How much more the last measurement may find than the early one: the JS heap after a forced
# collection (bytes, and a share of the early figure), and DOM nodes, elements, documents and
# event listeners. Measured: a heap of 1.3 to 5 MB, growing as more of the page's code has run
# once (the QR code's script, the lesson's table), some 250 nodes, 110 elements, one document,
# 36 listeners.
HEAP_ALLOWANCE = (4 * 1024 * 1024, 0.5)
DOM_ALLOWANCE = {'nodes': 50, 'elements': 4, 'documents': 0, 'listeners': 10}

# The page as the checks see it, in one call: the program's description of its screen (while
# it runs), the buttons over the canvas, the canvas, the message and the page's own buttons
# that a press reaches.
STATE = """
    var canvas = document.getElementById('tarvo'), layer = document.getElementById('access');
    if (!canvas || !layer) return {away: location.href};
    var message = document.getElementById('message');
    function box(e) {
        if (!e || e.hidden || e.getClientRects().length === 0) return null;
        var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];
    }
    var started = typeof Module === 'object' && Module !== null && typeof Module.tarvoClick === 'function';
    var ended = !message.hidden;
    // The page's own buttons that a press can reach (not under a dialog, say), by their id or
    // text: "Delen", "Volledig scherm", "Afbeelding opslaan", the dialog's, ...
    function reachable(element) {
        var place = box(element);
        var top = place && document.elementFromPoint(place[0] + place[2] / 2, place[1] + place[3] / 2);
        return top && element.contains(top) ? place : null;
    }
    var page = {};
    Array.prototype.forEach.call(document.querySelectorAll('button'), function (element) {
        if (!layer.contains(element) && reachable(element)) {
            page[element.id || element.textContent.trim()] = reachable(element);
        }
    });
    return {
        started: started,
        ended: ended ? [document.getElementById('message-title').textContent,
                        document.getElementById('message-reason').textContent] : null,
        program: started && !ended ? JSON.parse(UTF8ToString(_TarvoWebScreen())) : null,
        window: [canvas.width, canvas.height], canvas: box(canvas), layer: box(layer),
        picture: canvas.getAttribute('aria-label'),
        buttons: Array.prototype.map.call(layer.querySelectorAll('button'), function (b) {
            var parent = b.parentNode;
            return {name: b.getAttribute('aria-label'), role: b.getAttribute('role'),
                    checked: b.getAttribute('aria-checked'),
                    group: parent.getAttribute('role') === 'group' ? parent.getAttribute('aria-label') : null,
                    box: box(b)};
        }),
        restart: reachable(document.getElementById('restart')),
        covered: !ended && reachable(canvas) === null,  // (by the dialog of "Delen", say)
        viewport: [innerWidth, innerHeight],
        fullscreen: !!(document.fullscreenElement || document.webkitFullscreenElement),
        page: page
    };
"""

# Installed once the program runs in a document: records each description the program hands
# the page (Module.tarvoScreen) and each change of the live region, with the time and the
# description then, whether the page then says the program has ended, and whether the words
# are a press's own, which the page says at once (tarvoAccess.pressed: "Stap").
RECORDER = """
    if (window.tarvoFuzz) return window.tarvoFuzz.doc;
    var live = document.getElementById('access-live'), message = document.getElementById('message');
    var record = {doc: performance.timeOrigin + '/' + Math.random(), described: [], said: []};
    var last = JSON.parse(UTF8ToString(_TarvoWebScreen()));
    function note(d) { record.described.push([performance.now(), d.screen, d.name]); }
    note(last);
    var tell = Module.tarvoScreen;
    Module.tarvoScreen = function (description) {
        last = description;
        note(description);
        return tell.apply(this, arguments);
    };
    var access = window.tarvoAccess, pressed = null;
    if (access && access.pressed) {
        var press = access.pressed;
        access.pressed = function (text) {
            pressed = text;
            return press.apply(this, arguments);
        };
    }
    new MutationObserver(function () {
        var text = live.textContent;
        record.said.push([performance.now(), text, last.screen, last.name, !!last.maze, !message.hidden,
                          pressed !== null && text.replace(/\u00a0$/, '') === pressed]);
        pressed = null;
    }).observe(live, {childList: true, characterData: true, subtree: true});
    Object.defineProperty(window, 'tarvoFuzz', {value: record});
    return record.doc;
"""
DOCUMENT = 'return window.tarvoFuzz ? window.tarvoFuzz.doc : null;'
RECORDS = """
    var r = window.tarvoFuzz;
    return r ? {doc: r.doc, now: performance.now(), described: r.described.splice(0), said: r.said.splice(0)} : null;
"""
CLOSING = ('share-close', 'compare-close')  # the buttons that close the page's dialogs
TABLE_ROWS = "return document.querySelectorAll('#compare-rows tbody tr').length;"  # the lesson's table
LEAVE_FULL_SCREEN = """
    var leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
        var left = leave.call(document);
        if (left && left.catch) left.catch(function () {});
    }
"""


def pick(draw, weighted):
    """The entry of (thing, weight) pairs that a draw in [0, 1) falls on."""
    total = sum(weight for _, weight in weighted)
    at = draw * total
    for thing, weight in weighted:
        if at < weight:
            return thing
        at -= weight
    return weighted[-1][0]


def one_of(draw, things):
    return things[min(int(draw * len(things)), len(things) - 1)]


class Voice:
    """The live region of one document, as the recorder saw it: each new screen said at once
    with the screen's name, a press's own words at once, and words on the maze's progress only
    on the maze screen and never within the quiet time of the last words."""

    def __init__(self):
        self.screen = None
        self.last_words = None  # when the region last changed
        self.unsaid = None  # (when, name) of a new screen not said yet

    def take(self, described, said, now):
        """The recorder's new entries; the problems they show."""
        problems = []
        events = sorted([(entry[0], 0, entry) for entry in described] + [(entry[0], 1, entry) for entry in said])
        for when, kind, entry in events:
            if kind == 0:
                _, screen, name = entry
                if self.screen is not None and screen != self.screen:
                    problems += self.overdue(when)
                    self.unsaid = (when, name)
                self.screen = screen
                continue
            _, text, _, name, on_maze, ended, by_press = entry
            text = text.rstrip('\u00a0')  # (the same words again differ by a space that is not read)
            if ended:
                self.unsaid = None
            elif by_press:
                pass  # (a press's own words, said at once)
            elif self.unsaid and (text == name or text.startswith(name + '. ')):
                if when - self.unsaid[0] > SAID_AT_ONCE_MS:
                    problems.append('the screen %r was said %d ms after it came' % (name, when - self.unsaid[0]))
                self.unsaid = None
            elif not on_maze:
                problems.append('the live region said %r on the screen %r' % (text, name))
            elif self.last_words is not None and when - self.last_words < QUIET_MS - RECORD_DELAY_MS:
                problems.append('the live region said %r %d ms after its last words (quiet time: %d ms)'
                                % (text, when - self.last_words, QUIET_MS))
            self.last_words = when
        return problems + self.overdue(now)

    def overdue(self, now):
        if self.unsaid and now - self.unsaid[0] > SAID_AT_ONCE_MS:
            when, name = self.unsaid
            self.unsaid = None
            return ['the screen %r came and was not said within %d ms' % (name, SAID_AT_ONCE_MS)]
        return []


def differences(state):
    """How the buttons over the canvas differ from the program's description of its screen
    (an empty list where they agree)."""
    if state['ended']:
        return ['%d buttons stay over the canvas after the end' % len(state['buttons'])] if state['buttons'] else []
    if not state['started'] or state['program'] is None:
        return ['the program has not started']
    program = state['program']
    controls = program['controls']
    problems = []
    if state['picture'] != program['picture']:
        problems.append('the canvas is named %r, the description says %r' % (state['picture'], program['picture']))
    if state['canvas'] is None:
        return problems + ['the canvas is not shown']
    if state['layer'] is None or any(abs(a - b) >= 0.5 for a, b in zip(state['layer'], state['canvas'])):
        problems.append('the buttons\' layer lies at %s, the canvas at %s' % (state['layer'], state['canvas']))
    if len(state['buttons']) != len(controls):
        problems.append('%d buttons over the canvas for %d controls (%s)'
                        % (len(state['buttons']), len(controls), ', '.join(c['name'] for c in controls)))
    left, top, width, height = state['canvas']
    across, down = width / state['window'][0], height / state['window'][1]
    for control, button in zip(controls, state['buttons']):
        box = control.get('kind') == 'checkbox'
        expected = {'name': control['name'], 'role': 'checkbox' if box else None,
                    'checked': ('true' if control.get('checked') else 'false') if box else None,
                    'group': control.get('group') if box else None}
        found = {key: button[key] for key in expected}
        if found != expected:
            problems.append('a button is %s, its control %s' % (found, expected))
        place = [left + control['x'] * across, top + control['y'] * down, control['w'] * across, control['h'] * down]
        if button['box'] is None or any(abs(a - b) >= 0.5 for a, b in zip(button['box'], place)):
            problems.append('%s lies at %s, its control at %s' % (control['name'], button['box'], place))
    return problems


class Failure(AssertionError):
    pass


class Fuzz:
    """One run of random use of the page with `hands` (ChromiumHands or EngineHands), from the
    site's address `url`. `replay` is the command line that runs the same again, as a format
    with the seed and the action count. Chromium's hands also check the fit, the live region
    and the heap."""

    def __init__(self, test, hands, url, seed, actions, replay):
        self.test = test
        self.hands = hands
        self.url = url
        self.seed = seed
        self.actions = actions
        self.replay = replay
        self.rng = random.Random(seed)
        self.log = collections.deque(maxlen=LAST_ACTIONS)
        self.number = 0
        self.arrivals = collections.Counter()  # screen number: how often the run came to it
        self.kinds = collections.Counter()
        self.closings = 0
        self.loads = 0
        self.doc = None
        self.voice = None
        self.last_screen = None  # of the current document, as last described
        self.state = None
        self.pressed = None  # (screen, control) of the last action's press on a control
        self.leads = {}  # (screen, control): the screen a press on it has led to
        self.measured = []  # (action number, figures)
        self.probe_at = ({max(1, int(actions * PROBE_SHARE)), actions} | set(range(PROBE_EVERY, actions, PROBE_EVERY))
                         if hands.measures_heap else set())

    # -- the run -------------------------------------------------------------------------------

    def run(self):
        started = time.monotonic()
        try:
            self.load(self.hands.open, self.url)
            for self.number in range(1, self.actions + 1):
                draws = [self.rng.random() for _ in range(DRAWS)]
                self.act(draws)
                if draws[-1] < SETTLE_SHARE or self.number == self.actions:
                    self.settle()
                if self.number in self.probe_at:
                    self.probe()
            self.check_heap()
            missing = sorted(set(SCREENS) - set(self.arrivals))
            if missing:
                self.fail('the run never reached the %s screen' % ', '.join(SCREENS[n] for n in missing))
        except Failure as problem:
            raise Failure(self.report(problem)) from None
        except Exception as problem:  # (the browser's own error, say; with the replay)
            raise Failure(self.report(problem)) from problem
        reached = ', '.join('%s %d' % (SCREENS[n], self.arrivals[n]) for n in sorted(SCREENS))
        kinds = ', '.join('%s %d' % item for item in sorted(self.kinds.items()))
        print('\n%s: seed %d, %d actions in %.0f s; screens reached: %s; closed by "Sluiten" %d times, %d loads; '
              'actions: %s%s' % (self.hands.name, self.seed, self.actions, time.monotonic() - started, reached,
                                 self.closings, self.loads, kinds, self.heap_lines()), file=sys.stderr)

    def report(self, problem):
        return ('%s\n%s: seed %d, %d actions, at action %d. Replay: %s\nThe last actions:\n  %s'
                % (problem, self.hands.name, self.seed, self.actions, self.number,
                   self.replay % (self.seed, self.actions), '\n  '.join(self.log)))

    def fail(self, text):
        raise Failure(text)

    def page_state(self):
        state = self.hands.script(STATE)
        if 'away' in state:
            self.fail('the browser left the page for %s' % state['away'])
        return state

    def note(self, text):
        self.log.append('%d: %s' % (self.number, text))

    # -- loading -------------------------------------------------------------------------------

    def load(self, how, *args):
        """Opens, reloads or restarts the page (how(*args)) and waits until the program runs
        in the new document; then records it."""
        if self.doc is not None:
            self.take_records()
            self.check_console()
        how(*args)
        deadline = time.monotonic() + SETTLE_LIMIT
        while True:
            if self.hands.script(DOCUMENT) is None:  # (the document before, recorded, may still show)
                state = self.page_state()
                if state['ended']:
                    self.fail('the page says %r after a load' % (state['ended'],))
                if state['program'] is not None:
                    doc = self.hands.script(RECORDER)
                    break
            if time.monotonic() > deadline:
                self.fail('the program did not start within %d s of a load' % SETTLE_LIMIT)
            time.sleep(POLL)
        self.loads += 1
        self.doc = doc
        self.voice = Voice()
        self.last_screen = None
        self.take_records()

    # -- the actions ---------------------------------------------------------------------------

    def act(self, draws):
        state = self.state = self.page_state()
        self.learn(state)
        self.pressed = None
        if state['ended']:
            self.check_ending(state)
            self.kinds['restart'] += 1
            self.restart(draws)
            return
        kind = pick(draws[0], KINDS)
        if kind == 'control' and state['covered']:
            kind = 'page'  # (what covers the canvas is what a press on a control meets: its buttons)
        self.kinds[kind] += 1
        getattr(self, 'do_' + kind.replace('-', '_'))(draws)

    def learn(self, state, settled=False):
        """Notes where the last action's press on a control led: to another screen, once the
        page shows one, or to the same (a topic of the explanation, say) if the page settled
        on it. (A later press that leads elsewhere corrects it.)"""
        if self.pressed and state['program'] and (settled or state['program']['screen'] != self.pressed[0]):
            self.leads[self.pressed] = state['program']['screen']
            self.pressed = None

    def to_page(self, x, y):
        """Window pixel (x, y) as a point of the viewport."""
        left, top, width, height = self.state['canvas']
        columns, rows = self.state['window']
        return left + (x + 0.5) * width / columns, top + (y + 0.5) * height / rows

    def somewhere(self, area, u, v):
        """A point of the viewport: in the canvas (area 'canvas') or anywhere."""
        if area == 'canvas' and self.state['canvas']:
            left, top, width, height = self.state['canvas']
            return left + u * width, top + v * height
        width, height = self.state['viewport']
        return u * (width - 1), v * (height - 1)

    def press(self, finger, point, style, held, end):
        """A press at a point: quick, held for `held` seconds, or dragged to `end` before its
        release; by the mouse or a finger. Its words for the log."""
        down = ('down', [point]) if finger else ('move',) + point
        steps = [down] if finger else [down, ('down',)]
        if style == 'held':
            steps.append(('pause', held))
        elif style == 'dragged':
            steps += [('pause', held / 4), ('move', [end]) if finger else ('move',) + end]
        steps.append(('up',))
        (self.hands.touch if finger else self.hands.mouse)(steps)
        words = '%s %s at (%.0f, %.0f)' % ('finger' if finger else 'mouse', style, point[0], point[1])
        if style == 'held':
            words += ' for %.2f s' % held
        elif style == 'dragged':
            words += ' to (%.0f, %.0f)' % end
        return words

    @staticmethod
    def style(draw):
        return 'quick' if draw < 0.65 else 'held' if draw < 0.9 else 'dragged'

    @staticmethod
    def held_for(draw):
        return HELD[0] + draw * HELD[1]

    def do_control(self, draws):
        controls = self.state['program']['controls']
        if not controls:
            self.do_mouse(draws)
            return
        screen = self.state['program']['screen']
        control = pick(draws[1], [(c, self.weight(screen, c)) for c in controls])
        x = control['x'] + draws[3] * (control['w'] - 1)
        y = control['y'] + draws[4] * (control['h'] - 1)
        finger = draws[2] >= 0.6
        end = self.somewhere('canvas', draws[7], draws[8])
        style = self.style(draws[5])
        words = self.press(finger, self.to_page(x, y), style, self.held_for(draws[6]), end)
        if style != 'dragged':
            self.pressed = (screen, control['name'])
        self.note('%s on the control %r of the %s screen' % (words, control['name'], SCREENS.get(screen)))

    def weight(self, screen, control):
        if control['name'] == EXIT:
            return EXIT_WEIGHT
        if control['kind'] != 'button':
            return CONTROL_WEIGHTS[control['kind']]
        lead = self.leads.get((screen, control['name']))
        scarcity = 1 if lead is None else self.scarcity()[lead]
        return CONTROL_WEIGHTS['button'] * (1 + (SCARCE - 1) * scarcity)

    def scarcity(self):
        """How much the run wants each screen, from 1 (the least seen) down: a screen seen less
        often wants more, and one that leads to a screen that wants more wants half as much
        (so the parameter screen wants the maze screen behind it)."""
        least = min(self.arrivals[n] for n in SCREENS)
        wanted = {n: (least + 1) / (self.arrivals[n] + 1) for n in SCREENS}
        for _ in range(2):  # (one and two screens further)
            for (screen, _), lead in self.leads.items():
                wanted[screen] = max(wanted[screen], wanted[lead] / 2)
        return wanted

    def do_mouse(self, draws, finger=False):
        area = 'canvas' if draws[1] < 0.75 else 'page'
        point = self.somewhere(area, draws[2], draws[3])
        end = self.somewhere(area, draws[7], draws[8])
        style, held = self.style(draws[5]), self.held_for(draws[6])
        if finger and draws[4] >= 0.85 and self.hands.two_fingers:  # (the second is no primary pointer)
            second = self.somewhere(area, 1 - draws[2], 1 - draws[3])
            self.hands.touch([('down', [point, second]), ('pause', held if style != 'quick' else 0),
                              ('move', [end, second]), ('up',)])
            self.note('two fingers at (%.0f, %.0f) and (%.0f, %.0f) on the %s' % (point + second + (area,)))
            return
        self.note(self.press(finger, point, style, held, end) + ' on the ' + area)

    def do_finger(self, draws):
        self.do_mouse(draws, finger=True)

    def do_keys(self, draws):
        keys = [one_of(draw, KEYS) for draw in draws[2:2 + 1 + int(draws[1] * 3)]]
        self.hands.keys(*keys)
        self.note('keys %s' % ', '.join(repr(key) for key in keys))

    def do_page(self, draws):
        shown = sorted(self.state['page'])
        if not shown:
            self.do_mouse(draws)
            return
        name = one_of(draws[1], shown)
        left, top, width, height = self.state['page'][name]
        point = (left + (0.2 + 0.6 * draws[3]) * width, top + (0.2 + 0.6 * draws[4]) * height)
        words = self.press(draws[2] >= 0.7, point, 'quick', 0, point)
        self.note('%s on the page\'s #%s' % (words, name))

    def do_resize(self, draws):
        width = SMALLEST[0] + int(draws[1] * (LARGEST[0] - SMALLEST[0]))
        height = SMALLEST[1] + int(draws[2] * (LARGEST[1] - SMALLEST[1]))
        ratio = one_of(draws[3], RATIOS)
        self.hands.resize(width, height, ratio, draws[4] < 0.5)
        self.note('window %d by %d, ratio %d%s' % (width, height, ratio, self.hands.resize_note(draws[4] < 0.5)))

    def do_leave_full_screen(self, draws):
        self.hands.script(LEAVE_FULL_SCREEN)
        self.note('leave full screen' if self.state['fullscreen'] else 'leave full screen (not in it)')

    def do_wait(self, draws):
        time.sleep(draws[1] * WAIT)
        self.note('wait %.2f s' % (draws[1] * WAIT))

    def do_reload(self, draws):
        self.note('reload')
        self.load(self.hands.reload)

    def restart(self, draws):
        """"Opnieuw starten", by the mouse or a finger."""
        if self.state['restart'] is None:
            self.fail('the page offers no "Opnieuw starten" to press')
        left, top, width, height = self.state['restart']
        point = (left + width / 2, top + height / 2)
        self.note('"Opnieuw starten": ' + self.press(draws[2] >= 0.5, point, 'quick', 0, point))
        self.load(lambda: None)

    # -- the checks ----------------------------------------------------------------------------

    def check_ending(self, state):
        """The program may end by "Sluiten" alone: the page then says so, with nothing more,
        and the screen last described was the menu."""
        self.take_records()
        if state['ended'] != [CLOSED, '']:
            self.fail('the program ended, and the page says %r' % (state['ended'],))
        if self.last_screen != MENU:
            self.fail('the program ended with "%s" on the %s screen' % (CLOSED, SCREENS.get(self.last_screen)))
        self.closings += 1

    def settle(self):
        """Waits until the buttons over the canvas agree with the program's description; then
        the canvas shows the screen the description names, it fits the window, and the
        console and the live region have nothing against the page."""
        deadline = time.monotonic() + SETTLE_LIMIT
        while True:
            state = self.page_state()
            problems = differences(state)
            if not problems:
                self.learn(state, settled=True)
                break
            if time.monotonic() > deadline:
                self.fail('the page did not settle within %d s: %s' % (SETTLE_LIMIT, '; '.join(problems)))
            time.sleep(POLL)
        if not state['ended']:
            self.hands.page.wait_until(self.shows_the_described_screen,
                                       'the canvas to show the screen the program describes')
            if self.hands.fit and not state['fullscreen']:
                self.hands.fits(self.fail)
        self.take_records()
        self.check_console()

    def shows_the_described_screen(self, reading):
        state = self.page_state()
        return state['ended'] is not None or (state['program'] is not None and
                                              reading['screen'] == SCREENS.get(state['program']['screen']))

    def check_console(self):
        errors = self.hands.errors()
        if errors:
            self.fail('the console got:\n  ' + '\n  '.join(errors))

    def take_records(self):
        records = self.hands.script(RECORDS)
        if records is None or records['doc'] != self.doc:
            return  # (a document of its own, recorded from its start)
        for when, screen, name in records['described']:
            if screen not in SCREENS:
                self.fail('the program described a screen numbered %r (%r)' % (screen, name))
            if screen != self.last_screen:
                self.arrivals[screen] += 1
            self.last_screen = screen
        if self.hands.voice:
            problems = self.voice.take(records['described'], records['said'], records['now'])
            if problems:
                self.fail('; '.join(problems))

    # -- the heap ------------------------------------------------------------------------------

    def probe(self):
        """Measures the page on the menu at one size with nothing open and the lesson's table
        emptied ("Wissen": its rows are what the page is meant to keep)."""
        self.settle()
        if self.page_state()['ended']:
            self.act([0.0] * DRAWS)  # (restarts, and checks the ending)
        self.hands.script(LEAVE_FULL_SCREEN)
        for name in CLOSING:
            self.press_page_button(name)
        if self.hands.script(TABLE_ROWS):
            for name in ('compare', 'compare-clear', 'compare-close'):
                if not self.press_page_button(name):
                    self.fail('the measurement could not press #%s to empty the table' % name)
            self.wait_for(lambda: not self.hands.script(TABLE_ROWS), 'the table emptied')
        self.hands.resize(*PROBE_VIEWPORT, False)
        self.settle()
        for _ in range(len(SCREENS)):
            self.state = self.page_state()
            screen = self.state['program']['screen']
            if screen == MENU:
                break
            controls = self.state['program']['controls']
            to = ([c for c in controls if c.get('back')] or controls)[0]  # "Terug", or the intro's one
            self.hands.mouse([('move',) + self.to_page(to['x'] + to['w'] // 2, to['y'] + to['h'] // 2), ('down',),
                              ('up',)])
            self.wait_for(lambda: self.page_state()['program']['screen'] != screen,
                          'the screen after %r' % to['name'])
        self.settle()
        if self.page_state()['program']['screen'] != MENU:
            self.fail('the measurement did not reach the menu')
        figures = self.hands.heap()
        self.measured.append((self.number, figures))
        self.note('measured on the menu: %s' % figures)

    def press_page_button(self, name):
        """A mouse click on the page's button #name, if a press can reach it; whether it could."""
        place = self.page_state()['page'].get(name)
        if place:
            point = (place[0] + place[2] / 2, place[1] + place[3] / 2)
            self.hands.mouse([('move',) + point, ('down',), ('up',)])
        return place is not None

    def wait_for(self, condition, what):
        deadline = time.monotonic() + SETTLE_LIMIT
        while not condition():
            if time.monotonic() > deadline:
                self.fail('waited in vain for %s' % what)
            time.sleep(POLL)

    def check_heap(self):
        if len(self.measured) < 2:
            return
        (early_at, early), (late_at, late) = self.measured[0], self.measured[-1]
        grown = []
        if late['heap'] > early['heap'] * (1 + HEAP_ALLOWANCE[1]) + HEAP_ALLOWANCE[0]:
            grown.append('the JS heap from %d to %d bytes' % (early['heap'], late['heap']))
        for name, allowed in DOM_ALLOWANCE.items():
            if late[name] > early[name] + allowed:
                grown.append('%s from %d to %d' % (name, early[name], late[name]))
        if grown:
            self.fail('the page grows between action %d and action %d, on the menu: %s%s'
                      % (early_at, late_at, '; '.join(grown), self.heap_lines()))

    def heap_lines(self):
        return ''.join('\n  on the menu after action %d: %s' % (number, ', '.join(
            '%s %s' % item for item in sorted(figures.items()))) for number, figures in self.measured)


# -- the hands of each engine ---------------------------------------------------------------------


class ChromiumHands:
    """Chromium as web_test.py drives it, through its DevTools protocol: real mouse, touch and
    key input; the window's size emulated; the console from chromium-driver's log; the heap
    and the DOM's counts after a forced garbage collection."""

    name = 'Chromium'
    fit = voice = measures_heap = True
    # No two fingers at once: after a touch of two fingers through the DevTools protocol,
    # headless Chromium takes a later finger's sideways drag as the swipe back in the tab's
    # history, even on a page of one canvas with touch-action: none (checked by hand).
    two_fingers = False

    def __init__(self, page):
        self.page = page  # access_test.AccessPage (web_test.Page with keys)
        self.page.stop_at_message = False
        self.at = (0, 0)

    def open(self, url):
        self.page.driver.get(url)

    def reload(self):
        self.page.driver.refresh()

    def script(self, body, *args):
        return self.page.script(body, *args)

    def mouse(self, steps):
        for step in steps:
            if step[0] == 'move':
                self.at = step[1:]
                self.page.mouse_at('mouseMoved', *self.at)
            elif step[0] == 'pause':
                time.sleep(step[1])
            else:
                self.page.mouse_at('mousePressed' if step[0] == 'down' else 'mouseReleased', *self.at)

    def touch(self, steps):
        kinds = {'down': 'touchStart', 'move': 'touchMove'}
        for step in steps:
            if step[0] in kinds:
                self.page.cdp('Input.dispatchTouchEvent', type=kinds[step[0]], touchPoints=[
                    {'x': x, 'y': y, 'id': number} for number, (x, y) in enumerate(step[1])])
            elif step[0] == 'up':
                self.page.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
            else:
                time.sleep(step[1])

    def keys(self, *names):
        for name in names:
            self.page.press(name)

    def resize(self, width, height, ratio, mobile):
        self.page.viewport(width, height, ratio, mobile)

    @staticmethod
    def resize_note(mobile):
        return ' as a phone\'s' if mobile else ''

    def errors(self):
        return ['%s %s' % (entry['level'], entry['message']) for entry in self.page.console()]

    def fits(self, fail):
        """Waits until the canvas fits the window (or the program has ended meanwhile)."""
        deadline = time.monotonic() + SETTLE_LIMIT
        while web_test.fit_problems(self.page) and self.page.message() is None:
            if time.monotonic() > deadline:
                fail('the canvas does not fit the window: %s' % '; '.join(web_test.fit_problems(self.page)))
            time.sleep(POLL)

    def heap(self):
        for _ in range(2):
            self.page.cdp('HeapProfiler.collectGarbage')
        counters = self.page.cdp('Memory.getDOMCounters')
        return {'heap': int(self.page.cdp('Runtime.getHeapUsage')['usedSize']), 'nodes': counters['nodes'],
                'documents': counters['documents'], 'listeners': counters['jsEventListeners'],
                'elements': self.page.script("return document.getElementsByTagName('*').length;")}


class EngineHands:
    """Firefox or WebKit as engines_test.py drives them (engines.py), its Page reading the
    canvas. Their round checks the console, the ending, the buttons against the description
    and the screen the canvas shows; not the fit, the live region or the heap."""

    fit = voice = measures_heap = False
    two_fingers = True

    def __init__(self, page):
        self.page = page  # engines_test.Page
        self.page.stop_at_message = False
        self.browser = page.browser
        self.name = self.browser.name

    def open(self, url):
        self.browser.open(url)

    def reload(self):
        self.browser.reload()

    def script(self, body, *args):
        return self.page.script(body, *args)

    def mouse(self, steps):
        self.browser.pointer(steps)

    def touch(self, steps):
        self.browser.touch(steps)

    def keys(self, *names):
        self.browser.keys(*names)

    def resize(self, width, height, ratio, mobile):
        self.browser.resize(width, height, ratio)

    @staticmethod
    def resize_note(mobile):
        return ''

    def errors(self):
        return self.browser.drain_console()


# -- in Chromium -------------------------------------------------------------------------------


def setUpModule():
    web_test.open_chromium_side(ARGS)


def tearDownModule():
    web_test.close_chromium_side()


class RandomUse(unittest.TestCase):
    def test_random_use(self):
        import access_test  # (its page presses keys through the DevTools protocol)
        page = access_test.AccessPage(self)
        page.cdp('Emulation.clearDeviceMetricsOverride')
        downloads = tempfile.mkdtemp(prefix='tarvo-fuzz-downloads-')
        page.cdp('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
        try:
            replay = ('fuzz_test.py --site %s --reference %s --seed %%d --actions %%d'
                      % (ARGS.site, ARGS.reference))
            Fuzz(self, ChromiumHands(page), web_test.SITES.url(), ARGS.seed, ARGS.actions, replay).run()
        finally:
            page.cdp('Browser.setDownloadBehavior', behavior='default')
            web_test.shutil.rmtree(downloads, ignore_errors=True)


def main():
    global ARGS
    parser = web_test.chromium_arguments(__doc__, 'tarvo-fuzz-shots')
    parser.add_argument('--seed', type=int, default=SEED, help='the random stream\'s seed (default: %d)' % SEED)
    parser.add_argument('--actions', type=int, default=ACTIONS, help='how many actions (default: %d)' % ACTIONS)
    ARGS, rest = parser.parse_known_args()
    if not os.path.isfile(os.path.join(ARGS.site, 'index.html')):
        sys.exit('no index.html in %s: build the site with scripts/build-web.sh' % ARGS.site)
    if not os.access(ARGS.chromedriver, os.X_OK):
        sys.exit('no %s: install chromium and chromium-driver (scripts/setup.sh --tests)' % ARGS.chromedriver)
    unittest.main(module=__name__, argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
