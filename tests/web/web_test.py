#!/usr/bin/python3
"""Tarvo's browser build (scripts/build-web.sh) in headless Chromium.

The site is served from 127.0.0.1 and driven through chromium-driver with Selenium; the
pointer goes in through Chromium's DevTools protocol, as real mouse and touch input. What the
page shows is read with the window tests' own helpers (tarvo_web_reference, which also runs
the Linux program built in the same build under Xvfb for the pictures the page must equal).

    web_test.py --site DIR --reference PROGRAM [--chromium PATH] [--chromedriver PATH]
                [--shots DIR] [unittest arguments]

A failing check leaves the pictures it looked at in the --shots folder.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

ARGS = None
WAIT_LIMIT = 30  # seconds; reached only when something is wrong
POLL = 0.05


class Reference:
    """tarvo_web_reference as a command server: one command a line, one JSON answer a line."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lock = threading.Lock()

    def ask(self, *words):
        with self.lock:
            self.process.stdin.write(' '.join(str(w) for w in words) + '\n')
            self.process.stdin.flush()
            line = self.process.stdout.readline()
        if not line:
            raise AssertionError('tarvo_web_reference ended')
        answer = json.loads(line)
        if isinstance(answer, dict) and 'error' in answer:
            raise AssertionError('tarvo_web_reference: ' + answer['error'])
        return answer

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.process.stdout.close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Sites:
    """The site and damaged copies of it, each in its own folder under one served root."""

    def __init__(self, site):
        self.root = tempfile.mkdtemp(prefix='tarvo-web-')
        os.symlink(os.path.abspath(site), os.path.join(self.root, 'site'))
        handler = functools.partial(QuietHandler, directory=self.root)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = 'http://127.0.0.1:%d' % self.server.server_address[1]

    def url(self, name='site'):
        return '%s/%s/' % (self.origin, name)

    def copy(self, name, change):
        """A copy of the site named `name`, changed by change(folder)."""
        folder = os.path.join(self.root, name)
        shutil.copytree(ARGS.site, folder)
        change(folder)
        return self.url(name)

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.root, ignore_errors=True)


def start_browser():
    options = Options()
    for argument in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=900,900',
                     '--no-first-run', '--disable-extensions', '--password-store=basic'):
        options.add_argument(argument)
    if ARGS.chromium:
        options.binary_location = ARGS.chromium
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(executable_path=ARGS.chromedriver), options=options)


SITES = None
BROWSER = None
READER = None
LAYOUT = None
SHOTS = {}  # the Linux pictures, filled by a thread while the first tests run
SHOTS_DONE = threading.Event()
# How far a colour channel of the page may be from the Linux window. The browser build, like
# the Windows build, draws with the original SDL 1.2 (Debian 12's source). Where the Linux
# program has that library too, every pixel must be equal. Where its SDL 1.2 is the
# compatibility library on SDL 2 (Debian 13, Fedora, Arch), that library's blitters round
# blended and converted colours differently, and the Linux window itself differs from the
# original library's by one step of a channel in such pixels: there the page may differ by
# that one step and no more.
LINUX_ROUNDING = 0


def take_linux_shots():
    helper = Reference(ARGS.reference)
    try:
        for shot in helper.ask('shots', ARGS.shots):
            SHOTS[shot['name']] = shot
    except AssertionError as problem:
        SHOTS['problem'] = str(problem)
    finally:
        helper.close()
        SHOTS_DONE.set()


def setUpModule():
    global SITES, BROWSER, READER, LAYOUT, LINUX_ROUNDING
    os.makedirs(ARGS.shots, exist_ok=True)
    threading.Thread(target=take_linux_shots, daemon=True).start()
    SITES = Sites(ARGS.site)
    READER = Reference(ARGS.reference)
    LAYOUT = READER.ask('layout')
    # The compatibility library calls itself 1.2.50 or later.
    LINUX_ROUNDING = 1 if READER.ask('library')['patch'] >= 50 else 0
    BROWSER = start_browser()


def tearDownModule():
    if BROWSER:
        BROWSER.quit()
    if READER:
        READER.close()
    if SITES:
        SITES.close()
    SHOTS_DONE.wait(WAIT_LIMIT)


class Page:
    """The page in the browser, as a user sees and touches it."""

    def __init__(self, test):
        self.test = test
        self.driver = BROWSER
        self.buttons = 0

    def open(self, url):
        self.driver.get(url)
        self.driver.get_log('browser')  # (what an earlier page wrote)

    def console(self):
        return [entry for entry in self.driver.get_log('browser') if entry['level'] in ('SEVERE', 'WARNING')]

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    # -- what is seen ----------------------------------------------------------------------

    def box(self):
        """The canvas's place and size in CSS pixels, and the device pixel ratio."""
        return self.script("var r = document.getElementById('tarvo').getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height, window.devicePixelRatio];")

    def message(self):
        """The text the page shows instead of the program, or None while the program shows."""
        return self.script("var m = document.getElementById('message');"
                           "return m.hidden ? null : m.innerText;")

    def _file(self, kind):
        """The test's last picture of this kind: what a failure was looking at."""
        return os.path.join(ARGS.shots, '%s-%s.png' % (self.test.id().split('.')[-1], kind))

    def canvas_picture(self):
        """The canvas's own pixels as a PNG file: the program's window."""
        data = self.script("return document.getElementById('tarvo').toDataURL('image/png');")
        path = self._file('canvas')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data.split(',', 1)[1]))
        return path

    def screen_picture(self):
        """What the page shows on the screen, in device pixels, as a PNG file."""
        data = self.cdp('Page.captureScreenshot', format='png')['data']
        path = self._file('screen')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))
        return path

    def read(self, cells=None):
        return READER.ask('read', self.canvas_picture(), 0, 0, cells or LAYOUT['introCells'])

    def wait_until(self, condition, what, cells=None):
        """Reads the canvas until condition(reading) holds; the last reading."""
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            reading = self.read(cells)
            if condition(reading):
                return reading
            if time.monotonic() > deadline:
                self.test.fail('waited in vain for %s; the page shows %s (%s)'
                               % (what, reading['describe'], self._file('canvas')))
            time.sleep(POLL)

    def wait_for_screen(self, screen, cells=None):
        return self.wait_until(lambda r: r['screen'] == screen, 'the %s screen' % screen, cells)

    def wait_for_message(self):
        deadline = time.monotonic() + WAIT_LIMIT
        while self.message() is None:
            if time.monotonic() > deadline:
                self.test.fail('the page shows no message')
            time.sleep(POLL)
        return self.message()

    # -- the pointer -----------------------------------------------------------------------

    def at(self, x, y):
        """Window pixel (x, y) as a point of the page, in its middle."""
        left, top, width, height, _ = self.box()
        return left + (x + 0.5) * width / LAYOUT['window'][0], top + (y + 0.5) * height / LAYOUT['window'][1]

    def mouse(self, kind, x, y):
        px, py = self.at(x, y)
        if kind == 'mousePressed':
            self.buttons = 1
        elif kind == 'mouseReleased':
            self.buttons = 0
        self.cdp('Input.dispatchMouseEvent', type=kind, x=px, y=py, button='left' if kind != 'mouseMoved' else
                 ('left' if self.buttons else 'none'), buttons=self.buttons, clickCount=1)

    def move(self, x, y):
        self.mouse('mouseMoved', x, y)

    def press_until(self, x, y, condition, what, cells=None):
        """Presses the left button at (x, y), holds it until the canvas shows what is
        waited for, and lets it go."""
        self.move(x, y)
        self.mouse('mousePressed', x, y)
        try:
            return self.wait_until(condition, what, cells)
        finally:
            self.mouse('mouseReleased', x, y)

    def follow(self, caption, screen, cells=None):
        x, y = LAYOUT['captions'][caption]
        return self.press_until(x, y, lambda r: r['screen'] == screen, 'the %s screen' % screen, cells)

    def set_box(self, group, number):
        """Checks box `number` of a group (sizes, tempos, ...) with a click, unless it is
        checked already (a click would uncheck it)."""
        if self.read()[group][number - 1] == 'x':
            return
        x, y = LAYOUT[group][number - 1]
        self.press_until(x, y, lambda r: r[group][number - 1] == 'x', 'box %d of %s checked' % (number, group))

    def quick_tap(self, x, y):
        """A press and its release that reach the page together, before the program's next
        pass: as a touchpad's quick tap often arrives."""
        px, py = self.at(x, y)
        self.script("""
            var canvas = document.getElementById('tarvo');
            var place = {clientX: arguments[0], clientY: arguments[1], isPrimary: true, pointerId: 1,
                         pointerType: 'mouse', bubbles: true, cancelable: true};
            canvas.dispatchEvent(new PointerEvent('pointermove', Object.assign({buttons: 0}, place)));
            canvas.dispatchEvent(new PointerEvent('pointerdown', Object.assign({button: 0, buttons: 1}, place)));
            canvas.dispatchEvent(new PointerEvent('pointerup', Object.assign({button: 0, buttons: 0}, place)));
            """, px, py)

    def touch_tap(self, x, y):
        """A finger's tap on a touch screen."""
        px, py = self.at(x, y)
        self.cdp('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': px, 'y': py}])
        self.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def open_menu(self, url):
        self.open(url)
        self.wait_for_screen('intro')
        self.follow('start', 'menu')


def reached(reading):
    return reading['reached'].count('1')


def within(a, b):
    """Whether every cell reached in a is reached in b."""
    return all(cb == '1' for ca, cb in zip(a, b) if ca == '1')


class WebTestCase(unittest.TestCase):
    def setUp(self):
        self.page = Page(self)
        self.page.cdp('Emulation.clearDeviceMetricsOverride')


class Start(WebTestCase):
    def test_page_is_dutch_titled_and_self_contained(self):
        self.page.open(SITES.url())
        self.page.wait_for_screen('intro')
        self.assertEqual(self.page.script('return document.documentElement.lang;'), 'nl')
        self.assertEqual(self.page.driver.title, 'Tarvo')
        self.assertTrue(self.page.script("return document.getElementById('description').innerText.trim();"))
        self.assertTrue(self.page.script("return document.querySelector('link[rel=icon]') !== null;"))
        origins = self.page.script("return performance.getEntriesByType('resource').map("
                                   "function (e) { return new URL(e.name).origin; });")
        self.assertTrue(origins)
        self.assertEqual(set(origins), {SITES.origin})
        left, top, width, height, _ = self.page.box()
        self.assertEqual((width, height), (500, 550))
        self.assertEqual(self.page.console(), [])

    def test_intro_maze_is_built(self):
        self.page.open(SITES.url())
        first = self.page.wait_for_screen('intro')
        self.page.wait_until(lambda r: r['screen'] == 'intro' and reached(r) > reached(first),
                             'the intro maze to grow')

    def test_two_loads_give_different_mazes(self):
        # The intro's generator from one seed reaches its cells in one order: two runs with
        # the same seed would show one set of reached cells inside the other.
        grown = []
        for _ in range(2):
            self.page.open(SITES.url())
            grown.append(self.page.wait_until(lambda r: r['screen'] == 'intro' and reached(r) >= 25,
                                              '25 cells of the intro maze')['reached'])
        self.assertFalse(within(grown[0], grown[1]) or within(grown[1], grown[0]),
                         'both loads build the same maze: %s and %s' % tuple(grown))


class Use(WebTestCase):
    def test_small_fast_maze_is_solved_with_its_route(self):
        self.page.open_menu(SITES.url())
        self.page.follow('menu-params', 'parameters')
        self.page.set_box('sizes', 1)   # Klein
        self.page.set_box('tempos', 3)  # Snel
        chosen = self.page.read()
        self.assertEqual((chosen['sizes'], chosen['tempos']), ('xoo', 'oox'))
        self.page.follow('generate', 'maze', cells=5)
        solved = self.page.wait_until(lambda r: r['check'], 'the solved maze', cells=5)
        self.assertEqual(solved['reached'], '1' * 25)
        self.assertGreater(solved['route'], 0)
        self.assertEqual(self.page.console(), [])

    def test_quick_taps_and_a_touch_tap_act(self):
        self.page.open(SITES.url())
        self.page.wait_for_screen('intro')
        self.page.quick_tap(*LAYOUT['captions']['start'])
        self.page.wait_for_screen('menu')
        self.page.touch_tap(*LAYOUT['captions']['menu-params'])
        self.page.wait_for_screen('parameters')
        # A check box toggles on the pass in which the button goes down: a quick tap
        # that is released before that pass still toggles it. ("Groot" comes checked.)
        self.assertEqual(self.page.read()['sizes'], 'oox')
        self.page.quick_tap(*LAYOUT['sizes'][0])
        self.page.wait_until(lambda r: r['sizes'] == 'xoo', 'box 1 of the sizes checked by a quick tap')
        self.page.touch_tap(*LAYOUT['sizes'][1])
        self.page.wait_until(lambda r: r['sizes'] == 'oxo', 'box 2 of the sizes checked by a touch tap')

    def test_sluiten_ends_and_the_page_starts_again(self):
        self.page.open_menu(SITES.url())
        x, y = LAYOUT['captions']['menu-exit']
        self.page.move(x, y)
        self.page.mouse('mousePressed', x, y)
        text = self.page.wait_for_message()
        self.page.mouse('mouseReleased', x, y)
        self.assertIn('Tarvo is gesloten.', text)
        self.assertIn('Opnieuw starten', text)
        self.assertTrue(self.page.script("return document.getElementById('tarvo').hidden;"))
        self.page.script("document.getElementById('restart').click();")
        deadline = time.monotonic() + WAIT_LIMIT
        while self.page.message() is not None and time.monotonic() < deadline:
            time.sleep(POLL)
        self.page.wait_for_screen('intro')


def without(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def with_damaged_font(folder):
    """The font's bytes in the packed Media are zeroed: the font no longer opens."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'Media',
                           'db_quarz_mix.ttf'), 'rb') as font_file:
        font = font_file.read()
    path = os.path.join(folder, 'tarvo.data')
    with open(path, 'rb') as data_file:
        data = data_file.read()
    at = data.find(font)
    assert at >= 0, 'the font is not in tarvo.data'
    with open(path, 'wb') as data_file:
        data_file.write(data[:at] + bytes(len(font)) + data[at + len(font):])


class Failure(WebTestCase):
    def test_a_missing_file_is_named(self):
        for name in ('tarvo.data', 'tarvo.wasm', 'tarvo.js'):
            with self.subTest(missing=name):
                self.page.open(SITES.copy('without-' + name, without(name)))
                text = self.page.wait_for_message()
                self.assertIn('Tarvo kon niet starten', text)
                self.assertIn(name, text)
                self.assertTrue(self.page.script("return document.getElementById('tarvo').hidden;"))

    def test_a_failed_start_shows_its_exit_code(self):
        self.page.open(SITES.copy('damaged-font', with_damaged_font))
        text = self.page.wait_for_message()
        self.assertIn('Tarvo kon niet starten', text)
        self.assertIn('(code 4)', text)


class Pixels(WebTestCase):
    def compare(self, reference, picture, x, y, scale, ignored=()):
        words = ['compare', reference, 0, 0, picture, x, y, scale]
        for area in ignored:
            words += area
        return READER.ask(*words)

    def settle(self, reference, ignored):
        """Waits until the canvas equals the Linux picture; the last comparison."""
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            result = self.compare(reference, self.page.canvas_picture(), 0, 0, 1, ignored)
            if result['largest'] <= LINUX_ROUNDING or time.monotonic() > deadline:
                return result
            time.sleep(POLL)

    def test_still_screens_equal_the_linux_window(self):
        self.assertTrue(SHOTS_DONE.wait(120), 'the Linux program was not shot in time')
        self.assertNotIn('problem', SHOTS, SHOTS.get('problem'))
        caption_to = {'params': 'menu-params', 'howto': 'menu-howto', 'about': 'menu-about'}
        for name in ('menu', 'params', 'howto', 'about'):
            shot = SHOTS[name]
            with self.subTest(screen=name):
                self.page.open_menu(SITES.url())
                if name in caption_to:
                    self.page.follow(caption_to[name], shot['screen'])
                self.page.move(*shot['pointer'])
                result = self.settle(shot['picture'], shot['ignored'])
                self.assertLessEqual(result['largest'], LINUX_ROUNDING,
                                     'the canvas differs from the Linux window in %d pixels, first at %s'
                                     % (result['differing'], result['first']))
                # What the screen shows of the canvas, too.
                left, top, _, _, ratio = self.page.box()
                result = self.compare(shot['picture'], self.page.screen_picture(), round(left * ratio),
                                      round(top * ratio), round(ratio), shot['ignored'])
                self.assertLessEqual(result['largest'], LINUX_ROUNDING,
                                     'the screen differs from the Linux window in %d pixels, first at %s'
                                     % (result['differing'], result['first']))

    def test_crisp_at_device_pixel_ratio_2(self):
        self.page.cdp('Emulation.setDeviceMetricsOverride', width=900, height=900, deviceScaleFactor=2,
                      mobile=False)
        self.page.open_menu(SITES.url())
        self.page.move(LAYOUT['window'][0] - 5, 5)
        self.page.wait_until(lambda r: r['screen'] == 'menu', 'the menu at rest')
        left, top, width, height, ratio = self.page.box()
        self.assertEqual((width, height, ratio), (500, 550, 2))
        canvas = self.page.canvas_picture()
        result = self.compare(canvas, self.page.screen_picture(), round(left * 2), round(top * 2), 2)
        self.assertEqual(result['differing'], 0,
                         'a window pixel is not one sharp 2 by 2 block, first at %s' % result['first'])


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--chromium', default='', help="Chromium itself (default: chromium-driver's choice)")
    parser.add_argument('--chromedriver', default=shutil.which('chromedriver') or '/usr/bin/chromedriver')
    parser.add_argument('--shots', default=os.path.join(tempfile.gettempdir(), 'tarvo-web-shots'))
    ARGS, rest = parser.parse_known_args()
    for name in ('index.html', 'tarvo.js', 'tarvo.wasm', 'tarvo.data'):
        if not os.path.isfile(os.path.join(ARGS.site, name)):
            sys.exit('no %s in %s: build the site with scripts/build-web.sh' % (name, ARGS.site))
    if not os.access(ARGS.chromedriver, os.X_OK):
        sys.exit('no %s: install chromium and chromium-driver (scripts/setup.sh --tests)' % ARGS.chromedriver)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
