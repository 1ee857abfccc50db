#!/usr/bin/python3
"""Tarvo's page for the keyboard and for screen readers (src/app/web/page/tarvo-access.js), in
headless Chromium, driven as web_test.py drives it (its helpers, imported): keys go in as
real key events and the pointer as real mouse events, both through Chromium's DevTools
protocol, and the canvas is read with tarvo_web_reference.

    access_test.py --site DIR --reference PROGRAM [--facts-tool TARVO_FACTS] --npm-folder DIR
                   [--chromium PATH] [--chromedriver PATH] [--shots DIR] [unittest arguments]

It checks: the journey of journey.py by keys alone, every screen on the way equal pixel for
pixel to the same screen reached by the mouse in a second load (?seed=42), the focus on a new
screen's first control; on every screen axe-core's rules of WCAG 2.0, 2.1 and 2.2 (A and AA)
and its best practices, and the accessibility tree (every control's role, name and state,
the groups, the canvas's text, the live region's last words with the program's route); the
keys in detail (a held Enter clicks once, arrows go round a group, Escape waits for an open
dialog, a screen reader's click acts, a mouse user's focus stays where it is); the live
region's calm (3 s at least between two words on the maze's progress, the last one kept);
the focus ring (2 CSS pixels at least, 3:1 against black and white, around the control and
never in the canvas's pixels); the buttons over the canvas at several sizes and in full
screen, with the pointer passing through them; a finger's press (real touch input) beside a
control too small for it, within a target of 24 CSS pixels about its centre, acts on it, and a
mouse's press there or a finger's beyond that target does not. It prints the smallest controls
and the smallest targets in CSS pixels at 320x480 and 390x844 against WCAG 2.2's target size of
24 by 24.

axe-core comes from npm, at the version tests/web/package-lock.json pins: `npm ci` installs
it into --npm-folder (a folder of the build's) unless the folder holds that lock's install.
The npm is the machine's, or Debian's unpacked into that folder (tests/web/debian_npm.py).
A failing check leaves the pictures it looked at in the --shots folder.
"""
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import debian_npm  # noqa: E402
import journey  # noqa: E402
import web_test  # noqa: E402
from web_test import POLL, WAIT_LIMIT, Page  # noqa: E402

from PIL import Image, ImageChops  # noqa: E402

ARGS = None
AXE_SOURCE = None
AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']
# The explanation screen's live example, which never holds still (the Linux shots' own area).
EXAMPLE_AREAS = ()
SEED = 42
# The program's screen numbers by the names the canvas reading gives the screens.
SCREEN_IDS = {'intro': 1, 'menu': 2, 'parameters': 3, 'maze': 4, 'explanation': 5, 'about': 6}
QUIET_MS = 3000  # the least time between two announcements of the maze's progress
RECORD_DELAY_MS = 50  # how much later than a change of the live region its record may come
SOLVED = re.compile(r'Opgelost: de kortste route telt (\d+) cellen')
# Every description the tests have seen, by screen number: the controls whose sizes the
# report gives.
SEEN = {}
TARGET = 24  # CSS pixels: WCAG 2.2's target size (minimum)
# Phones' viewports: CSS pixels, device pixel ratio, mobile.
PHONES = ((320, 480, 2, True), (390, 844, 3, True))


# -- axe-core from npm ------------------------------------------------------------------------


def install_axe(folder):
    """axe-core as tests/web/package-lock.json pins it, installed into `folder` with npm ci
    (unless it holds that lock's install already); axe.min.js's text."""
    lock = os.path.join(HERE, 'package-lock.json')
    with open(lock, encoding='utf-8') as pinned:
        wanted = json.load(pinned)['packages']['node_modules/axe-core']['version']
    script = os.path.join(folder, 'node_modules', 'axe-core', 'axe.min.js')
    installed = os.path.join(folder, 'node_modules', 'axe-core', 'package.json')
    same_lock = os.path.isfile(os.path.join(folder, 'package-lock.json')) and \
        open(os.path.join(folder, 'package-lock.json'), 'rb').read() == open(lock, 'rb').read()
    if not (same_lock and os.path.isfile(installed) and json.load(open(installed))['version'] == wanted):
        os.makedirs(folder, exist_ok=True)
        for name in ('package.json', 'package-lock.json'):
            shutil.copyfile(os.path.join(HERE, name), os.path.join(folder, name))
        npm, environment = debian_npm.command(os.path.join(folder, 'debian-npm'))
        subprocess.run(npm + ['ci', '--ignore-scripts', '--no-audit', '--no-fund'], cwd=folder, env=environment,
                       check=True, stdout=subprocess.DEVNULL)
    with open(script, encoding='utf-8') as source:
        return source.read()


# -- the page by keys -------------------------------------------------------------------------

# Key names (KeyboardEvent.key) as Chromium's input takes them: code, key code, text typed.
KEYS = {
    'Tab': ('Tab', 9, None), 'Enter': ('Enter', 13, '\r'), ' ': ('Space', 32, ' '), 'Escape': ('Escape', 27, None),
    'ArrowLeft': ('ArrowLeft', 37, None), 'ArrowUp': ('ArrowUp', 38, None), 'ArrowRight': ('ArrowRight', 39, None),
    'ArrowDown': ('ArrowDown', 40, None), 'Home': ('Home', 36, None), 'End': ('End', 35, None),
}
SHIFT = 8  # the protocol's modifier bit


class AccessPage(Page):
    """The page as a keyboard and screen-reader user meets it."""

    def key_down(self, key, repeat=False):
        name, shift = (key[len('Shift+'):], True) if key.startswith('Shift+') else (key, False)
        code, number, text = KEYS[name]
        event = dict(type='keyDown' if text else 'rawKeyDown', key=name, code=code, windowsVirtualKeyCode=number,
                     nativeVirtualKeyCode=number, modifiers=SHIFT if shift else 0, autoRepeat=repeat)
        if text:
            event.update(text=text, unmodifiedText=text)
        self.cdp('Input.dispatchKeyEvent', **event)

    def key_up(self, key):
        name, shift = (key[len('Shift+'):], True) if key.startswith('Shift+') else (key, False)
        code, number, _ = KEYS[name]
        self.cdp('Input.dispatchKeyEvent', type='keyUp', key=name, code=code, windowsVirtualKeyCode=number,
                 nativeVirtualKeyCode=number, modifiers=SHIFT if shift else 0)

    def press(self, key):
        self.key_down(key)
        self.key_up(key)

    def focused(self):
        return self.script(journey.FOCUSED)

    def tab_to(self, name, group=''):
        journey.perform(journey.step([journey.tab_to(name, group)], None), self.press, self.focused)

    def program_screen(self):
        """The program's own description of its screen now (TarvoWebScreen)."""
        return json.loads(self.script('return UTF8ToString(_TarvoWebScreen());'))

    def shown(self):
        """The description the page's buttons show (the last that tarvo-access.js was given)."""
        return self.script('return window.tarvoAccess.shown();')

    def wait_for_description(self, screen):
        """The program's description once the page's buttons show that screen."""
        self.poll('var d = window.tarvoAccess.shown(); return d !== null && d.screen === arguments[0];',
                  'the description of screen %d' % screen, screen)
        description = self.shown()
        SEEN[description['screen']] = description
        return description

    def count_clicks(self):
        """Counts the keyboard's clicks from now on (window.clicks)."""
        self.script('window.clicks = 0; var click = Module.tarvoClick;'
                    'Module.tarvoClick = function (x, y) { window.clicks++; click(x, y); };')

    def clicks(self):
        return self.script('return window.clicks;')

    def save_canvas(self, name):
        data = self.script("return document.getElementById('tarvo').toDataURL('image/png');")
        path = os.path.join(ARGS.shots, name + '.png')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data.split(',', 1)[1]))
        return path

    def still_canvas(self, name, ignored=()):
        """The canvas once two pictures of it in a row are equal (outside `ignored`)."""
        deadline = time.monotonic() + WAIT_LIMIT
        before = self.save_canvas(name + '-before')
        while True:
            now = self.save_canvas(name)
            words = ['compare', before, 0, 0, now, 0, 0, 1]
            for area in ignored:
                words += area
            if web_test.READER.ask(*words)['differing'] == 0:
                return now
            if time.monotonic() > deadline:
                self.test.fail('the canvas does not hold still (%s)' % now)
            shutil.copyfile(now, before)
            time.sleep(POLL)

    def screenshot(self):
        data = self.cdp('Page.captureScreenshot', format='png')['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def open_seeded(self):
        self.open(web_test.SITES.url() + '?seed=%d' % SEED)
        self.wait_for_screen('intro')
        self.wait_for_description(SCREEN_IDS['intro'])

    def keys_to_menu(self):
        self.open_seeded()
        self.tab_to('Start Tarvo')
        self.press('Enter')
        self.wait_for_screen('menu')
        return self.wait_for_description(SCREEN_IDS['menu'])

    def keys_to_parameters(self):
        self.keys_to_menu()
        self.tab_to('Genereer doolhof')
        self.press('Enter')
        self.wait_for_screen('parameters')
        return self.wait_for_description(SCREEN_IDS['parameters'])

    # -- what assistive technology reads --------------------------------------------------------

    def accessibility_tree(self):
        """The page's accessibility tree (Chromium's, as screen readers get it): its nodes that
        are not ignored, each as {role, name, checked, live, parent (the node), texts}."""
        nodes = self.cdp('Accessibility.getFullAXTree')['nodes']
        by_id = {node['nodeId']: node for node in nodes}

        def value(node, member):
            return node.get(member, {}).get('value')

        def properties(node):
            return {p['name']: p['value'].get('value') for p in node.get('properties', [])}

        def shown_parent(node):
            parent = by_id.get(node.get('parentId'))
            while parent is not None and parent.get('ignored'):
                parent = by_id.get(parent.get('parentId'))
            return parent

        def texts(node):
            found = []
            for child in node.get('childIds', []):
                child = by_id.get(child)
                if child is None:
                    continue
                if value(child, 'role') in ('StaticText', 'text') and not child.get('ignored'):
                    found.append(value(child, 'name') or '')
                found += texts(child)
            return found

        # In the document's order: the nodes as a walk from the root finds them.
        ordered = []
        stack = [node for node in nodes if node.get('parentId') not in by_id][::-1]
        while stack:
            node = stack.pop()
            ordered.append(node)
            stack += [by_id[child] for child in reversed(node.get('childIds', [])) if child in by_id]
        tree = []
        for node in ordered:
            if node.get('ignored'):
                continue
            parent = shown_parent(node)
            props = properties(node)
            tree.append({'role': value(node, 'role'), 'name': value(node, 'name') or '',
                         'checked': props.get('checked'), 'live': props.get('live'),
                         'group': value(parent, 'name') if parent and value(parent, 'role') == 'group' else '',
                         'texts': texts(node)})
        return tree

    def axe_violations(self):
        if not self.script('return !!window.axe;'):
            self.script(AXE_SOURCE)
        answer = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
              .then(function (result) {
                done(result.violations.map(function (v) {
                  return v.id + ' (' + v.help + '): ' + v.nodes.map(function (n) {
                    return n.target.join(' ') + ' - ' + n.failureSummary; }).join('; ');
                }));
              }, function (error) { done(['axe failed: ' + error]); });
            """, AXE_TAGS)
        return answer


def control_entry(control):
    return {'role': 'checkbox' if control['kind'] == 'checkbox' else 'button', 'name': control['name'],
            'checked': ('true' if control['checked'] else 'false') if control['kind'] == 'checkbox' else None,
            'group': control.get('group', '')}


class AccessCase(unittest.TestCase):
    def setUp(self):
        self.page = AccessPage(self)
        self.page.cdp('Emulation.clearDeviceMetricsOverride')

    def check_tree(self, description):
        """Every control of the screen in the accessibility tree, in the description's order,
        then the page's own buttons; the canvas named by the description's picture."""
        tree = self.page.accessibility_tree()
        controls = [{key: node[key] for key in ('role', 'name', 'checked', 'group')}
                    for node in tree if node['role'] in ('button', 'checkbox')]
        own = self.page.script("return Array.prototype.filter.call(document.querySelectorAll('#controls button'),"
                               " function (b) { return b.getClientRects().length > 0; })"
                               ".map(function (b) { return b.textContent.trim(); });")
        expected = [control_entry(c) for c in description['controls']] + \
            [{'role': 'button', 'name': name, 'checked': None, 'group': ''} for name in own]
        self.assertEqual(controls, expected, 'the accessibility tree of screen %s' % description['name'])
        groups = [node['name'] for node in tree if node['role'] == 'group']
        # (then the page's own: the maze's numbers, a <details>, shown on the maze screen)
        own_groups = self.page.script("return Array.prototype.filter.call(document.querySelectorAll('#controls details'),"
                                      " function (d) { return d.getClientRects().length > 0; })"
                                      ".map(function (d) { return d.getAttribute('aria-label') || ''; });")
        self.assertEqual(groups, unique_runs(c.get('group', '') for c in description['controls']) + own_groups)
        pictures = [node['name'] for node in tree
                    if node['role'] in ('img', 'image') and node['name'] == description['picture']]
        self.assertEqual(len(pictures), 1, 'no picture named %r in the accessibility tree' % description['picture'])
        return tree

    def live_region(self, tree=None):
        """The live region in the accessibility tree: (its politeness, its text)."""
        regions = [node for node in tree or self.page.accessibility_tree() if node['role'] == 'status']
        self.assertEqual(len([r for r in regions if r['live'] == 'polite']), len(regions))
        texts = [' '.join(r['texts']).replace('\u00a0', '').strip() for r in regions]
        return texts

    def check_axe(self, where):
        self.assertEqual(self.page.axe_violations(), [], 'axe-core on %s' % where)


def unique_runs(values):
    """The non-empty values, each run of equal ones once."""
    runs = []
    previous = None
    for value in values:
        if value and value != previous:
            runs.append(value)
        previous = value
    return runs


# -- the journey -------------------------------------------------------------------------------


class Journey(AccessCase):
    def walk_by_keys(self):
        """The journey by keys; each step's record: (step, the window pixels clicked, the
        canvas picture once still, or None)."""
        page = self.page
        page.open_seeded()
        checked = set()
        records = []
        previous = 'intro'
        for number, step in enumerate(journey.JOURNEY):
            with self.subTest(step=number, keys=step.keys):
                clicked = []

                def press(key, clicked=clicked):
                    if key in ('Enter', ' ', 'Escape'):
                        target = self.activated(key)
                        if target:
                            clicked.append(target)
                    page.press(key)

                journey.perform(step, press, page.focused)
                picture = self.arrive(step, 'keys-%02d' % number)
                records.append((step, clicked, picture))
                if step.screen == journey.CLOSED:
                    self.assertEqual(page.script('return document.activeElement.id;'), 'restart',
                                     'the focus did not go to "Opnieuw starten"')
                    self.check_axe('the page after "Sluiten"')
                    continue
                description = page.wait_for_description(SCREEN_IDS[step.screen])
                new_screen, previous = step.screen != previous, step.screen
                if new_screen:
                    first = description['controls'][0]
                    self.assertEqual(page.focused(), [first.get('group', ''), first['name']],
                                     'the focus is not on the first control of the new screen')
                if step.solved:
                    self.check_solved_maze()
                if step.screen not in checked:
                    checked.add(step.screen)
                    self.check_tree(page.program_screen())
                    self.check_axe('the screen %s' % step.screen)
        self.assertEqual(checked, set(SCREEN_IDS), 'the journey left out screens')
        return records

    def activated(self, key):
        """The window pixel that the key will click: the focused control's centre, or for
        Escape the "Terug" of the screen."""
        description = self.page.shown()
        if key == 'Escape':
            targets = [c for c in description['controls'] if c.get('back')]
        else:
            focused = self.page.focused()
            targets = [c for c in description['controls'] if focused == [c.get('group', ''), c['name']]]
        if not targets:
            return None
        control = targets[0]
        return (control['x'] + control['w'] // 2, control['y'] + control['h'] // 2)

    def arrive(self, step, name):
        """Waits for the step's screen; its still picture, when it holds still."""
        page = self.page
        if step.screen == journey.CLOSED:
            self.assertIn(journey.CLOSED, page.wait_for_message())
            return None
        cells = 5 if step.screen == 'maze' else None

        def there(reading):
            return reading['screen'] == step.screen and all(reading[group] == boxes for group, boxes in
                                                            step.boxes.items()) and \
                (not step.solved or (reading['check'] and reading['route'] > 0))
        page.wait_until(there, 'the %s screen with %s' % (step.screen, step.boxes or 'its controls'), cells)
        if not step.still:
            return None
        return page.still_canvas(name, EXAMPLE_AREAS if step.screen == 'explanation' else ())

    def check_solved_maze(self):
        """The live region says, within its quiet time, the route's length that the program
        counts; the accessibility tree has it."""
        route = self.page.program_screen()['maze']['route']
        self.assertGreater(route, 0)
        self.page.poll('return /^Opgelost/.test(document.getElementById("access-live").textContent);',
                       'the solved maze to be said')
        self.assertEqual(self.live_region(), ['Opgelost: de kortste route telt %d cellen' % route])

    def walk_by_mouse(self, records):
        page = self.page
        page.open_seeded()
        for number, (step, clicked, picture) in enumerate(records):
            with self.subTest(step=number, keys=step.keys):
                for x, y in clicked:
                    page.move(x, y)
                    page.mouse('mousePressed', x, y)
                    page.mouse('mouseReleased', x, y)
                mouse_picture = self.arrive(step, 'mouse-%02d' % number)
                if picture is None:
                    continue
                words = ['compare', picture, 0, 0, mouse_picture, 0, 0, 1]
                if step.screen == 'explanation':
                    for area in EXAMPLE_AREAS:
                        words += area
                result = web_test.READER.ask(*words)
                self.assertEqual(result['differing'], 0, 'step %d (%s) by keys differs from the same by mouse, '
                                 'first at %s: %s and %s' % (number, step.screen, result['first'], picture,
                                                             mouse_picture))

    def test_every_screen_by_keys_alone_as_by_the_mouse(self):
        self.walk_by_mouse(self.walk_by_keys())
        self.assertEqual(self.page.console(), [])


# -- the keys in detail ------------------------------------------------------------------------


class Keys(AccessCase):
    def test_a_held_enter_clicks_once(self):
        page = self.page
        page.keys_to_menu()
        page.tab_to('Over Tarvo')
        page.count_clicks()
        page.key_down('Enter')
        page.wait_for_screen('about')
        page.wait_for_description(SCREEN_IDS['about'])
        self.assertEqual(page.focused(), ['', 'Terug'])
        for _ in range(3):
            page.key_down('Enter', repeat=True)  # the key, still held, repeats on "Terug"
        page.key_up('Enter')
        self.assertEqual(page.clicks(), 1)
        self.assertEqual(page.shown()['screen'], SCREEN_IDS['about'])

    def test_arrows_go_round_a_group_and_leave_boxes_as_they_are(self):
        page = self.page
        before = page.keys_to_parameters()
        page.tab_to('Klein', 'Grootte')
        page.count_clicks()
        moves = (('ArrowUp', 'Groot'), ('ArrowDown', 'Klein'), ('ArrowRight', 'Normaal'), ('ArrowLeft', 'Klein'),
                 ('End', 'Groot'), ('Home', 'Klein'))
        for key, name in moves:
            page.press(key)
            self.assertEqual(page.focused(), ['Grootte', name], 'after %s' % key)
        self.assertEqual(page.clicks(), 0)
        self.assertEqual(page.shown()['controls'], before['controls'])

    def test_escape_is_terug_but_not_while_a_dialog_is_open(self):
        page = self.page
        page.keys_to_menu()
        page.count_clicks()
        page.press('Escape')  # (the menu has no "Terug")
        self.assertEqual(page.clicks(), 0)
        page.tab_to('Over Tarvo')
        page.press('Enter')
        page.wait_for_description(SCREEN_IDS['about'])
        page.script("var d = document.createElement('div'); d.id = 'a-dialog'; d.setAttribute('role', 'dialog');"
                    "d.setAttribute('aria-modal', 'true'); d.textContent = 'Een dialoog';"
                    "document.querySelector('main').appendChild(d);")
        page.press('Escape')
        self.assertEqual(page.clicks(), 1)
        page.script("document.getElementById('a-dialog').remove();")
        page.press('Escape')
        self.assertEqual(page.clicks(), 2)
        page.wait_for_screen('menu')

    def test_a_screen_readers_click_acts_as_enter(self):
        page = self.page
        page.keys_to_menu()
        # VoiceOver's double tap and a virtual cursor's Enter reach the element as a click alone.
        page.script("Array.prototype.filter.call(document.querySelectorAll('#access button'), function (b) {"
                    "  return b.getAttribute('aria-label') === 'Over Tarvo'; })[0].click();")
        page.wait_for_screen('about')

    def test_the_focus_of_a_mouse_user_stays_where_it_is(self):
        page = self.page
        page.open_seeded()
        page.follow('start', 'menu')
        page.wait_for_description(SCREEN_IDS['menu'])
        self.assertIsNone(page.focused())
        page.script("document.getElementById('save').focus();")
        page.follow('menu-about', 'about')
        page.wait_for_description(SCREEN_IDS['about'])
        self.assertEqual(page.script('return document.activeElement.id;'), 'save')


# -- saying what happens -------------------------------------------------------------------------

# Records each change of the live region's words with its time (window.said).
RECORD_LIVE = """
    window.said = [];
    var live = document.getElementById('access-live');
    new MutationObserver(function () {
        window.said.push([Date.now(), live.textContent.replace(/\\u00a0/g, '')]);
    }).observe(live, {childList: true, characterData: true, subtree: true});
"""


class Announcements(AccessCase):
    def test_the_mazes_progress_is_said_calmly_and_its_end_always(self):
        page = self.page
        page.keys_to_parameters()
        for name, group in (('Klein', 'Grootte'), ('Snel', 'Tempo')):
            page.tab_to(name, group)
            page.press(' ')
        page.wait_until(lambda r: r['sizes'] == 'xoo' and r['tempos'] == 'oox', 'a small, fast maze chosen')
        page.script(RECORD_LIVE)
        page.tab_to('Genereer')
        page.press('Enter')
        maze = page.wait_for_description(SCREEN_IDS['maze'])
        page.poll('var s = window.said; return s.length > 0 && /^Opgelost/.test(s[s.length - 1][1]);',
                  'the solved maze to be said')
        said = page.script('return window.said;')
        route = page.program_screen()['maze']['route']
        # The screen's name first, with how far the maze is (a late timer may have run some
        # passes of it before the first description).
        self.assertRegex(said[0][1], '^%s\\. (Het doolhof wordt gebouwd|Het doolhof wordt doorzocht|De kortste route)'
                         % re.escape(maze['name']))
        self.assertEqual(said[-1][1], 'Opgelost: de kortste route telt %d cellen' % route)
        gaps = [later[0] - earlier[0] for earlier, later in zip(said, said[1:])]
        # (The record of a change may come a few milliseconds after the change itself.)
        self.assertTrue(all(gap >= QUIET_MS - RECORD_DELAY_MS for gap in gaps),
                        'the live region spoke again within %d ms: %s' % (QUIET_MS, said))
        self.assertEqual(len(set(text for _, text in said)), len(said), 'something was said twice: %s' % said)


# -- the focus ring and the buttons' places ----------------------------------------------------------


def colour(text):
    """An rgb()/rgba() colour as (r, g, b)."""
    numbers = re.match(r'rgba?\((\d+), (\d+), (\d+)', text)
    return tuple(int(n) for n in numbers.groups())


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# Each button over the canvas against where its control is: its box in CSS pixels, the
# control's rectangle in window pixels mapped onto the canvas, and what the point at the
# control's centre hits (the pointer's target there).
PLACES = """
    var canvas = document.getElementById('tarvo').getBoundingClientRect();
    var controls = window.tarvoAccess.shown().controls;
    return Array.prototype.map.call(document.querySelectorAll('#access button'), function (b, i) {
        var r = b.getBoundingClientRect(), c = controls[i];
        var sx = canvas.width / 500, sy = canvas.height / 550;
        var hit = document.elementFromPoint(canvas.left + (c.x + c.w / 2) * sx, canvas.top + (c.y + c.h / 2) * sy);
        return {name: c.name, box: [r.left, r.top, r.width, r.height],
                expected: [canvas.left + c.x * sx, canvas.top + c.y * sy, c.w * sx, c.h * sy],
                hit: hit ? hit.id : null};
    });
"""


class Sight(AccessCase):
    def test_the_focus_ring_is_the_pages_and_can_be_seen_on_black_and_white(self):
        page = self.page
        page.keys_to_menu()
        page.move(495, 5)  # (a place where nothing reacts to the pointer)
        page.press('Tab')
        page.press('Shift+Tab')
        self.assertEqual(page.focused(), ['', 'Genereer doolhof'])
        style = page.script("var s = getComputedStyle(document.activeElement);"
                            "return [s.outlineStyle, s.outlineWidth, s.outlineColor, s.boxShadow];")
        outline_style, outline_width, outline_colour, shadow = style
        self.assertNotEqual(outline_style, 'none')
        width = float(outline_width.rstrip('px'))
        self.assertGreaterEqual(width, 2)
        ring = re.match(r'(rgba?\([^)]*\)) 0px 0px 0px (\d+(?:\.\d+)?)px$', shadow)
        self.assertIsNotNone(ring, 'the ring has no second tone outside its outline: %s' % shadow)
        self.assertGreaterEqual(float(ring.group(2)) - width, 2, 'the ring\'s outer tone is under 2 pixels')
        tones = (colour(outline_colour), colour(ring.group(1)))
        for ground in ((0, 0, 0), (255, 255, 255)):
            self.assertGreaterEqual(max(contrast(tone, ground) for tone in tones), 3,
                                    'neither tone of %s stands out 3:1 against %s' % (tones, ground))
        # The ring is drawn on the page around the control, not into the canvas's pixels.
        focused_canvas = page.still_canvas('ring-canvas-focused')
        with_ring = page.screenshot()
        box = page.script("var r = document.activeElement.getBoundingClientRect();"
                          "return [r.left, r.top, r.right, r.bottom, window.devicePixelRatio];")
        page.script('document.activeElement.blur();')
        self.assertEqual(web_test.READER.ask('compare', focused_canvas, 0, 0, page.still_canvas('ring-canvas'), 0, 0,
                                             1)['differing'], 0, 'the focus changed the canvas\'s pixels')
        without = page.screenshot()
        with_ring.save(os.path.join(ARGS.shots, 'ring-screen.png'))
        changed = ImageChops.difference(with_ring, without).getbbox()
        self.assertIsNotNone(changed, 'no ring shows')
        left, top, right, bottom, ratio = box
        reach = float(ring.group(2)) + 1
        self.assertTrue(left - reach <= changed[0] / ratio and top - reach <= changed[1] / ratio
                        and changed[2] / ratio <= right + reach and changed[3] / ratio <= bottom + reach,
                        'the focus changed the screen at %s, away from its control at %s' % (changed, box[:4]))
        tones_seen = set(colour for _, colour in with_ring.crop(changed).getcolors(1 << 20))
        self.assertTrue({(0, 0, 0), (255, 255, 255)} <= tones_seen, 'the ring does not show black and white')

    def check_places(self, where):
        places = self.page.script(PLACES)
        self.assertTrue(places)
        for place in places:
            self.assertTrue(all(abs(a - b) < 0.5 for a, b in zip(place['box'], place['expected'])),
                            '%s: %s lies at %s, its control at %s' % (where, place['name'], place['box'],
                                                                     place['expected']))
            self.assertEqual(place['hit'], 'tarvo', '%s: the pointer at %s does not reach the canvas'
                             % (where, place['name']))

    def test_the_buttons_follow_the_canvas_and_let_the_pointer_through(self):
        page = self.page
        page.keys_to_parameters()
        for row in ((320, 480, 2, True), (390, 844, 3, True), (844, 390, 3, True), (1920, 1080, 1, False)):
            page.viewport(*row)
            page.poll(FITTED, 'the page to fit itself')
            page.tab_to('Klein', 'Grootte')
            self.check_places('%dx%d' % row[:2])
            page.screenshot().save(os.path.join(ARGS.shots, 'focused-%dx%d.png' % row[:2]))
        page.cdp('Emulation.clearDeviceMetricsOverride')
        page.click_element('fullscreen')
        page.poll('return document.fullscreenElement !== null;', 'full screen')
        page.poll(FITTED, 'the page to fit itself to the screen')
        self.check_places('full screen')
        page.script('document.exitFullscreen();')
        page.poll('return document.fullscreenElement === null;', 'the end of full screen')
        page.poll(FITTED, 'the page to fit itself again')
        self.check_places('after full screen')

    def test_report_the_smallest_controls(self):
        """Prints, at 320x480 and 390x844, the smallest control box in CSS pixels, every
        control under WCAG 2.2's 24 by 24, and the smallest target a finger has (no check: the
        report says what the page could do)."""
        page = self.page
        page.keys_to_parameters()
        descriptions = dict(SEEN)
        lines = []
        for row in PHONES:
            page.viewport(*row)
            page.poll(FITTED, 'the page to fit itself')
            scale = page.box()[2] / 500
            sizes = sorted((c['w'] * scale, c['h'] * scale, d['name'], c['name'])
                           for d in descriptions.values() for c in d['controls'])
            smallest = min(sizes, key=lambda s: min(s[0], s[1]))
            under = sorted({'%s %s %.1fx%.1f' % (screen, name, w, h) for w, h, screen, name in sizes
                            if w < TARGET or h < TARGET})
            targets = sorted((w, h, d['name'], c['name']) for d in descriptions.values()
                             for c, (w, h) in zip(d['controls'], page.script(TARGET_SIZES, d['controls'], scale))
                             if w > 0)
            target = min(targets, key=lambda t: min(t[0], t[1]))
            lines.append('at %dx%d (canvas %.0f CSS pixels wide, %.3f per window pixel): smallest %s %s %.1fx%.1f; '
                         'under %dx%d: %s; smallest target of a finger: %s %s %.1fx%.1f'
                         % (row[0], row[1], scale * 500, scale, smallest[2], smallest[3], smallest[0], smallest[1],
                            TARGET, TARGET, '; '.join(under) or 'none', target[2], target[3], target[0], target[1]))
        print('\nTarget sizes (screens seen: %s):\n  %s' % (', '.join(d['name'] for d in descriptions.values()),
                                                            '\n  '.join(lines)), file=sys.stderr)
        self.assertTrue(descriptions)


# The targets of a finger's press (tarvoAccess.pressPoint) about each control that is smaller than
# a target, in CSS pixels: across and down, on the lines through the control's centre, the length
# over which a press goes to the control; 0 for a control that a press does not go to.
TARGET_SIZES = """
    var controls = arguments[0], size = arguments[1], step = 1 / 16;
    return controls.map(function (c) {
        var middle = [c.x + c.w / 2, c.y + c.h / 2];
        var reach = Math.max(c.w, c.h, 24 / size);
        var length = function (across) {
            var n = 0;
            for (var t = -reach; t <= reach; t += step) {
                var to = window.tarvoAccess.pressPoint(middle[0] + (across ? t : 0), middle[1] + (across ? 0 : t),
                                                       size, controls);
                if (to && to[0] === Math.floor(middle[0]) && to[1] === Math.floor(middle[1])) n++;
            }
            return n * step * size;
        };
        return [length(true), length(false)];
    });
"""


# -- targets for fingers ----------------------------------------------------------------------

OFF_CENTRE = 10  # CSS pixels beside a control's centre: within its target
BEYOND_TARGET = TARGET // 2 + 2  # CSS pixels beside a control's centre: beyond its target
SPEEDS = 'Snelheid'  # the maze screen's speed boxes, by their group in the description
ROUTE = 'Pad'  # and its route box


class Targets(AccessCase):
    def checked(self, group):
        return [c['name'] for c in self.page.shown()['controls'] if c.get('group') == group and c['checked']]

    def beside(self, control, down):
        """The page's point `down` CSS pixels below the control's centre (above, negative)."""
        left, top, width, height, _ = self.page.box()
        return (left + (control['x'] + control['w'] / 2) * width / 500,
                top + (control['y'] + control['h'] / 2) * height / 550 + down)

    def wait_for_checked(self, group, names, what):
        self.page.poll('var group = arguments[0], names = arguments[1], d = window.tarvoAccess.shown();'
                       'return d !== null && JSON.stringify(d.controls.filter(function (c) {'
                       '  return c.group === group && c.checked; }).map(function (c) { return c.name; })) === names;',
                       what, group, json.dumps(names))

    def test_a_finger_beside_a_small_box_checks_it(self):
        """At each phone's size: a finger's press OFF_CENTRE CSS pixels above or below each speed
        box checks it; a mouse's press there, and a finger's BEYOND_TARGET away, do not (the
        route box, checked by a finger next, shows that they were taken)."""
        page = self.page
        page.keys_to_parameters()
        page.tab_to('Genereer')
        page.press('Enter')
        page.wait_for_description(SCREEN_IDS['maze'])
        for number, row in enumerate(PHONES):
            with self.subTest(viewport=row[:3]):
                page.viewport(*row)
                page.poll(FITTED, 'the page to fit itself')
                controls = page.shown()['controls']
                speeds = [c for c in controls if c.get('group') == SPEEDS]
                route = [c for c in controls if c.get('group') == ROUTE][0]
                self.assertLess(speeds[0]['w'] * page.box()[2] / 500, TARGET, 'the speed boxes are no small controls')
                # Each box in turn from the one after the checked one, so that each press checks one.
                first = [c['name'] for c in speeds].index(self.checked(SPEEDS)[0]) + 1
                for turn, box in enumerate(speeds[first:] + speeds[:first]):
                    down = OFF_CENTRE if (turn + number) % 2 == 0 else -OFF_CENTRE
                    page.touch_at(*self.beside(box, down))
                    self.wait_for_checked(SPEEDS, [box['name']], 'a finger %d CSS pixels from the centre of %s to '
                                          'check it' % (down, box['name']))
                for what, press, away in (('a mouse', self.mouse_press, OFF_CENTRE),
                                          ('a finger', page.touch_at, BEYOND_TARGET)):
                    kept, route_checked = self.checked(SPEEDS), self.checked(ROUTE)
                    box = speeds[(first + number) % len(speeds)]
                    press(*self.beside(box, away))
                    page.touch_at(*self.beside(route, 0))
                    self.wait_for_checked(ROUTE, [] if route_checked else [route['name']], 'the route box to change')
                    self.assertEqual(self.checked(SPEEDS), kept, '%s %d CSS pixels from the centre of %s changed the '
                                     'speed' % (what, away, box['name']))
        self.assertEqual(page.console(), [])

    def mouse_press(self, px, py):
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.page.mouse_at(kind, px, py)


# Whether the page's buttons lie where fit() has just put the canvas.
FITTED = """
    var c = document.getElementById('tarvo').style, a = document.getElementById('access').style;
    return c.left === a.left && c.top === a.top && c.width === a.width && c.height === a.height
        && Math.abs(document.getElementById('tarvo').getBoundingClientRect().width * 550
                    - document.getElementById('tarvo').getBoundingClientRect().height * 500) <= 550;
"""


def setUpModule():
    global AXE_SOURCE, EXAMPLE_AREAS
    AXE_SOURCE = install_axe(ARGS.npm_folder)
    web_test.open_chromium_side(ARGS)
    shots = {shot['name']: shot for shot in web_test.READER.ask('shots', ARGS.shots)}
    EXAMPLE_AREAS = tuple(tuple(area) for area in shots['howto']['ignored'])


def tearDownModule():
    web_test.close_chromium_side()


# The journey first: the report of target sizes takes the screens it has seen.
ORDER = (Journey, Keys, Announcements, Sight, Targets)


def load_tests(loader, standard_tests, pattern):
    suite = unittest.TestSuite()
    for case in ORDER:
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


def main():
    global ARGS
    parser = web_test.chromium_arguments(__doc__, 'tarvo-access-shots')
    parser.add_argument('--facts-tool', default='', help="accepted as web_test.py takes it; not needed here")
    parser.add_argument('--npm-folder', default=os.path.join(tempfile.gettempdir(), 'tarvo-web-npm'),
                        help='where npm ci installs axe-core')
    ARGS, rest = parser.parse_known_args()
    if not os.path.isfile(os.path.join(ARGS.site, 'tarvo-access.js')):
        sys.exit('no tarvo-access.js in %s: build the site with scripts/build-web.sh' % ARGS.site)
    if not os.access(ARGS.chromedriver, os.X_OK):
        sys.exit('no %s: install chromium and chromium-driver (scripts/setup.sh --tests)' % ARGS.chromedriver)
    unittest.main(module=__name__, argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
