#!/usr/bin/python3
"""The page's "Delen" in headless Chromium: the address with the class seed, the seed it
takes when the address has none, its QR code, copying, the dialog's keys and fit, and the
page opened from disk. Driven as web_test.py drives the page (its Page and browser).

    share_test.py --site DIR --reference PROGRAM [--chromium PATH] [--chromedriver PATH]
                  [--shots DIR] [unittest arguments]

The QR code is read back from a screenshot with zbarimg (zbar-tools). A failing check
leaves the pictures it looked at in the --shots folder; the dialog's screenshots at a
phone's and a projector's size are left there too.
"""
import base64
import os
import shutil
import subprocess
import sys
import time
import unittest
import urllib.parse

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import web_test
from web_test import Page, Reference, Sites, WebTestCase, settle_on, site_media, start_browser

ARGS = None
SEED_LIMIT = 4294967295
# Where the QR code must be largest: a projector's window, and the least side it must have
# there in CSS pixels (more than half of the window's height, to be scanned across a room).
PROJECTOR = (1920, 1080, 1, False)
PROJECTOR_CODE = 600
# The dialog must fit these viewports (CSS pixels, device pixel ratio, mobile) whole: the
# smallest phone, a common phone and the projector.
PHONES = ((320, 480, 2, True), (390, 844, 3, True))
VIEWPORTS = PHONES + (PROJECTOR,)
# Where the page's parts stand, in CSS pixels (left, top, width, height): the canvas, the
# buttons over its controls (tarvo-access.js), the text line and the page's own buttons.
PLACES = """
    var box = function (e) { var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    var all = function (selector) { return Array.prototype.map.call(document.querySelectorAll(selector), box); };
    return {canvas: box(document.getElementById('tarvo')), over: all('#access button'),
            text: box(document.getElementById('description')), buttons: all('#controls button')};
"""


def setUpModule():
    os.makedirs(ARGS.shots, exist_ok=True)
    web_test.ARGS = ARGS
    web_test.SITES = Sites(ARGS.site)
    web_test.READER = Reference(ARGS.reference, site_media(os.path.join(web_test.SITES.root, 'linux')))
    web_test.LAYOUT = web_test.READER.ask('layout')
    web_test.BROWSER = start_browser()


def tearDownModule():
    if web_test.BROWSER:
        web_test.BROWSER.quit()
    if web_test.READER:
        web_test.READER.close()
    if web_test.SITES:
        web_test.SITES.close()


def seed_of(address):
    """The seed an address gives (its ?seed=), or None."""
    return urllib.parse.parse_qs(urllib.parse.urlsplit(address).query).get('seed', [None])[0]


def valid_seed(value):
    return value is not None and value.isdigit() and int(value) <= SEED_LIMIT


class SharePage(Page):
    """The page with its "Delen" dialog."""

    def dialog(self):
        """What the dialog shows, or None while it is closed."""
        return self.script("""
            var backdrop = document.getElementById('share-backdrop');
            if (backdrop.hidden) return null;
            var shown = function (id) {
                var e = document.getElementById(id);
                return !e.hidden && e.getClientRects().length > 0;
            };
            var dialog = document.getElementById('share-dialog');
            var code = document.getElementById('share-qr').getBoundingClientRect();
            var box = dialog.getBoundingClientRect();
            var root = document.scrollingElement || document.documentElement;
            return {
                role: dialog.getAttribute('role'), modal: dialog.getAttribute('aria-modal'),
                title: document.getElementById(dialog.getAttribute('aria-labelledby')).textContent,
                how: document.getElementById('share-how').textContent,
                address: shown('share-address') ? document.getElementById('share-address').textContent : null,
                copy: shown('share-copy'),
                code: shown('share-qr') ? [code.left, code.top, code.width, code.height] : null,
                status: document.getElementById('share-status').textContent,
                focus: document.activeElement ? document.activeElement.id : null,
                inside: dialog.contains(document.activeElement),
                box: [box.left, box.top, box.right, box.bottom],
                cut: dialog.scrollHeight > dialog.clientHeight + 1 || dialog.scrollWidth > dialog.clientWidth + 1,
                viewport: [window.innerWidth, window.innerHeight],
                scroll: [root.scrollWidth, root.scrollHeight],
            };""")

    def open_dialog(self):
        self.click_element('share')
        return self.poll("return !document.getElementById('share-backdrop').hidden;", 'the "Delen" dialog') and \
            self.dialog()

    def wait_for_code(self):
        """The dialog, once its QR code is drawn and placed."""
        self.poll("var c = document.getElementById('share-qr');"
                  "return !c.hidden && c.width > 0 && c.getBoundingClientRect().width > 0;", 'the QR code')
        return self.dialog()

    def places_on_intro(self):
        """PLACES, once the intro shows with its button over the canvas."""
        self.wait_for_screen('intro')
        self.poll("return document.querySelectorAll('#access button').length > 0;", 'the button over the intro')
        return self.script(PLACES)

    def close_dialog(self):
        self.click_element('share-close')
        self.poll("return document.getElementById('share-backdrop').hidden;", 'the dialog to close')

    def keys(self, *keys):
        """Presses and releases each key in turn (the focused element gets them)."""
        ActionChains(self.driver).send_keys(*keys).perform()

    def back_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def screen_area(self, name, area):
        """The screen's device pixels in a CSS area (left, top, width, height) as a PNG file."""
        left, top, width, height = area
        data = self.cdp('Page.captureScreenshot', format='png',
                        clip={'x': left, 'y': top, 'width': width, 'height': height, 'scale': 1})['data']
        path = os.path.join(ARGS.shots, '%s-%s.png' % (self.test.id().split('.')[-1], name))
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))
        return path

    def solved_maze(self, kind):
        """From the intro: a "Klein", "Snel" maze of the first generator, solved and held
        still; its picture (the test's file of that kind)."""
        self.wait_for_screen('intro')
        self.follow('start', 'menu')
        self.follow('menu-params', 'parameters')
        self.generate(1)
        held = self.canvas_picture(kind)
        deadline = time.monotonic() + web_test.WAIT_LIMIT
        while True:
            time.sleep(web_test.POLL)
            now = self.canvas_picture(kind + '-again')
            if web_test.READER.ask('compare', held, 0, 0, now, 0, 0, 1)['differing'] == 0:
                return held
            if time.monotonic() > deadline:
                self.test.fail('the solved maze does not hold still')
            os.replace(now, held)


def decoded(picture):
    """What zbarimg reads as QR codes in a picture, one text a line."""
    result = subprocess.run(['zbarimg', '--raw', '-q', '-Sdisable', '-Sqrcode.enable', picture],
                            capture_output=True, text=True, check=False)
    return result.stdout.splitlines()


class Share(WebTestCase):
    def setUp(self):
        super().setUp()
        self.page = SharePage(self)

    def test_the_address_carries_the_class_seed(self):
        """Without a valid seed a new one is taken, which the address bar, the text line and the
        program follow; a valid one stays. Other parameters stay."""
        for query, kept in (('?klas=3b', None), ('?seed=abc&klas=3b', None), ('?klas=3b&seed=42', '42')):
            with self.subTest(query=query):
                self.page.open(web_test.SITES.url() + query)
                self.page.wait_for_screen('intro')
                address = self.page.open_dialog()['address']
                seed = seed_of(address)
                self.assertTrue(valid_seed(seed), 'the address %s has no valid seed' % address)
                if kept:
                    self.assertEqual(seed, kept)
                self.assertEqual(urllib.parse.parse_qs(urllib.parse.urlsplit(address).query)['klas'], ['3b'])
                self.assertEqual(self.page.script('return location.href;'), address, 'the address bar')
                self.assertIn('Startgetal %s:' % seed, self.page.description())
                self.page.close_dialog()
                self.assertEqual(self.page.open_dialog()['address'], address, 'a second opening')
                self.page.close_dialog()
                self.assertEqual(self.page.console(), [])

    def test_the_new_seed_gives_the_next_maze(self):
        """The maze after "Delen" took a new seed is the maze the address gives."""
        self.page.open(web_test.SITES.url())
        self.page.wait_for_screen('intro')
        seed = seed_of(self.page.open_dialog()['address'])
        self.page.close_dialog()
        shared = self.page.solved_maze('after-delen')
        self.page.open(web_test.SITES.url() + '?seed=' + seed)
        self.page.solved_maze('from-address')
        result = settle_on(web_test.READER, (0, 0), lambda: self.page.canvas_picture('from-address'), shared)
        self.assertEqual(result['differing'], 0, 'the maze after "Delen" (seed %s) differs from the maze of its '
                         'address, first at %s' % (seed, result['first']))
        self.assertEqual(self.page.console(), [])

    def test_the_page_fits_itself_to_the_text_of_a_new_seed(self):
        """The text line naming the seed "Delen" took may need a line more than the line it
        replaces: the canvas, the buttons over it and the page's own buttons then stand where a
        fresh load with that seed puts them."""
        heights = []  # the text line's, before and after "Delen"
        for row in PHONES:
            with self.subTest(viewport=row[:3]):
                self.page.viewport(*row)
                self.page.open(web_test.SITES.url())
                before = self.page.places_on_intro()
                seed = seed_of(self.page.open_dialog()['address'])
                self.page.close_dialog()
                adopted = self.page.script(PLACES)
                heights.append((before['text'][3], adopted['text'][3]))
                self.page.open(web_test.SITES.url() + '?seed=' + seed)
                self.assertEqual(adopted, self.page.places_on_intro(),
                                 'the page after "Delen" took seed %s, against a load with it' % seed)
        self.assertTrue(any(before != after for before, after in heights),
                        'the seed\'s text line took as many lines as the line it replaced: %s' % heights)
        self.assertEqual(self.page.console(), [])

    def test_the_dialog_fits_and_its_code_reads_as_the_address(self):
        for row in VIEWPORTS:
            with self.subTest(viewport=row[:3]):
                self.page.viewport(*row)
                self.page.open(web_test.SITES.url() + '?seed=42')
                self.page.wait_for_screen('intro')
                self.page.open_dialog()
                shown = self.page.wait_for_code()
                self.assertEqual(seed_of(shown['address']), '42')
                width, height = shown['viewport']
                left, top, right, bottom = shown['box']
                self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                                'the dialog %s lies outside the viewport of %d by %d' % (shown['box'], width, height))
                self.assertFalse(shown['cut'], 'the dialog cuts off what it holds')
                self.assertTrue(shown['scroll'][0] <= width and shown['scroll'][1] <= height, 'the page scrolls')
                side = shown['code'][2]
                self.assertEqual(shown['code'][3], side)
                if row == PROJECTOR:
                    self.assertGreaterEqual(side, PROJECTOR_CODE)
                code = self.page.screen_area('qr-%dx%d' % row[:2], shown['code'])
                with Image.open(code) as picture:
                    colours = {colour for _, colour in picture.convert('RGB').getcolors(1 << 16)}
                self.assertEqual(colours, {(0, 0, 0), (255, 255, 255)}, 'the code is not sharp black on white')
                self.assertEqual(decoded(code), [shown['address']])
                self.page.screen_area('dialog-%dx%d' % row[:2], [0, 0, width, height])
                self.page.close_dialog()
        self.assertEqual(self.page.console(), [])

    def test_copy_puts_the_address_on_the_clipboard(self):
        self.page.cdp('Browser.grantPermissions', origin=web_test.SITES.origin,
                      permissions=['clipboardReadWrite', 'clipboardSanitizedWrite'])
        try:
            self.page.open(web_test.SITES.url() + '?seed=42')
            self.page.wait_for_screen('intro')
            address = self.page.open_dialog()['address']
            self.page.click_element('share-copy')
            self.page.poll("return document.getElementById('share-status').textContent === 'Gekopieerd';",
                           '"Gekopieerd"')
            pasted = self.page.driver.execute_async_script(
                "var done = arguments[arguments.length - 1];"
                "navigator.clipboard.readText().then(done, function (e) { done('refused: ' + e); });")
            self.assertEqual(pasted, address)
        finally:
            self.page.cdp('Browser.resetPermissions')

    def test_from_disk_it_tells_the_seed_and_how_to_use_it(self):
        self.page.open(web_test.SITES.file_url(os.path.basename(web_test.SITES.copy_folder('disk'))))
        self.page.wait_for_screen('intro')
        shown = self.page.open_dialog()
        seed = self.page.poll("var m = /Startgetal (\\d+)\\./.exec(document.getElementById('share-how').textContent);"
                              "return m && m[1];", 'the seed in the dialog')
        self.assertTrue(valid_seed(seed), seed)
        for words in ('?seed=' + seed, 'TARVO_SEED=' + seed):
            self.assertIn(words, shown['how'])
        self.assertEqual((shown['address'], shown['copy'], shown['code']), (None, False, None))
        self.assertIn('Startgetal %s:' % seed, self.page.description())
        self.page.close_dialog()
        self.assertEqual(self.page.console(), [])

    def test_the_dialog_by_keys(self):
        """On a screen with "Terug", whose key Escape also is: Escape closes the dialog alone."""
        self.page.open_menu(web_test.SITES.url() + '?seed=42')
        self.page.follow('menu-about', 'about')
        self.page.script('window.clicks = 0; var click = Module.tarvoClick;'
                         'Module.tarvoClick = function (x, y) { window.clicks++; click(x, y); };')
        self.page.script("document.getElementById('share').focus();")
        self.page.keys(Keys.ENTER)
        shown = self.page.poll("return !document.getElementById('share-backdrop').hidden;", 'the dialog') and \
            self.page.dialog()
        self.assertEqual((shown['role'], shown['modal'], shown['title']), ('dialog', 'true', 'Tarvo delen'))
        self.assertTrue(shown['inside'], 'focus is on #%s, outside the dialog' % shown['focus'])
        buttons = ['share-copy', 'share-close']
        focused = [shown['focus']]
        for key in (Keys.TAB, Keys.TAB, Keys.TAB, None):
            if key:
                self.page.keys(key)
            else:
                self.page.back_tab()
            focused.append(self.page.dialog()['focus'])
        self.assertEqual(focused, ['share-copy', 'share-close', 'share-copy', 'share-close', 'share-copy'],
                         'Tab goes round the dialog\'s buttons %s' % buttons)
        self.page.keys(Keys.ESCAPE)
        self.assertIsNone(self.page.dialog(), 'Escape leaves the dialog open')
        self.assertEqual(self.page.script('return document.activeElement.id;'), 'share')
        self.assertEqual(self.page.script('return window.clicks;'), 0, 'Escape in the dialog also went back')
        # "Sluiten" by keys.
        self.page.keys(Keys.ENTER)
        self.page.poll("return !document.getElementById('share-backdrop').hidden;", 'the dialog again')
        self.page.keys(Keys.TAB, Keys.ENTER)
        self.assertIsNone(self.page.dialog(), '"Sluiten" leaves the dialog open')
        self.assertEqual(self.page.script('return document.activeElement.id;'), 'share')
        self.assertEqual(self.page.console(), [])


def main():
    global ARGS
    ARGS, rest = web_test.chromium_arguments(__doc__, 'tarvo-share-shots').parse_known_args()
    if not os.path.isfile(os.path.join(ARGS.site, 'tarvo-share.js')):
        sys.exit('no tarvo-share.js in %s: build the site with scripts/build-web.sh' % ARGS.site)
    if not shutil.which('zbarimg'):
        sys.exit('no zbarimg: install zbar-tools (scripts/setup.sh --tests)')
    unittest.main(module=__name__, argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
