#!/usr/bin/python3
"""Tarvo's browser site (scripts/build-web.sh) in headless Chromium.

The site is opened from disk (file://) and served from 127.0.0.1, and driven through
chromium-driver with Selenium; the pointer goes in through Chromium's DevTools protocol, as
real mouse and touch input. What the page shows is read with the window tests' own helpers
(tarvo_web_reference, which also runs the Linux program built in the same build under Xvfb
for the pictures the page must equal).

    web_test.py --site DIR --reference PROGRAM --facts-tool TARVO_FACTS [--chromium PATH]
                [--chromedriver PATH] [--shots DIR] [unittest arguments]

A failing check leaves the pictures it looked at in the --shots folder.
"""
import argparse
import base64
import datetime
import functools
import gzip
import hashlib
import http.server
import importlib.machinery
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import types
import unittest
import urllib.parse
import urllib.request
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'lib'))
import program_facts  # noqa: E402
from canvas_reading import CanvasReading  # noqa: E402

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

ARGS = None
WAIT_LIMIT = 30  # seconds; reached only when something is wrong
POLL = 0.05

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
# The site builder, whose file name has a hyphen, loaded by path: it reads the page's list of
# files (src/app/web/page/page-files.json) and lists what the service worker keeps.
_builder_path = os.path.join(REPOSITORY, 'scripts', 'lib', 'web-site.py')
_builder_loader = importlib.machinery.SourceFileLoader('web_site', _builder_path)
WEB_SITE = types.ModuleType(_builder_loader.name)
WEB_SITE.__file__ = _builder_path
_builder_loader.exec_module(WEB_SITE)
PAGE_FILES = WEB_SITE.page_files()
# The files the page loads with a <script> tag to start the program: the program's glue, the
# program and its data.
SCRIPTS = tuple(entry['name'] for entry in PAGE_FILES if entry.get('start'))
# Those of them that wrap bytes with their length, checksum and the site's version.
WRAPPED = tuple(WEB_SITE.names_built('wrap', PAGE_FILES))
SITE_FILES = tuple(entry['name'] for entry in PAGE_FILES)


class Reference:
    """tarvo_web_reference as a command server: one command a line, one JSON answer a line.
    With `media_from`, the Linux program runs with that folder's Media and the pictures are
    read by it; else with the repository's."""

    def __init__(self, program, media_from=None):
        self.process = subprocess.Popen([program] + ([media_from] if media_from else []), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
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
        """Ends the helper: the end of its input ends it, or the wait fails after killing it."""
        self.process.stdin.close()
        try:
            self.process.wait(WAIT_LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError('tarvo_web_reference did not end within %d s of its input\'s end' % WAIT_LIMIT)
        finally:
            self.process.stdout.close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A static file server on 127.0.0.1 for one folder; stopped and started again on the
    same port, it is the same site address (origin) to the browser."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
        self.port = self.server.server_address[1]
        self.origin = 'http://127.0.0.1:%d' % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Sites:
    """The site and damaged copies of it, each in its own folder under one served root."""

    def __init__(self, site):
        self.root = tempfile.mkdtemp(prefix='tarvo-web-')
        os.symlink(os.path.abspath(site), os.path.join(self.root, 'site'))
        self.served = Server(self.root)
        self.server = self.served.server
        self.origin = self.served.origin

    def url(self, name='site'):
        return '%s/%s/' % (self.origin, name)

    def folder(self, name):
        return os.path.join(self.root, name)

    def file_url(self, name):
        """The copy's page as a file:// address, as a double-click opens it."""
        return 'file://' + urllib.parse.quote(os.path.join(os.path.realpath(self.folder(name)), 'index.html'))

    def copy_folder(self, name, change=None):
        """A copy of the site in the folder `name`, changed by change(folder); its path."""
        folder = self.folder(name)
        if not os.path.isdir(folder):
            shutil.copytree(ARGS.site, folder)
            if change:
                change(folder)
        return folder

    def copy(self, name, change):
        """A copy of the site named `name`, changed by change(folder); its address."""
        self.copy_folder(name, change)
        return self.url(name)

    def close(self):
        self.served.close()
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
# The SDL 1.2 library file that the Linux program must load in this run: the one the build
# links (tarvo_web_reference's `library`). Every Linux picture names the library its program
# had loaded, and is held to this.
EXPECTED_SDL = None
# How far the page may be from a Linux picture. The browser build, like the Windows build,
# draws with the original SDL 1.2 (Debian 12's source). Where the program that drew the Linux
# picture ran on that library too, every pixel must be equal. Where it ran on the
# compatibility library on SDL 2 (Debian 13, Fedora, Arch), that library's blitters round
# blended colours (alpha blits of the pictures, the captions' antialiased edges) differently,
# and its window differs from the original library's by one step of a channel in those
# pixels: there a pixel may differ by that one step and no more (two in the check mark's
# picture, whose every pixel is blended with its own alpha: both compatibility libraries at
# hand, 1.2.60 on SDL 2.26 and Debian 13's 1.2.68, put 103 of its pixels two steps off), and
# only in as many pixels per screen as the two libraries differ in there. The figures are
# those counts, measured on Debian 12 between its original library and its compatibility
# library, raised by a quarter for other versions of either library; the same comparison
# finds the same pixels on Debian 13. More such pixels than that is no longer rounding: a
# fill or a picture one step off, say.
# Measured: menu 3,308, parameter screen 4,466, explanation screen 23,236 (its example aside),
# about screen 39,697, each solved seed-42 maze 190 (the check mark).
COMPAT_ROUNDING = {  # screen: (steps of a channel, window pixels)
    'menu': (1, 4135), 'params': (1, 5583), 'howto': (1, 29045), 'about': (1, 49622),
    'maze': (2, 238),  # every generator's solved maze, maze-1, maze-2, ...
}

CLASS_SEED = 42
# How long the seeded runs stay on the intro before "Start", in milliseconds, per generator:
# different in the browser and on Linux, so that the maze cannot depend on when one clicked.
# Generator n (from 1) takes entry (n - 1) modulo the table's length.
LINUX_INTRO_WAITS = (100, 1300, 500, 2100)
BROWSER_INTRO_WAITS = (900, 0, 1700, 300)


def intro_wait(waits, number):
    return waits[(number - 1) % len(waits)]


def take_linux_shots(media_from):
    helper = Reference(ARGS.reference, media_from)
    try:
        for shot in helper.ask('shots', ARGS.shots):
            SHOTS[shot['name']] = shot
        for number in range(1, len(helper.ask('layout')['generators']) + 1):
            wait = intro_wait(LINUX_INTRO_WAITS, number)
            SHOTS['maze-%d' % number] = helper.ask('maze', ARGS.shots, CLASS_SEED, number, wait)
    except AssertionError as problem:
        SHOTS['problem'] = str(problem)
    finally:
        helper.close()
        SHOTS_DONE.set()


def expected_sdl(reader):
    """EXPECTED_SDL, from the reference helper."""
    return reader.ask('library')['expected']


def check_linux_shot(test, shot, expected):
    """The Linux picture was drawn by a program on the SDL 1.2 library the run is meant for."""
    test.assertEqual(shot['sdl']['file'], expected, 'the Linux program of %s loaded another SDL 1.2 than the '
                     'build links' % shot['picture'])


def allowance(shot, name):
    """(steps, pixels): by how many steps of a channel, in how many window pixels at most,
    the page may differ from the Linux picture `shot` of screen `name`: only where the
    program that drew it ran on the compatibility library."""
    return COMPAT_ROUNDING[name.split('-')[0]] if shot['sdl']['compat'] else (0, 0)


def within_allowance(result, allowed, count='differing'):
    """Whether a comparison's result (`count`: its count of window pixels) is within the allowance."""
    steps, pixels = allowed
    return result['largest'] <= steps and result[count] <= pixels


def assert_within(test, result, allowed, what, count='differing'):
    test.assertTrue(within_allowance(result, allowed, count),
                    '%s differs from the Linux window in %d pixels by up to %d steps of a channel (allowed: %d '
                    'pixels by %d steps), first at %s'
                    % (what, result[count], result['largest'], allowed[1], allowed[0], result['first']))


def linux_shot(test, name):
    test.assertTrue(SHOTS_DONE.wait(240), 'the Linux program was not shot in time')
    test.assertNotIn('problem', SHOTS, SHOTS.get('problem'))
    check_linux_shot(test, SHOTS[name], EXPECTED_SDL)
    return SHOTS[name]


def site_media(folder):
    """Makes `folder`/Media the repository's Media as the browser build packs it: each picture
    of Media/standins in place of its namesake, so that the about picture credits the libraries
    inside the site (libpng, zlib, FreeType) rather than the Linux build's SDL_image and SDL_ttf.
    The Linux side runs with it, so that the page must equal that picture pixel for pixel."""
    source = os.path.join(REPOSITORY, 'Media')
    media = os.path.join(folder, 'Media')
    os.makedirs(media)
    for name in os.listdir(source):
        if name.endswith(('.png', '.ttf')):
            shutil.copyfile(os.path.join(source, name), os.path.join(media, name))
    own_code = os.listdir(os.path.join(source, 'standins'))
    assert 'over.png' in own_code, 'the repository has no Media/standins/over.png'
    for name in own_code:
        shutil.copyfile(os.path.join(source, 'standins', name), os.path.join(media, name))
    return folder


def open_linux_side(shots, site, reference, take_shots):
    """Serves the site, starts shooting the Linux program (take_shots(folder of its Media), in
    a thread) and starts the reference helper: (sites, reader, layout, expected SDL 1.2). Shared
    by every engine's tests."""
    os.makedirs(shots, exist_ok=True)
    sites = Sites(site)
    media_from = site_media(os.path.join(sites.root, 'linux'))
    threading.Thread(target=take_shots, args=(media_from,), daemon=True).start()
    reader = Reference(reference, media_from)
    return sites, reader, reader.ask('layout'), expected_sdl(reader)


def check_not_the_packages_about(test, reference, picture):
    """The about screen in the canvas picture is not the Linux package's: read with the
    repository's own Media, whose about picture credits SDL_image and SDL_ttf, it is no about
    screen. (Had the Linux side run with that picture too, the two would be equal.)"""
    helper = Reference(reference)
    try:
        reading = helper.ask('read', picture, 0, 0, 5)
    finally:
        helper.close()
    test.assertNotEqual(reading['screen'], 'about', 'the page shows the about picture of the Linux package, '
                        'which credits SDL_image and SDL_ttf, not the libraries inside the site')


def setUpModule():
    global SITES, BROWSER, READER, LAYOUT, EXPECTED_SDL
    SITES, READER, LAYOUT, EXPECTED_SDL = open_linux_side(ARGS.shots, ARGS.site, ARGS.reference, take_linux_shots)
    BROWSER = start_browser()


def open_chromium_side(args):
    """For other test files that drive the page as this one does (its Page, in the browser of
    start_browser(), read by the reference helper), without the Linux pictures: this module's
    ARGS, SITES, READER, LAYOUT and BROWSER."""
    global ARGS, SITES, READER, LAYOUT, BROWSER
    os.makedirs(args.shots, exist_ok=True)
    ARGS = args
    SITES = Sites(args.site)
    READER = Reference(args.reference, site_media(os.path.join(SITES.root, 'linux')))
    LAYOUT = READER.ask('layout')
    BROWSER = start_browser()


def close_chromium_side():
    if BROWSER:
        BROWSER.quit()
    if READER:
        READER.close()
    if SITES:
        SITES.close()


def close_linux_side(reader, sites, shots_done):
    """Ends the reference helper and the served sites; the thread that shoots the Linux
    program must have ended with its helper, or the helper's program and X server outlive the
    tests. Shared by every engine's tests."""
    if reader:
        reader.close()
    if sites:
        sites.close()
    if not shots_done.wait(WAIT_LIMIT):
        raise AssertionError('the Linux program was still being shot %d s after the tests' % WAIT_LIMIT)


def tearDownModule():
    if BROWSER:
        BROWSER.quit()
    close_linux_side(READER, SITES, SHOTS_DONE)


def png_size(path_or_bytes):
    """The width and height a PNG's header gives; None when it is no PNG."""
    data = path_or_bytes
    if isinstance(path_or_bytes, str):
        with open(path_or_bytes, 'rb') as picture:
            data = picture.read(32)
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', data[16:24])


class Page(CanvasReading):
    """The page in the browser, as a user sees and touches it; read as canvas_reading reads it
    (a wait goes on while the page shows a message: some tests wait across "Opnieuw starten")."""

    wait_limit = WAIT_LIMIT
    stop_at_message = False
    reader = property(lambda self: READER)
    layout = property(lambda self: LAYOUT)

    def __init__(self, test):
        self.test = test
        self.driver = BROWSER
        self.buttons = 0

    def open(self, url):
        self.driver.get_log('browser')  # (what an earlier page wrote)
        self.driver.get(url)

    def console(self):
        return [entry for entry in self.driver.get_log('browser') if entry['level'] in ('SEVERE', 'WARNING')]

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def poll(self, code, what, *args):
        """Runs the script until it answers something true; that answer."""
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            answer = self.script(code, *args)
            if answer:
                return answer
            if time.monotonic() > deadline:
                self.test.fail('waited in vain for %s' % what)
            time.sleep(POLL)

    def viewport(self, width, height, ratio, mobile=False):
        self.cdp('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=ratio,
                 mobile=mobile, screenWidth=width, screenHeight=height)
        # (A page without a viewport tag, such as the blank one, lays out as a desktop's.)
        self.poll('return (window.innerWidth === arguments[0] && window.innerHeight === arguments[1])'
                  " || !document.querySelector('meta[name=viewport]');",
                  'a viewport of %d by %d' % (width, height), width, height)

    # -- what is seen ----------------------------------------------------------------------

    def box(self):
        """The canvas's place and size in CSS pixels, and the device pixel ratio."""
        return self.script("var r = document.getElementById('tarvo').getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height, window.devicePixelRatio];")

    def element_box(self, name):
        """An element's place and size in CSS pixels; None while it is not shown."""
        return self.script("var e = document.getElementById(arguments[0]);"
                           "if (!e || e.hidden || e.getClientRects().length === 0) return null;"
                           "var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", name)

    def canvas_shown(self):
        return self.element_box('tarvo') is not None

    def description(self):
        return self.script("return document.getElementById('description').textContent;")

    def message(self):
        """The text the page shows instead of the program, or None while the program shows."""
        return self.script("var m = document.getElementById('message');"
                           "return m.hidden ? null : m.innerText;")

    def _file(self, kind):
        """The test's last picture of this kind: what a failure was looking at."""
        return os.path.join(ARGS.shots, '%s-%s.png' % (self.test.id().split('.')[-1], kind))

    def canvas_picture(self, kind='canvas'):
        """The canvas's own pixels as a PNG file: the program's window."""
        data = self.script("return document.getElementById('tarvo').toDataURL('image/png');")
        path = self._file(kind)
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

    def compare_screen(self, reference, ignored=()):
        """The screen's device pixels under the canvas against a window picture (see
        tarvo_web_reference's compare-scaled): each must be sharp and show its pixel."""
        left, top, width, height, ratio = self.box()
        words = ['compare-scaled', reference, 0, 0, self.screen_picture(), left * ratio, top * ratio,
                 width * ratio, height * ratio]
        for area in ignored:
            words += area
        return READER.ask(*words)

    def wait_for_message(self):
        return self.poll("var m = document.getElementById('message');"
                         "return m.hidden ? null : m.innerText;", 'a message instead of the program')

    # -- the pointer -----------------------------------------------------------------------

    def at(self, x, y):
        """Window pixel (x, y) as a point of the page, in its middle."""
        left, top, width, height, _ = self.box()
        return left + (x + 0.5) * width / LAYOUT['window'][0], top + (y + 0.5) * height / LAYOUT['window'][1]

    def mouse(self, kind, x, y):
        self.mouse_at(kind, *self.at(x, y))

    def mouse_at(self, kind, px, py):
        if kind == 'mousePressed':
            self.buttons = 1
        elif kind == 'mouseReleased':
            self.buttons = 0
        self.cdp('Input.dispatchMouseEvent', type=kind, x=px, y=py, button='left' if kind != 'mouseMoved' else
                 ('left' if self.buttons else 'none'), buttons=self.buttons, clickCount=1)

    def move(self, x, y):
        self.mouse('mouseMoved', x, y)

    def click_element(self, name):
        """A real click in the middle of a page element (a button of the page)."""
        box = self.element_box(name)
        self.test.assertIsNotNone(box, '#%s is not shown' % name)
        px, py = box[0] + box[2] / 2, box[1] + box[3] / 2
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.mouse_at(kind, px, py)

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
        self.touch_at(*self.at(x, y))

    def touch_at(self, px, py):
        self.cdp('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': px, 'y': py}])
        self.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def tap_to(self, caption, screen):
        """Taps a caption with a finger and waits for the screen it leads to."""
        self.touch_tap(*LAYOUT['captions'][caption])
        return self.wait_until(lambda r: r['screen'] == screen,
                               'the %s screen after a finger\'s tap on %s' % (screen, caption))

    def open_menu(self, url):
        self.open(url)
        self.wait_for_screen('intro')
        self.follow('start', 'menu')

    def generate(self, algorithm, size=1, tempo=3):
        """From the parameter screen: a maze of that generator, size and tempo, solved."""
        self.set_box('sizes', size)
        self.set_box('tempos', tempo)
        self.set_box('algorithms', algorithm)
        chosen = self.read()
        self.test.assertEqual(
            (chosen['sizes'], chosen['tempos'], chosen['algorithms']),
            ('o' * (size - 1) + 'x' + 'o' * (3 - size), 'o' * (tempo - 1) + 'x' + 'o' * (3 - tempo),
             'o' * (algorithm - 1) + 'x' + 'o' * (4 - algorithm)))
        self.follow('generate', 'maze', cells=5)
        return self.wait_until(lambda r: r['check'] and r['route'] > 0, 'the solved maze with its route', cells=5)


def reached(reading):
    return reading['reached'].count('1')


def within(a, b):
    """Whether every cell reached in a is reached in b."""
    return all(cb == '1' for ca, cb in zip(a, b) if ca == '1')


def intro_maze(page, url):
    """The intro maze's reached cells after a load of url, once it has been seen growing and
    has at least 25."""
    page.open(url)
    enough = max(25, reached(page.wait_for_screen('intro')) + 1)
    return page.wait_until(lambda r: r['screen'] == 'intro' and reached(r) >= enough,
                           '%d cells of the intro maze' % enough)['reached']


def same_maze(a, b):
    # The intro's generator from one seed reaches its cells in one order: two runs with the
    # same seed show one set of reached cells inside the other.
    return within(a, b) or within(b, a)


def intro_mazes(page, url, loads=2):
    return [intro_maze(page, url) for _ in range(loads)]


def differing_intro_mazes(page, url, most_loads=4):
    """Loads url until two loads show different intro mazes, at most most_loads times; the
    mazes seen. Prim's grows from a corner, so of two different mazes of some 25 cells one
    lies inside the other about once in 200 pairs: a third or fourth load settles that,
    where one seed gives one maze every time."""
    grown = [intro_maze(page, url)]
    while len(grown) < most_loads and all_one_maze(grown):
        grown.append(intro_maze(page, url))
    return grown


def all_one_maze(grown):
    return all(same_maze(a, b) for a in grown for b in grown)


class WebTestCase(unittest.TestCase):
    def setUp(self):
        self.page = Page(self)
        self.page.cdp('Emulation.clearDeviceMetricsOverride')


# -- the wrapped files ---------------------------------------------------------------------


# A wrapped file is one call: tarvoFile(name, version, byte length, CRC-32 of the bytes,
# base64 of the gzipped bytes); tarvo.js begins with tarvoFile(name, version) before the glue.
WRAPPER = re.compile(r"""tarvoFile\(("[^"]*"), ("[^"]*"), (\d+), (\d+), '([A-Za-z0-9+/=]*)'\);\n?""")
GLUE_STAMP = re.compile(r"""tarvoFile\(("[^"]*"), ("[^"]*")\);""")


def unwrap(path):
    """A wrapped file's name, version and bytes (checked against its length and checksum)."""
    with open(path, encoding='ascii') as wrapped:
        match = WRAPPER.fullmatch(wrapped.read())
    assert match, '%s is not a wrapped file' % path
    content = gzip.decompress(base64.b64decode(match.group(5)))
    assert len(content) == int(match.group(3)) and zlib.crc32(content) == int(match.group(4)), path
    return json.loads(match.group(1)), json.loads(match.group(2)), content


def wrap(path, name, version, content):
    with open(path, 'w', encoding='ascii', newline='\n') as wrapped:
        wrapped.write("tarvoFile(%s, %s, %d, %d, '%s');\n"
                      % (json.dumps(name), json.dumps(version), len(content), zlib.crc32(content),
                         base64.b64encode(gzip.compress(content, 9, mtime=0)).decode('ascii')))


def site_version(folder):
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as page:
        match = re.search(r'<html[^>]* data-version="([^"]+)"', page.read())
    assert match, 'index.html names no version'
    return match.group(1)


def restamp(folder, names, version):
    """The files `names` of the site in `folder` as of another version: the wrapped ones
    wrapped again with it, the others with the version's text replaced."""
    old = site_version(folder)
    for name in names:
        path = os.path.join(folder, name)
        if name in WRAPPED:
            wrapped_name, _, content = unwrap(path)
            wrap(path, wrapped_name, version, content)
            continue
        with open(path, encoding='utf-8') as source:
            text = source.read()
        assert old in text, '%s does not carry the version %s' % (name, old)
        with open(path, 'w', encoding='utf-8', newline='\n') as out:
            out.write(text.replace(old, version))


def stamped_files(folder):
    """The files of the site that carry its version."""
    version = site_version(folder).encode()
    names = []
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(parent, name)
            with open(path, 'rb') as data:
                if version in data.read():
                    names.append(os.path.relpath(path, folder))
    return names


def new_version(description):
    """A change of the site as a new version of it: another description, every stamped file
    of the new version (as scripts/lib/web-site.py stamps a build)."""
    def change(folder):
        path = os.path.join(folder, 'index.html')
        with open(path, encoding='utf-8') as page:
            text = page.read()
        changed = re.sub(r'(<p id="description">)[^<]*(</p>)', lambda m: m.group(1) + description + m.group(2),
                         text)
        assert changed != text, 'index.html has no description to change'
        with open(path, 'w', encoding='utf-8', newline='\n') as page:
            page.write(changed)
        restamp(folder, stamped_files(folder), hashlib.sha256(description.encode()).hexdigest()[:16])
        relist(folder)
    return change


def relist(folder):
    """The service worker's list of the files it keeps (length, SHA-256), as the files now
    are, as the builder writes it."""
    path = os.path.join(folder, 'service-worker.js')
    with open(path, encoding='utf-8') as worker:
        text = worker.read()
    kept = json.dumps(WEB_SITE.kept_files(folder, site_version(folder)))
    text, count = re.subn(r'^var FILES = .*;$', lambda _: 'var FILES = %s;' % kept, text, flags=re.M)
    assert count == 1, 'service-worker.js has no one line "var FILES = ...;"'
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


def mixed(name):
    """One file of another version than the rest of the site."""
    return lambda folder: restamp(folder, (name,), '0123456789abcdef')


def with_damaged_font(folder):
    """The font's bytes in the packed Media are zeroed and the data wrapped again, whole:
    the page takes it, and the program cannot open the font."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'Media',
                           'db_quarz_mix.ttf'), 'rb') as font_file:
        font = font_file.read()
    path = os.path.join(folder, 'tarvo.data.js')
    name, version, data = unwrap(path)
    at = data.find(font)
    assert at >= 0, 'the font is not in tarvo.data.js'
    wrap(path, name, version, data[:at] + bytes(len(font)) + data[at + len(font):])


def cut_short(name):
    """The file loses its second half, as an interrupted copy leaves it."""
    def change(folder):
        path = os.path.join(folder, name)
        with open(path, 'rb') as wrapped:
            data = wrapped.read()
        with open(path, 'wb') as wrapped:
            wrapped.write(data[:len(data) // 2])
    return change


def without(name):
    return lambda folder: os.remove(os.path.join(folder, name))


# Run before the page's own scripts: the browser as one without DecompressionStream (Safari
# before 16.4, on iPads that take no newer one).
NO_DECOMPRESSION_STREAM = 'delete window.DecompressionStream;\n'
# What shows that pako's inflate unpacked the program: [DecompressionStream's type, pako's type,
# the number of script elements that load pako's inflate].
UNPACKED_BY_PAKO = ("return [typeof DecompressionStream, typeof pako,"
                    " document.querySelectorAll('script[src^=\"pako-inflate.js\"]').length];")


class Start(WebTestCase):
    def test_page_is_dutch_titled_and_self_contained(self):
        self.page.open(SITES.url())
        self.page.wait_for_screen('intro')
        self.assertEqual(self.page.script('return document.documentElement.lang;'), 'nl')
        self.assertEqual(self.page.driver.title, 'Tarvo')
        self.assertTrue(self.page.description().strip())
        self.assertTrue(self.page.script("return document.querySelector('link[rel=icon]') !== null;"))
        origins = self.page.script("return performance.getEntriesByType('resource').map("
                                   "function (e) { return new URL(e.name).origin; });")
        self.assertTrue(origins)
        self.assertEqual(set(origins), {SITES.origin})
        self.assertEqual(self.page.script("var c = document.getElementById('tarvo'); return [c.width, c.height];"),
                         [500, 550])
        self.assertEqual([self.page.script("return document.getElementById(arguments[0]).textContent.trim();", name)
                          for name in ('fullscreen', 'save')], ['Volledig scherm', 'Afbeelding opslaan'])
        # One main landmark holding everything the page shows, one level-one heading, and a
        # canvas that a screen reader can name.
        landmarks = self.page.script(
            "var mains = document.querySelectorAll('main, [role=main]');"
            "var outside = Array.prototype.filter.call(document.body.children, function (e) {"
            "  return e.tagName !== 'SCRIPT' && e.tagName !== 'MAIN'; }).map(function (e) { return e.tagName; });"
            "var canvas = document.getElementById('tarvo');"
            "return [mains.length, outside, mains.length === 1 && mains[0].contains(canvas),"
            "        Array.prototype.map.call(document.querySelectorAll('h1'), function (h) { return h.textContent; }),"
            "        canvas.getAttribute('role'), (canvas.getAttribute('aria-label') || '').trim().length > 0];")
        self.assertEqual(landmarks, [1, [], True, ['Tarvo'], 'img', True])
        self.assertEqual(self.page.console(), [])

    def test_the_intro_maze_grows_and_two_loads_give_different_mazes(self):
        grown = differing_intro_mazes(self.page, SITES.url())
        self.assertFalse(all_one_maze(grown), '%d loads build one maze: %s' % (len(grown), ' and '.join(grown)))

    def test_starts_without_decompression_stream(self):
        remover = self.page.cdp('Page.addScriptToEvaluateOnNewDocument', source=NO_DECOMPRESSION_STREAM)['identifier']
        try:
            self.page.open(SITES.url())
            first = self.page.wait_for_screen('intro')
            self.page.wait_until(lambda r: r['screen'] == 'intro' and reached(r) > reached(first),
                                 'the intro maze to grow')
            self.assertEqual(self.page.script(UNPACKED_BY_PAKO), ['undefined', 'object', 1])
            self.assertEqual(self.page.console(), [])
        finally:
            self.page.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=remover)


class Use(WebTestCase):
    def test_small_fast_maze_is_solved_with_its_route(self):
        self.page.open_menu(SITES.url())
        self.page.follow('menu-params', 'parameters')
        solved = self.page.generate(1)
        self.assertEqual(solved['reached'], '1' * 25)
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
        self.assertFalse(self.page.canvas_shown())
        self.page.click_element('restart')
        self.page.poll("return document.getElementById('message').hidden;", 'the message to go')
        self.page.wait_for_screen('intro')


class Failure(WebTestCase):
    def test_a_missing_file_is_named(self):
        for name in SCRIPTS:
            copy = 'without-' + name
            SITES.copy_folder(copy, without(name))
            for scheme, url in (('http', SITES.url(copy)), ('file', SITES.file_url(copy))):
                with self.subTest(missing=name, scheme=scheme):
                    self.page.open(url)
                    text = self.page.wait_for_message()
                    self.assertIn('Tarvo kon niet starten', text)
                    self.assertIn(name, text)
                    self.assertFalse(self.page.canvas_shown())

    def test_a_cut_short_file_is_named(self):
        for name in SCRIPTS:
            with self.subTest(cut=name):
                SITES.copy_folder('cut-' + name, cut_short(name))
                self.page.open(SITES.file_url('cut-' + name))
                text = self.page.wait_for_message()
                self.assertIn('Tarvo kon niet starten', text)
                self.assertIn(name, text)

    def test_a_file_of_another_version_is_named(self):
        for name in SCRIPTS:
            with self.subTest(other=name):
                self.page.open(SITES.copy('mixed-' + name, mixed(name)))
                text = self.page.wait_for_message()
                self.assertIn('Tarvo kon niet starten', text)
                self.assertIn(name, text)

    def test_a_failed_start_shows_its_exit_code(self):
        self.page.open(SITES.copy('damaged-font', with_damaged_font))
        text = self.page.wait_for_message()
        self.assertIn('Tarvo kon niet starten', text)
        self.assertIn(start_failure_text(4) + ' (code 4)', text)


def start_failure_text(code):
    """What the page must say for an exit code: the program's own table of start-up
    failures as its facts tool tells it, from which the site builder writes the page's."""
    texts = {row['code']: row['text'] for row in program_facts.from_tool(ARGS.facts_tool)['startFailures']}
    if code not in texts:
        raise AssertionError('the program has no start-up failure of code %d' % code)
    return texts[code]


class FromDisk(WebTestCase):
    """index.html opened from a folder, as a double-click opens it: no server at all."""

    def test_the_site_runs_from_a_folder(self):
        folder = tempfile.mkdtemp(prefix='tarvo-disk-')
        try:
            site = os.path.join(folder, 'Tarvo')
            shutil.copytree(ARGS.site, site)
            self.page.open('file://' + urllib.parse.quote(os.path.join(site, 'index.html')))
            first = self.page.wait_for_screen('intro')
            self.page.wait_until(lambda r: r['screen'] == 'intro' and reached(r) > reached(first),
                                 'the intro maze to grow')
            self.page.tap_to('start', 'menu')
            # Nothing of the offline part runs here: no service worker, nothing refused.
            self.assertFalse(self.page.script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller);"))
            registrations = self.page.driver.execute_async_script(
                "var done = arguments[arguments.length - 1];"
                "if (!navigator.serviceWorker) { done(0); return; }"
                "navigator.serviceWorker.getRegistrations().then(function (r) { done(r.length); },"
                " function () { done(0); });")
            self.assertEqual(registrations, 0)
            self.assertEqual(self.page.console(), [])
        finally:
            shutil.rmtree(folder, ignore_errors=True)


# -- every screen --------------------------------------------------------------------------

# Viewports in CSS pixels with their device pixel ratio, and whether the browser takes them
# as a phone's or tablet's (mobile: the page's viewport tag applies, touch is the pointer).
VIEWPORTS = (
    (320, 480, 2, True),
    (480, 320, 2, True),
    (360, 640, 3, True),
    (844, 390, 3, True),
    (768, 1024, 2, True),
    (1024, 768, 2, True),
    (1366, 768, 1, False),
    (1080, 1920, 1, False),
    (1920, 1080, 1, False),
    (2160, 3840, 1, False),
    (3840, 2160, 1, False),
)
# How close the canvas comes to what limits it (the viewport's edge or the page's text and
# controls) on both sides of its limiting direction: the page's own margins, in CSS pixels.
FIT_MARGIN = 24
# Where the viewport is at least this large, there is room for the canvas at 500 by 550 with
# the page's text and controls around it, and the canvas must be larger.
ROOM_FOR_MORE = (700, 800)
# The page's elements that the canvas must neither cover nor be covered by.
PAGE_PARTS = ('description', 'fullscreen', 'save')


def fit_problems(page):
    """What is wrong with how the canvas fits the viewport, as a list of sentences. It must:
    hold 500 by 550 pixels; leave the page without scrolling (scroll size within the
    viewport); lie wholly inside the viewport at 500 by 550 enlarged (to a pixel); overlap
    none of the page's text and controls; reach, in at least one direction (across or up and
    down), within FIT_MARGIN CSS pixels of what stops it on both sides: the viewport's edge
    or the nearest page part beside it; and be larger than 500 by 550 wherever the viewport
    is at least ROOM_FOR_MORE."""
    facts = page.script("""
        var box = function (e) {
            if (!e || e.hidden || e.getClientRects().length === 0) return null;
            var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];
        };
        var canvas = document.getElementById('tarvo');
        var root = document.scrollingElement || document.documentElement;
        return {width: window.innerWidth, height: window.innerHeight,
                scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
                backing: [canvas.width, canvas.height], canvas: box(canvas),
                parts: arguments[0].map(function (name) { return box(document.getElementById(name)); })};
        """, list(PAGE_PARTS))
    problems = []
    vw, vh = facts['width'], facts['height']
    if facts['backing'] != [500, 550]:
        problems.append('the canvas holds %s pixels' % facts['backing'])
    if facts['scrollWidth'] > vw or facts['scrollHeight'] > vh:
        problems.append('the page scrolls: %d by %d in a viewport of %d by %d'
                        % (facts['scrollWidth'], facts['scrollHeight'], vw, vh))
    if facts['canvas'] is None:
        return problems + ['the canvas is not shown']
    left, top, right, bottom = facts['canvas']
    width, height = right - left, bottom - top
    if left < -0.5 or top < -0.5 or right > vw + 0.5 or bottom > vh + 0.5:
        problems.append('the canvas (%s) is not wholly inside the viewport' % facts['canvas'])
    if abs(width * 550 - height * 500) > 550:
        problems.append('the canvas is %.1f by %.1f, not 500 by 550 enlarged' % (width, height))
    parts = [part for part in facts['parts'] if part]
    for name, part in zip(PAGE_PARTS, facts['parts']):
        if part and part[0] < right - 0.5 and part[2] > left + 0.5 and part[1] < bottom - 0.5 \
                and part[3] > top + 0.5:
            problems.append('#%s (%s) overlaps the canvas (%s)' % (name, part, facts['canvas']))
    # What the canvas could grow into: up to the viewport's edge or the nearest page part
    # beside it, on each side.
    across = [p for p in parts if p[0] < right and p[2] > left]   # above or below the canvas
    along = [p for p in parts if p[1] < bottom and p[3] > top]    # left or right of it
    wall_top = max([0] + [p[3] for p in across if p[3] <= top + 0.5])
    wall_bottom = min([vh] + [p[1] for p in across if p[1] >= bottom - 0.5])
    wall_left = max([0] + [p[2] for p in along if p[2] <= left + 0.5])
    wall_right = min([vw] + [p[0] for p in along if p[0] >= right - 0.5])
    fills_height = top - wall_top <= FIT_MARGIN and wall_bottom - bottom <= FIT_MARGIN
    fills_width = left - wall_left <= FIT_MARGIN and wall_right - right <= FIT_MARGIN
    if not (fills_height or fills_width):
        problems.append('the canvas (%.0f, %.0f to %.0f, %.0f) could grow: it keeps more than %d pixels from what '
                        'limits it on one side in both directions (%.0f, %.0f to %.0f, %.0f)'
                        % (left, top, right, bottom, FIT_MARGIN, wall_left, wall_top, wall_right, wall_bottom))
    if vw >= ROOM_FOR_MORE[0] and vh >= ROOM_FOR_MORE[1] and (width <= 500 or height <= 550):
        problems.append('the canvas stays %.1f by %.1f in a viewport of %d by %d' % (width, height, vw, vh))
    return problems


class EveryScreen(WebTestCase):
    def check_fit(self, row, when):
        # (The page fits itself on the resize event, which may come after the new size shows.)
        deadline = time.monotonic() + WAIT_LIMIT
        while fit_problems(self.page) and time.monotonic() < deadline:
            time.sleep(POLL)
        self.assertEqual(fit_problems(self.page), [], 'at %d by %d CSS pixels, ratio %d, %s' % (row[:3] + (when,)))

    def check_sharp(self, row):
        """Where a window pixel is at least a device pixel, each shows as a sharp block."""
        _, _, width, _, ratio = self.page.box()
        if width * ratio < 500:
            return
        self.page.move(*LAYOUT['captions']['menu-about'])  # (a screen at rest: the hover look)
        self.page.wait_until(lambda r: r['screen'] == 'menu', 'the menu at rest')
        canvas = self.page.canvas_picture()
        result = self.page.compare_screen(canvas)
        self.assertEqual(result['differing'], 0, 'at %d by %d, ratio %d, the screen does not show the canvas '
                         'sharply, first at %s' % (row[:3] + (result['first'],)))

    def test_the_canvas_fits_and_taps_act_at_every_size(self):
        """Each size of the table: the page fits, a finger's tap on every caption of the menu
        acts, and a tap on a check box (a target of 20 window pixels) hits it."""
        self.page.viewport(*VIEWPORTS[0])
        self.page.open(SITES.url())
        self.page.wait_for_screen('intro')
        self.check_fit(VIEWPORTS[0], 'loaded at it')
        self.page.tap_to('start', 'menu')
        sizes_box = 1
        for row in VIEWPORTS:
            with self.subTest(viewport=row[:3]):
                self.page.viewport(*row)  # the page is resized, as when a phone turns
                self.check_fit(row, 'resized to it')
                if row[2] > 1:
                    self.check_sharp(row)
                self.page.tap_to('menu-params', 'parameters')
                sizes_box = 3 - sizes_box  # (1 and 2 in turn: a tap on a checked box unchecks it)
                self.page.touch_tap(*LAYOUT['sizes'][sizes_box - 1])
                self.page.wait_until(lambda r, n=sizes_box: r['sizes'][n - 1] == 'x',
                                     'box %d of the sizes checked by a finger' % sizes_box)
                self.page.tap_to('params-back', 'menu')
                for caption, screen in (('menu-howto', 'explanation'), ('menu-about', 'about')):
                    self.page.tap_to(caption, screen)
                    self.page.tap_to('page-back', 'menu')
                self.page.touch_tap(*LAYOUT['captions']['menu-exit'])
                self.assertIn('Tarvo is gesloten.', self.page.wait_for_message())
                box = self.page.element_box('restart')
                self.page.touch_at(box[0] + box[2] / 2, box[1] + box[3] / 2)
                self.page.wait_for_screen('intro')
                self.check_fit(row, 'loaded at it')
                self.page.tap_to('start', 'menu')
        self.assertEqual(self.page.console(), [])


class FullScreen(WebTestCase):
    def test_full_screen_and_back(self):
        self.page.open_menu(SITES.url())
        normal = self.page.box()
        self.page.click_element('fullscreen')
        self.page.poll('return document.fullscreenElement !== null;', 'full screen')
        self.assertTrue(self.page.script(
            "return document.fullscreenElement.contains(document.getElementById('tarvo'));"),
            'what is in full screen does not hold the canvas')
        # As large as fits: it touches both edges of the screen in the limiting direction.
        width, height = self.page.poll("""
            var r = document.getElementById('tarvo').getBoundingClientRect();
            var w = window.innerWidth, h = window.innerHeight;
            var inside = r.left >= -0.5 && r.top >= -0.5 && r.right <= w + 0.5 && r.bottom <= h + 0.5;
            var fills = (r.top <= 1 && r.bottom >= h - 1) || (r.left <= 1 && r.right >= w - 1);
            return inside && fills ? [r.width, r.height] : null;
            """, 'the canvas to fill the screen')
        self.assertLessEqual(abs(width * 550 - height * 500), 550, 'the canvas is %s by %s' % (width, height))
        self.page.tap_to('menu-about', 'about')  # the pointer still finds its pixel
        self.page.tap_to('page-back', 'menu')
        # Leaving, as Esc does (which headless Chromium's window does not carry).
        self.page.script('document.exitFullscreen();')
        self.page.poll('return document.fullscreenElement === null;', 'the end of full screen')
        self.page.poll("""
            var r = document.getElementById('tarvo').getBoundingClientRect(), b = arguments[0];
            return Math.abs(r.left - b[0]) < 0.5 && Math.abs(r.top - b[1]) < 0.5
                && Math.abs(r.width - b[2]) < 0.5 && Math.abs(r.height - b[3]) < 0.5;
            """, 'the canvas back at %s' % normal[:4], normal[:4])
        self.assertEqual(fit_problems(self.page), [])
        self.assertEqual(self.page.console(), [])


class Save(WebTestCase):
    def test_save_downloads_what_the_canvas_shows(self):
        folder = tempfile.mkdtemp(prefix='tarvo-download-')
        try:
            self.page.cdp('Browser.setDownloadBehavior', behavior='allow', downloadPath=folder)
            self.page.open_menu(SITES.url())
            self.page.follow('menu-about', 'about')
            self.page.move(*LAYOUT['captions']['page-back'])  # (at rest in its hover look)
            self.page.wait_until(lambda r: r['screen'] == 'about', 'the about screen')
            before = self.page.canvas_picture('before')
            started = datetime.datetime.now().replace(microsecond=0)
            self.page.click_element('save')
            deadline = time.monotonic() + WAIT_LIMIT
            while not [name for name in os.listdir(folder) if name.endswith('.png')]:
                self.assertLess(time.monotonic(), deadline, 'nothing was downloaded: %s' % os.listdir(folder))
                time.sleep(POLL)
            ended = datetime.datetime.now()
            names = os.listdir(folder)
            self.assertEqual(len(names), 1, names)
            match = re.fullmatch(r'tarvo-(\d{4}-\d\d-\d\d-\d{6})\.png', names[0])
            self.assertIsNotNone(match, names[0])
            stamp = datetime.datetime.strptime(match.group(1), '%Y-%m-%d-%H%M%S')
            self.assertTrue(started <= stamp <= ended, '%s is not the local time of the click (%s to %s)'
                            % (names[0], started, ended))
            saved = os.path.join(folder, names[0])
            self.assertEqual(png_size(saved), (500, 550))
            after = self.page.canvas_picture('after')
            self.assertEqual(READER.ask('compare', before, 0, 0, after, 0, 0, 1)['differing'], 0,
                             'the screen was not at rest')
            result = READER.ask('compare', after, 0, 0, saved, 0, 0, 1)
            self.assertEqual(result['differing'], 0, 'the saved picture differs from the canvas, first at %s'
                             % result['first'])
            shutil.copy(saved, os.path.join(ARGS.shots, 'test_save_downloads_what_the_canvas_shows-saved.png'))
        finally:
            self.page.cdp('Browser.setDownloadBehavior', behavior='default')
            shutil.rmtree(folder, ignore_errors=True)


# -- offline and new versions ---------------------------------------------------------------


# Run before the page's own scripts: records each file's call of tarvoFile (its name and
# version) as the file runs, in window.tarvoSeen.
RECORD_FILES = """
(function () {
    var seen = [], page;
    Object.defineProperty(window, 'tarvoSeen', {value: seen});
    Object.defineProperty(window, 'tarvoFile', {configurable: true, get: function () { return page; },
        set: function (f) { page = function (name, version) { seen.push([name, version]);
                                                              return f.apply(this, arguments); }; }});
})();
"""


def copy_name(folder_path, version):
    """The name of the copy that a site served in `folder_path` ('/', '/tarvo/') keeps of a
    version (its service worker's cache)."""
    return 'tarvo %s %s' % (folder_path, version)


def fetch(url):
    with urllib.request.urlopen(url, timeout=WAIT_LIMIT) as response:
        return response.read()


class Offline(WebTestCase):
    """Served over http://127.0.0.1: installable, kept for visits without network, and a new
    version used whole. Each site address of its own (a port), stopped and started again."""

    def setUp(self):
        super().setUp()
        self.root = tempfile.mkdtemp(prefix='tarvo-offline-')
        self.server = None
        self.recorder = self.page.cdp('Page.addScriptToEvaluateOnNewDocument', source=RECORD_FILES)['identifier']

    def tearDown(self):
        self.page.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=self.recorder)
        if self.server:
            self.server.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def serve(self, folder, port=0):
        if self.server:
            self.server.close()
        self.server = Server(folder, port)
        return self.server.origin + '/'

    def stop(self):
        self.server.close()
        self.server = None

    def visit(self, url, version, description):
        """Opens url and checks that the page and every file that ran are of that version."""
        self.page.open(url)
        self.page.poll("return document.getElementById('message').hidden === false"
                       " || window.tarvoSeen.length === arguments[0];", 'the page to load its files', len(SCRIPTS))
        self.assertIsNone(self.page.message())
        self.page.wait_for_screen('intro')
        self.assertEqual(self.page.script('return document.documentElement.dataset.version;'), version)
        self.assertEqual(self.page.description().strip(), description)
        seen = self.page.script('return window.tarvoSeen;')
        self.assertEqual(sorted(name for name, _ in seen), sorted(SCRIPTS))
        self.assertEqual({v for _, v in seen}, {version}, 'files of several versions ran: %s' % seen)

    def kept(self, version, folder):
        """Waits until the service worker keeps exactly this version, every file of it."""
        names = sorted(os.path.relpath(os.path.join(parent, name), folder)
                       for parent, _, files in os.walk(folder) for name in files)
        # (All but the service worker itself, which the browser keeps.)
        names = [name for name in names if name != 'service-worker.js']
        script = """
            var done = arguments[arguments.length - 1], names = arguments[0];
            caches.keys().then(function (keys) {
                if (keys.length !== 1) { done({caches: keys}); return; }
                caches.open(keys[0]).then(function (cache) {
                    return Promise.all(names.map(function (name) { return cache.match(name); }));
                }).then(function (found) {
                    done({caches: keys, missing: names.filter(function (name, i) { return !found[i]; })});
                });
            }, function (error) { done({error: String(error)}); });
            """
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            state = self.page.driver.execute_async_script(script, names)
            if state.get('caches') == [copy_name('/', version)] and state.get('missing') == []:
                return
            if time.monotonic() > deadline:
                self.fail('the service worker does not keep version %s whole: %s' % (version, state))
            time.sleep(POLL)

    def check_manifest(self, url):
        link = self.page.script("var l = document.querySelector('link[rel=manifest]'); return l && l.href;")
        self.assertTrue(link, 'index.html links no manifest')
        manifest = json.loads(fetch(link))
        self.assertEqual((manifest.get('name'), manifest.get('lang'), manifest.get('display')),
                         ('Tarvo', 'nl', 'standalone'))
        start = urllib.parse.urlsplit(manifest.get('start_url', ''))
        self.assertFalse(start.scheme or start.netloc or start.path.startswith('/'),
                         'start_url %s is not relative' % manifest.get('start_url'))
        self.assertIn(urllib.parse.urljoin(link, manifest['start_url']).split('?')[0], (url, url + 'index.html'))
        pngs = {}
        for icon in manifest.get('icons', []):
            data = fetch(urllib.parse.urljoin(link, icon['src']))
            if icon.get('type') == 'image/png':
                pngs[icon.get('sizes')] = png_size(data[:32])
            elif icon.get('type') == 'image/svg+xml':
                self.assertIn(b'<svg', data[:1000])
                pngs['svg'] = True
        self.assertEqual(pngs, {'192x192': (192, 192), '512x512': (512, 512), 'svg': True})

    def test_installable_kept_offline_and_a_new_version_whole(self):
        old = os.path.join(self.root, 'old')
        shutil.copytree(ARGS.site, old)
        old_version = site_version(old)
        old_text = self.page_text(old)
        new = os.path.join(self.root, 'new')
        shutil.copytree(ARGS.site, new)
        new_version('Een nieuwe versie van Tarvo, met een andere tekst.')(new)
        self.assertNotEqual(site_version(new), old_version)

        url = self.serve(old)
        self.visit(url, old_version, old_text)
        self.check_manifest(url)
        self.page.poll('return navigator.serviceWorker.controller !== null;', 'the service worker to take control')
        self.kept(old_version, old)

        self.stop()  # no network
        self.visit(url, old_version, old_text)

        url = self.serve(new, port=int(url.split(':')[2].rstrip('/')))  # the same address, a new version
        self.visit(url, site_version(new), 'Een nieuwe versie van Tarvo, met een andere tekst.')
        self.kept(site_version(new), new)

        self.stop()
        self.visit(url, site_version(new), 'Een nieuwe versie van Tarvo, met een andere tekst.')
        self.assertEqual(self.page.console(), [])

    @staticmethod
    def page_text(folder):
        with open(os.path.join(folder, 'index.html'), encoding='utf-8') as page:
            return re.search(r'<p id="description">([^<]*)</p>', page.read()).group(1).strip()


# -- one maze for the whole class ------------------------------------------------------------


def settle_on(reader, allowed, canvas_picture, reference, ignored=()):
    """Waits until the canvas (canvas_picture() saves it) equals the Linux picture, within
    the allowance (see allowance()); the last comparison. Shared by every engine's tests."""
    deadline = time.monotonic() + WAIT_LIMIT
    while True:
        words = ['compare', reference, 0, 0, canvas_picture(), 0, 0, 1]
        for area in ignored:
            words += area
        result = reader.ask(*words)
        if within_allowance(result, allowed) or time.monotonic() > deadline:
            return result
        time.sleep(POLL)


def settle(page, shot, name):
    return settle_on(READER, allowance(shot, name), page.canvas_picture, shot['picture'], shot.get('ignored', ()))


class Seed(WebTestCase):
    def test_a_seed_gives_the_linux_programs_maze(self):
        for number, name in enumerate(LAYOUT['generators'], 1):
            with self.subTest(generator=name):
                self.page.open(SITES.url() + '?seed=%d' % CLASS_SEED)
                self.page.wait_for_screen('intro')
                self.assertIn('Startgetal %d' % CLASS_SEED, self.page.description())
                time.sleep(intro_wait(BROWSER_INTRO_WAITS, number) / 1000)  # (any moment must do)
                self.page.follow('start', 'menu')
                self.page.follow('menu-params', 'parameters')
                self.page.generate(number)
                shot = linux_shot(self, 'maze-%d' % number)
                result = settle(self.page, shot, 'maze-%d' % number)
                assert_within(self, result, allowance(shot, 'maze-%d' % number),
                              'the maze of %s with seed %d' % (name, CLASS_SEED))
        self.assertEqual(self.page.console(), [])

    def test_a_seed_gives_one_intro_maze(self):
        grown = intro_mazes(self.page, SITES.url() + '?seed=%d' % CLASS_SEED)
        self.assertTrue(same_maze(*grown), 'two loads with one seed build different mazes: %s and %s'
                        % tuple(grown))

    def test_an_invalid_seed_is_ignored(self):
        for value in ('abc', '4294967296', '-1'):
            with self.subTest(seed=value):
                grown = differing_intro_mazes(self.page, SITES.url() + '?seed=' + urllib.parse.quote(value))
                self.assertFalse(all_one_maze(grown), '%d loads build one maze: %s' % (len(grown), ' and '.join(grown)))
                self.assertIn('genegeerd', self.page.description())
                self.assertEqual(self.page.console(), [])


class Pixels(WebTestCase):
    def test_still_screens_equal_the_linux_window(self):
        caption_to = {'params': 'menu-params', 'howto': 'menu-howto', 'about': 'menu-about'}
        for name in ('menu', 'params', 'howto', 'about'):
            shot = linux_shot(self, name)
            with self.subTest(screen=name):
                self.page.open_menu(SITES.url())
                if name in caption_to:
                    self.page.follow(caption_to[name], shot['screen'])
                self.page.move(*shot['pointer'])
                result = settle(self.page, shot, name)
                assert_within(self, result, allowance(shot, name), 'the canvas')
                # What the screen shows of the canvas, too (its device pixels counted as the
                # window pixels under them).
                result = self.page.compare_screen(shot['picture'], shot['ignored'])
                assert_within(self, result, allowance(shot, name), 'the screen', count='windowPixels')
                if name == 'about':
                    check_not_the_packages_about(self, ARGS.reference, self.page.canvas_picture())

    def test_crisp_at_device_pixel_ratio_2(self):
        self.page.viewport(900, 900, 2)
        self.page.open_menu(SITES.url())
        self.page.move(LAYOUT['window'][0] - 5, 5)
        self.page.wait_until(lambda r: r['screen'] == 'menu', 'the menu at rest')
        ratio = self.page.box()[4]
        self.assertEqual(ratio, 2)
        result = self.page.compare_screen(self.page.canvas_picture())
        self.assertEqual(result['differing'], 0,
                         'a window pixel is not one sharp block, first at %s' % result['first'])


class Licences(unittest.TestCase):
    def test_every_library_the_about_screen_credits_has_its_licence_at_that_version(self):
        """The site's about picture credits libpng, zlib and FreeType at the versions that
        tools/media_mazes.json records; licences/ must hold each one's licence, built from a
        version of that series (the credits go stale when the sources move on)."""
        with open(os.path.join(REPOSITORY, 'tools', 'media_mazes.json'), encoding='utf-8') as record:
            credited = json.load(record)['own_code_libraries']
        self.assertEqual(sorted(credited), ['freetype', 'libpng', 'zlib'])
        for name, series in sorted(credited.items()):
            with self.subTest(library=name):
                with open(os.path.join(ARGS.site, 'licences', name + '.txt'), encoding='utf-8') as licence:
                    text = licence.read()
                origin = re.match(r'Built from the Debian source package [a-z0-9.+-]+, version (?:\d+:)?(\S+) ', text)
                self.assertTrue(origin, 'licences/%s.txt does not name its source and version' % name)
                self.assertTrue(origin.group(1).startswith(series + '.'), 'licences/%s.txt is of version %s, the '
                                'about screen credits %s' % (name, origin.group(1), series))
                if name == 'freetype':
                    self.assertIn('The FreeType Project LICENSE', text)


# The order the tests run in: those that compare with the Linux program last, so that its
# pictures are taken meanwhile.
ORDER = (Start, Licences, Use, Failure, FromDisk, EveryScreen, FullScreen, Save, Offline, Seed, Pixels)


def load_tests(loader, standard_tests, pattern):
    suite = unittest.TestSuite()
    for case in ORDER:
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


def chromium_arguments(description, shots):
    """The arguments of a test file that drives the page in Chromium as this one does; the
    pictures of failing checks go to the folder `shots` under the temporary folder unless
    --shots names another."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--chromium', default='', help="Chromium itself (default: chromium-driver's choice)")
    parser.add_argument('--chromedriver', default=shutil.which('chromedriver') or '/usr/bin/chromedriver')
    parser.add_argument('--shots', default=os.path.join(tempfile.gettempdir(), shots))
    return parser


def main():
    global ARGS
    parser = chromium_arguments(__doc__, 'tarvo-web-shots')
    parser.add_argument('--facts-tool', required=True, help="the program's facts tool, tarvo_facts")
    ARGS, rest = parser.parse_known_args()
    for name in SITE_FILES:
        if not os.path.isfile(os.path.join(ARGS.site, name)):
            sys.exit('no %s in %s: build the site with scripts/build-web.sh' % (name, ARGS.site))
    if not os.access(ARGS.chromedriver, os.X_OK):
        sys.exit('no %s: install chromium and chromium-driver (scripts/setup.sh --tests)' % ARGS.chromedriver)
    unittest.main(module=__name__, argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
