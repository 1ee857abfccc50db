#!/usr/bin/python3
"""The site's offline copy on networks that fail it (school networks), in headless Chromium,
driven as web_test.py drives the page (its Page and browser), served from 127.0.0.1:

- two copies of the site on one server, in folders of their own, each keep their own copy and
  start without network afterwards;
- a server that stalls: the page starts from the copy, after its few seconds' wait;
- a login page answering every address: the page starts from the copy; on a first visit, with
  the page let through and the login page answering the rest, the page says it could not start;
- the copy is kept only whole: a file cut short, a login page in a file's place or a file of
  another version keeps nothing;
- the worker fails no request: where the browser's storage of copies fails and the network
  fails too, the page is still answered, at once, with the page's own message that Tarvo
  could not start; an address with a malformed escape is answered, not thrown on;
- a program the browser refuses to start is named in the page's words, not the engine's.

    network_test.py --site DIR --reference PROGRAM [--chromium PATH] [--chromedriver PATH]
                    [--shots DIR] [unittest arguments]

(A new version used whole on the next visit is web_test.py's Offline test.)
"""
import contextlib
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium.common.exceptions import TimeoutException

import web_test
from web_test import QuietHandler, WebTestCase, copy_name, cut_short, mixed, new_version, site_version

ARGS = None
# How long a stalled server holds each request before it gives up (it answers nothing): far
# longer than the page waits for it, and bounded, so that no test outlives it.
STALL = 60
# The page arrives within this many seconds while the server stalls: the service worker's
# wait for the server (3 s) and starting from the copy, with room for a loaded machine; far
# less than the stall.
STALLED_PAGE_LIMIT = 15
LOGIN_PAGE = (b'<!DOCTYPE html><html lang="nl"><head><title>Inloggen</title></head><body>'
              b'<h1>Schoolnetwerk</h1><form><input name="user"><button>Inloggen</button></form></body></html>\n')


def setUpModule():
    web_test.open_chromium_side(ARGS)


def tearDownModule():
    web_test.close_chromium_side()


class Served:
    """A server on 127.0.0.1 with a handler of the test's; `seen` the paths it was asked for.
    On the port of an earlier one, it is the same site address (origin) to the browser."""

    def __init__(self, handler, port=0):
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
        self.server.seen = []
        self.server.stopped = False
        self.port = self.server.server_address[1]
        self.origin = 'http://127.0.0.1:%d' % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def seen(self):
        return self.server.seen

    def close(self):
        self.server.stopped = True
        self.server.shutdown()
        self.server.server_close()


class Handler(QuietHandler):
    """A handler of the test's servers. Once its server is stopped it answers nothing, also on
    a connection the browser opened ahead of its next request, which the stopped server's
    thread still holds."""

    def parse_request(self):
        if self.server.stopped:
            self.close_connection = True
            return False
        return super().parse_request()


def site_handler(folder):
    class Site(Handler):
        def do_GET(self):
            self.server.seen.append(self.path)
            super().do_GET()
    return functools.partial(Site, directory=folder)


def portal_handler(folder, let_through=()):
    """A school network's login page (200, HTML) for every address but the site's files named
    in let_through ('' is the folder's own address)."""
    class Portal(Handler):
        def do_GET(self):
            self.server.seen.append(self.path)
            if urllib.parse.urlsplit(self.path).path.lstrip('/') in let_through:
                super().do_GET()
                return
            self.send_response(200)
            self.send_header('Content-Type', 'text/html; charset=utf-8')
            self.send_header('Content-Length', str(len(LOGIN_PAGE)))
            self.end_headers()
            self.wfile.write(LOGIN_PAGE)
    return functools.partial(Portal, directory=folder)


def stalling_handler(release):
    """A server that takes every request and answers nothing until released or STALL has
    passed; then it closes the connection."""
    class Stalling(Handler):
        def do_GET(self):
            self.server.seen.append(self.path)
            release.wait(STALL)
            self.close_connection = True
    return Stalling


def dropping_handler():
    """A network that fails: every connection closed without an answer."""
    class Dropping(Handler):
        def handle(self):
            request = self.rfile.readline().decode('latin-1').split()
            if len(request) > 1:
                self.server.seen.append(request[1])
    return Dropping


def with_login_page_for(name):
    """A login page in place of one file of the site."""
    def change(folder):
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(LOGIN_PAGE)
    return change


# What the origin's service workers keep: {copy's name: the paths it holds}.
COPIES = """
var done = arguments[arguments.length - 1];
caches.keys().then(function (names) {
    return Promise.all(names.map(function (name) {
        return caches.open(name).then(function (cache) { return cache.keys(); }).then(function (requests) {
            return [name, requests.map(function (r) { return new URL(r.url).pathname; })];
        });
    }));
}).then(function (copies) {
    var kept = {};
    copies.forEach(function (copy) { kept[copy[0]] = copy[1].sort(); });
    done(kept);
}, function (error) { done({error: String(error)}); });
"""

# Keeps a file in a copy named as the site's workers named their copies before they named
# them by the site's folder.
FORMER_COPY = """
var done = arguments[arguments.length - 1];
caches.open('tarvo-0123456789abcdef').then(function (cache) {
    return cache.put('index.html', new Response('<!DOCTYPE html>'));
}).then(function () { done(); });
"""

# Registers the page's service worker (as the page does) and waits until its install has
# ended: 'activated', or 'redundant' when it refused.
INSTALLED = """
var done = arguments[arguments.length - 1];
navigator.serviceWorker.register('service-worker.js').then(function (registration) {
    var worker = registration.installing || registration.waiting || registration.active;
    var ended = function () { return worker.state === 'activated' || worker.state === 'redundant'; };
    if (ended()) { done(worker.state); return; }
    worker.addEventListener('statechange', function () { if (ended()) done(worker.state); });
}, function (error) { done('refused: ' + error); });
"""


# Put after a copy's service worker's 'use strict': keeps what the worker's code throws or
# leaves rejected, and answers a message from the page with it (THROWN).
KEEP_WORKER_ERRORS = """
var testErrors = [];
self.addEventListener('error', function (event) { testErrors.push(String(event.message)); });
self.addEventListener('unhandledrejection', function (event) { testErrors.push('unhandled: ' + event.reason); });
self.addEventListener('message', function (event) { event.ports[0].postMessage(testErrors); });
"""

THROWN = """
var done = arguments[arguments.length - 1];
var channel = new MessageChannel();
channel.port1.onmessage = function (event) { done(event.data); };
navigator.serviceWorker.controller.postMessage('errors', [channel.port2]);
"""

# The page's fetch of an address relative to it: its status, or the error.
FETCHED = """
var done = arguments[arguments.length - 1];
fetch(arguments[0]).then(function (response) { done(response.status); }, function (error) { done(String(error)); });
"""

# Whether the page may keep copies: what opening one gives.
OPENING_A_COPY = """
var done = arguments[arguments.length - 1];
caches.open('tarvo test').then(function () { done('opened'); }, function (error) { done(String(error)); });
"""

# A program the browser refuses to start: instantiating it fails with the engine's own words.
REFUSED_PROGRAM = """
WebAssembly.instantiate = function () {
    return Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory'));
};
"""


def with_worker_errors_kept(folder):
    path = os.path.join(folder, 'service-worker.js')
    strict = "\n'use strict';\n"
    with open(path, encoding='utf-8') as worker:
        text = worker.read()
    assert strict in text, 'the service worker has no line \'use strict\''
    with open(path, 'w', encoding='utf-8') as worker:
        worker.write(text.replace(strict, strict + KEEP_WORKER_ERRORS.lstrip('\n'), 1))


@contextlib.contextmanager
def failing_copies(page, origin):
    """The browser's storage of copies (CacheStorage) failing for every site: opening a copy
    fails, as where the storage was cleared under the browser or is damaged. The origin's copies
    are cleared and the storage's folder in the browser's profile is made a file; afterwards
    the folder is made again."""
    profile = page.driver.capabilities['chrome']['userDataDir']
    folders = [os.path.join(parent, name) for parent, names, _ in os.walk(profile) for name in names
               if name == 'CacheStorage']
    page.test.assertEqual(len(folders), 1, 'no one CacheStorage folder in the profile %s' % profile)
    page.cdp('Storage.clearDataForOrigin', origin=origin, storageTypes='cache_storage')
    shutil.rmtree(folders[0])
    with open(folders[0], 'w'):
        pass
    try:
        yield
    finally:
        os.remove(folders[0])
        os.mkdir(folders[0])
        page.cdp('Storage.clearDataForOrigin', origin=origin, storageTypes='cache_storage')


def site_paths(folder, folder_path):
    """Every file of a site but its service worker, as paths under folder_path."""
    return sorted(folder_path + os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, '/')
                  for parent, _, files in os.walk(folder) for name in files if name != 'service-worker.js')


class Network(WebTestCase):
    def setUp(self):
        super().setUp()
        self.root = tempfile.mkdtemp(prefix='tarvo-network-')
        self.servers = []
        self.release = threading.Event()

    def tearDown(self):
        self.release.set()
        for server in self.servers:
            server.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def serve(self, handler, port=0):
        """A server on a port of its own, or in place of the one on `port`."""
        for server in [s for s in self.servers if s.port == port]:
            server.close()
            self.servers.remove(server)
        server = Served(handler, port)
        self.servers.append(server)
        return server

    def site(self, name, change=None):
        folder = os.path.join(self.root, name)
        shutil.copytree(ARGS.site, folder)
        if change:
            change(folder)
        return folder

    def start(self, url, version):
        """Opens url and waits until the program of `version` shows its intro."""
        self.page.open(url)
        self.assertIsNone(self.page.message())
        self.page.wait_for_screen('intro')
        self.assertEqual(self.page.script('return document.documentElement.dataset.version;'), version)

    def copies(self):
        return self.page.driver.execute_async_script(COPIES)

    def wait_for_copy(self, folder, folder_path):
        """Waits until the site in `folder`, served at folder_path, has its whole copy kept."""
        name = copy_name(folder_path, site_version(folder))
        expected = site_paths(folder, folder_path)
        deadline = time.monotonic() + web_test.WAIT_LIMIT
        while True:
            copies = self.copies()
            if copies.get(name) == expected:
                return
            if time.monotonic() > deadline:
                self.fail('waited in vain for the copy %s, whole; the origin keeps %s'
                          % (name, {copy: len(paths) for copy, paths in copies.items()}))
            time.sleep(web_test.POLL)

    def kept_start(self, url, folder):
        """The site's first visit at url (served at its origin's root): it starts and its
        copy is kept."""
        self.start(url, site_version(folder))
        self.wait_for_copy(folder, '/')

    def test_two_copies_on_one_server_each_kept_offline(self):
        root = os.path.join(self.root, 'server')
        os.makedirs(root)
        first = self.site(os.path.join('server', 'tarvo'))
        second = self.site(os.path.join('server', 'tarvo-test'), new_version('Tarvo om te proberen.'))
        server = self.serve(site_handler(root))
        for folder in (first, second):
            self.start('%s/%s/' % (server.origin, os.path.basename(folder)), site_version(folder))
            self.wait_for_copy(folder, '/%s/' % os.path.basename(folder))
            if folder == first:
                # A copy as the workers before folder names kept it, which the next one removes.
                self.page.driver.execute_async_script(FORMER_COPY)
        # Each copy kept beside the other, and the former copy gone: removed as the second
        # worker activates, which may come a moment after its copy is whole.
        expected = sorted(copy_name('/%s/' % os.path.basename(folder), site_version(folder))
                          for folder in (first, second))
        deadline = time.monotonic() + web_test.WAIT_LIMIT
        while sorted(self.copies()) != expected and time.monotonic() < deadline:
            time.sleep(web_test.POLL)
        self.assertEqual(sorted(self.copies()), expected)
        server.close()
        self.servers.remove(server)
        for folder in (first, second):
            with self.subTest(copy=os.path.basename(folder)):
                self.start('http://127.0.0.1:%d/%s/' % (server.port, os.path.basename(folder)), site_version(folder))

    def test_a_stalled_server_starts_the_page_from_the_copy(self):
        folder = self.site('site')
        served = self.serve(site_handler(folder))
        self.kept_start(served.origin + '/', folder)
        stalled = self.serve(stalling_handler(self.release), served.port)
        self.start(stalled.origin + '/', site_version(folder))
        self.assertIn('/', stalled.seen, 'the page was not asked of the server first')
        arrived = self.page.script("return performance.getEntriesByType('navigation')[0].responseEnd;")
        self.assertLess(arrived, STALLED_PAGE_LIMIT * 1000, 'the page came only after %d ms' % arrived)

    def test_a_failing_storage_and_a_failing_network_still_answer_the_page(self):
        """The copy cannot be opened and the network fails: the worker answers with the page's
        own message, within the page's wait."""
        folder = self.site('site')
        served = self.serve(site_handler(folder))
        self.kept_start(served.origin + '/', folder)
        with failing_copies(self.page, served.origin):
            self.assertIn('Error', self.page.driver.execute_async_script(OPENING_A_COPY),
                          'the storage of copies does not fail')
            dropping = self.serve(dropping_handler(), served.port)
            waited = self.page.driver.timeouts.page_load
            self.page.driver.set_page_load_timeout(STALLED_PAGE_LIMIT)
            try:
                self.page.open(dropping.origin + '/?seed=7')
            except TimeoutException:
                self.fail('the page was not answered within %d s' % STALLED_PAGE_LIMIT)
            finally:
                self.page.driver.set_page_load_timeout(waited)
            self.assertEqual(self.page.script('return document.URL;'), dropping.origin + '/?seed=7')
            self.assertEqual(self.page.script('return document.querySelector("h1").textContent;'),
                             'Tarvo kon niet starten')
            self.assertIn('geen verbinding', self.page.script('return document.body.textContent;'))
            self.assertIn('/?seed=7', dropping.seen, 'the page was not asked of the network')

    def test_an_address_with_a_malformed_escape_is_answered(self):
        """The server's answer (none of the site's files has such a name), and nothing thrown
        in the worker."""
        folder = self.site('site', with_worker_errors_kept)
        served = self.serve(site_handler(folder))
        self.kept_start(served.origin + '/', folder)
        self.page.poll('return navigator.serviceWorker.controller !== null;', 'the worker to control the page')
        for address in ('%', 'tarvo%E0%A4%A.js', 'licences/%zz.txt'):
            with self.subTest(address=address):
                self.assertEqual(self.page.driver.execute_async_script(FETCHED, address), 404)
        self.assertEqual(self.page.driver.execute_async_script(THROWN), [])

    def test_a_program_the_browser_refuses_is_named_in_the_pages_words(self):
        script = self.page.cdp('Page.addScriptToEvaluateOnNewDocument', source=REFUSED_PROGRAM)['identifier']
        try:
            self.page.open(web_test.SITES.url())
            text = self.page.wait_for_message()
        finally:
            self.page.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=script)
        self.assertIn('Tarvo kon niet starten', text)
        self.assertIn('Het programma kon in deze browser niet worden gestart.', text)
        self.assertNotIn('WebAssembly', text)

    def test_a_login_page_for_every_address_starts_the_copy(self):
        folder = self.site('site')
        served = self.serve(site_handler(folder))
        self.kept_start(served.origin + '/', folder)
        portal = self.serve(portal_handler(folder), served.port)
        self.start(portal.origin + '/?seed=7', site_version(folder))
        self.assertIn('/?seed=7', portal.seen, 'the page was not asked of the server first')

    def test_a_first_visit_through_a_login_page_says_it_could_not_start(self):
        """No copy yet: the page comes through, the login page answers for the files it loads."""
        folder = self.site('site')
        # Nothing but the page; the page with every file of its own but those that start the
        # program (tarvo.js, tarvo.wasm.js, tarvo.data.js); and all those but the helpers
        # tarvo-page.js takes from tarvo-tools.js.
        page_own = tuple(entry['name'] for entry in web_test.PAGE_FILES if not entry.get('start'))
        tools = 'tarvo-tools.js'
        for let_through, named in (((), 'tarvo-page.js'), (page_own, 'tarvo.'),
                                   (tuple(name for name in page_own if name != tools), tools)):
            with self.subTest(let_through=let_through):
                portal = self.serve(portal_handler(folder, ('', 'index.html') + let_through))
                self.page.open(portal.origin + '/')
                text = self.page.wait_for_message()
                self.assertIn('Tarvo kon niet starten', text)
                self.assertIn(named, text)
                self.assertFalse(self.page.canvas_shown())

    def test_the_copy_is_kept_only_whole(self):
        """Each site in a folder of its own on one server: every file exactly as built, or
        nothing kept."""
        root = os.path.join(self.root, 'server')
        os.makedirs(root)
        server = self.serve(site_handler(root))
        for name, change, state in (('whole', None, 'activated'),
                                    ('cut-short', cut_short('tarvo-512.png'), 'redundant'),
                                    ('login-page', with_login_page_for('licences/zlib.txt'), 'redundant'),
                                    ('another-version', mixed('tarvo.js'), 'redundant')):
            with self.subTest(name):
                folder = self.site(os.path.join('server', name), change)
                self.page.open('%s/%s/' % (server.origin, name))
                self.assertEqual(self.page.driver.execute_async_script(INSTALLED), state)
                kept = [copy for copy in self.copies() if copy.startswith(copy_name('/%s/' % name, ''))]
                self.assertEqual(kept, [copy_name('/%s/' % name, site_version(folder))] if state == 'activated' else [])


def main():
    global ARGS
    ARGS, rest = web_test.chromium_arguments(__doc__, 'tarvo-network-shots').parse_known_args()
    if not os.path.isfile(os.path.join(ARGS.site, 'service-worker.js')):
        sys.exit('no service-worker.js in %s: build the site with scripts/build-web.sh' % ARGS.site)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
