"""The browser engines besides Chromium, as engines_test.py drives them: Firefox over the
WebDriver BiDi protocol it has built in (Debian has no geckodriver), and WebKit (WebKitGTK's
MiniBrowser) through WebKitWebDriver with Selenium, under an Xvfb of its own.

Each engine offers the same few things: open or reload an address, run a function in the
page, move and press the pointer or fingers and press keys with the browser's own input
(trusted events, as a user's), resize the page, and list what the page wrote to the console
as errors or warnings.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import warnings

WINDOW = (900, 900)  # the page's size in CSS pixels, as the tests start it
START_LIMIT = 60  # seconds for a browser to start; reached only when something is wrong
STOP_LIMIT = 30  # seconds for a process asked to end to do so; likewise


def await_end(process, what, kill=None):
    """Waits for a process that was asked to end. One that is still running after
    STOP_LIMIT is killed (by kill(), or its own kill) so that it outlives no test, and the
    wait fails: a browser or X server that does not end when told to is a fault to see."""
    try:
        process.wait(STOP_LIMIT)
    except subprocess.TimeoutExpired:
        (kill or process.kill)()
        process.wait()
        raise RuntimeError('%s did not end within %d s of being told to; killed' % (what, STOP_LIMIT))


class EngineMissing(Exception):
    """The engine's Debian packages are not installed."""


def wait_for_line(stream, pattern, what, limit=START_LIMIT):
    """The first match of pattern in the lines a process writes to stream; the lines before
    it are kept for the message should it never come."""
    found = {}
    seen = []

    def read():
        for line in iter(stream.readline, ''):
            match = re.search(pattern, line)
            if match and 'match' not in found:
                found['match'] = match
                done.set()
            elif 'match' not in found:
                seen.append(line.rstrip())
        stream.close()
        done.set()

    done = threading.Event()
    threading.Thread(target=read, daemon=True).start()
    done.wait(limit)
    if 'match' not in found:
        raise RuntimeError('%s did not come within %d s; it wrote:\n%s' % (what, limit, '\n'.join(seen[-20:])))
    return found['match']


# The keys a test presses, by the names the DOM's KeyboardEvent.key gives them, as WebDriver
# names them (its code points for keys that type no character).
WEBDRIVER_KEYS = {
    'Tab': '\ue004', 'Enter': '\ue007', 'Shift': '\ue008', 'Escape': '\ue00c', ' ': ' ',
    'End': '\ue010', 'Home': '\ue011', 'ArrowLeft': '\ue012', 'ArrowUp': '\ue013', 'ArrowRight': '\ue014',
    'ArrowDown': '\ue015',
}


def finger_ticks(steps):
    """Touch steps as ticks of WebDriver actions, each a list of one action per finger:
    ('down', [(x, y), ...]) puts those fingers down there (a move, then the press),
    ('move', [(x, y), ...]) moves them, ('up',) lifts them, ('pause', seconds) waits. Each
    action is ('move', x, y), ('down',), ('up',) or ('pause', seconds); a finger that has
    nothing to do in a tick pauses."""
    fingers = max([len(step[1]) for step in steps if step[0] in ('down', 'move')] or [1])
    ticks = []
    for step in steps:
        if step[0] in ('down', 'move'):
            points = list(step[1]) + [None] * (fingers - len(step[1]))
            ticks.append([('move',) + tuple(point) if point else ('pause', 0) for point in points])
            if step[0] == 'down':
                ticks.append([('down',) if point else ('pause', 0) for point in points])
        elif step[0] == 'up':
            ticks.append([('up',)] * fingers)
        else:
            ticks.append([('pause', step[1])] * fingers)
    return fingers, ticks


def key_actions(names):
    """Each key pressed and released in turn, as ('keyDown' or 'keyUp', WebDriver's value);
    a name such as 'Shift+Tab' holds the keys before the last while that one is pressed."""
    actions = []
    for name in names:
        held = [WEBDRIVER_KEYS[part] for part in (name.split('+') if len(name) > 1 else [name])]
        actions += [('keyDown', value) for value in held] + [('keyUp', value) for value in reversed(held)]
    return actions


# -- Firefox ---------------------------------------------------------------------------------

class BiDi:
    """A WebDriver BiDi connection: commands answered in order, events kept as they come."""

    def __init__(self, address):
        import websocket  # python3-websocket
        # Firefox refuses a connection that names a web page as its origin.
        self.socket = websocket.create_connection(address, timeout=START_LIMIT, suppress_origin=True)
        self.last_id = 0
        self.events = []

    def command(self, method, **params):
        self.last_id += 1
        self.socket.send(json.dumps({'id': self.last_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.last_id:
                if message.get('type') == 'error':
                    raise RuntimeError('%s: %s: %s' % (method, message['error'], message.get('message', '')))
                return message['result']
            if message.get('type') == 'event':
                self.events.append(message)

    def close(self):
        self.socket.close()


def bidi_value(value):
    """A BiDi remote value as Python: primitives, arrays and plain objects."""
    kind = value['type']
    if kind in ('undefined', 'null'):
        return None
    if kind in ('string', 'boolean'):
        return value['value']
    if kind == 'number':
        number = value['value']
        return float(number) if isinstance(number, str) else number  # NaN, Infinity, -0
    if kind == 'array':
        return [bidi_value(item) for item in value.get('value', [])]
    if kind == 'object':
        return {key: bidi_value(item) for key, item in value.get('value', [])}
    raise ValueError('cannot use a %s from the page' % kind)


def bidi_argument(value):
    if value is None:
        return {'type': 'null'}
    if isinstance(value, bool):
        return {'type': 'boolean', 'value': value}
    if isinstance(value, (int, float)):
        return {'type': 'number', 'value': value}
    if isinstance(value, str):
        return {'type': 'string', 'value': value}
    raise ValueError('cannot hand %r to the page' % (value,))


# Firefox as a page's test needs it: no first-run or welcome pages, and nothing fetched
# behind the page's back (updates, telemetry, safe browsing lists, remote settings, captive
# portal checks): a test machine need not reach those hosts, and the page's own requests
# stay the only ones.
FIREFOX_PREFERENCES = {
    'browser.startup.page': 0,
    'browser.startup.homepage': 'about:blank',
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.newtabpage.enabled': False,
    'browser.shell.checkDefaultBrowser': False,
    'startup.homepage_welcome_url': 'about:blank',
    'trailhead.firstrun.didSeeAboutWelcome': True,
    'browser.aboutwelcome.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'datareporting.healthreport.uploadEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'toolkit.telemetry.enabled': False,
    'app.update.disabledForTesting': True,
    'app.normandy.enabled': False,
    'extensions.update.enabled': False,
    'extensions.getAddons.cache.enabled': False,
    'browser.safebrowsing.malware.enabled': False,
    'browser.safebrowsing.phishing.enabled': False,
    'browser.safebrowsing.downloads.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'browser.region.update.enabled': False,
    'media.gmp-manager.updateEnabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'browser.topsites.contile.enabled': False,
    'services.settings.server': 'data:,',
}


class Firefox:
    name = 'firefox'

    def __init__(self, binary='/usr/bin/firefox-esr', width=WINDOW[0], height=WINDOW[1]):
        if not os.access(binary, os.X_OK):
            raise EngineMissing('no %s: install firefox-esr (scripts/setup.sh --tests)' % binary)
        self.profile = tempfile.mkdtemp(prefix='tarvo-firefox-')
        # A picture the page saves goes into the profile, which goes with the browser.
        downloads = dict(FIREFOX_PREFERENCES, **{
            'browser.download.folderList': 2, 'browser.download.dir': os.path.join(self.profile, 'downloads'),
            'browser.download.useDownloadDir': True, 'browser.download.always_ask_before_handling_new_types': False})
        with open(os.path.join(self.profile, 'user.js'), 'w') as preferences:
            for key, value in downloads.items():
                preferences.write('user_pref(%s, %s);\n' % (json.dumps(key), json.dumps(value)))
        environment = dict(os.environ, MOZ_CRASHREPORTER_DISABLE='1')
        environment.pop('DISPLAY', None)
        self.process = subprocess.Popen(
            [binary, '--headless', '--no-remote', '--remote-debugging-port=0', '--profile', self.profile],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env=environment, start_new_session=True)
        try:
            address = wait_for_line(self.process.stderr, r'WebDriver BiDi listening on (ws://\S+)',
                                    "Firefox's WebDriver BiDi address").group(1)
            # (Firefox's own chatter on stderr goes on being read, so that it never blocks.)
            self.bidi = BiDi(address + '/session')
            self.bidi.command('session.new', capabilities={})
            self.context = self.bidi.command('browsingContext.getTree')['contexts'][0]['context']
            self.bidi.command('browsingContext.setViewport', context=self.context,
                              viewport={'width': width, 'height': height})
            self.bidi.command('session.subscribe', events=['log.entryAdded'])
        except Exception:
            self.quit()
            raise

    @staticmethod
    def prepare_site(folder):
        """Firefox's console is read through BiDi: the site stays as it is."""

    def open(self, url):
        self.console()  # (what the page before wrote)
        self.bidi.events.clear()
        self.bidi.command('browsingContext.navigate', context=self.context, url=url, wait='complete')

    def reload(self):
        self.console()
        self.bidi.events.clear()
        self.bidi.command('browsingContext.reload', context=self.context, wait='complete')

    def script(self, body, *args):
        result = self.bidi.command('script.callFunction', functionDeclaration='function () {\n%s\n}' % body,
                                   arguments=[bidi_argument(a) for a in args], awaitPromise=False,
                                   target={'context': self.context}, resultOwnership='none')
        if result['type'] == 'exception':
            raise RuntimeError('the page threw: %s' % result['exceptionDetails'].get('text'))
        return bidi_value(result['result'])

    @staticmethod
    def pointer_action(step):
        if step[0] == 'move':
            return {'type': 'pointerMove', 'x': int(step[1]), 'y': int(step[2]), 'origin': 'viewport'}
        if step[0] == 'pause':
            return {'type': 'pause', 'duration': int(step[1] * 1000)}
        return {'type': 'pointer' + step[0].capitalize(), 'button': 0}

    def pointer(self, steps):
        """steps: ('move', x, y) in CSS pixels of the viewport, ('down',), ('up',), ('pause',
        seconds)."""
        self.bidi.command('input.performActions', context=self.context, actions=[
            {'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'},
             'actions': [self.pointer_action(step) for step in steps]}])

    def touch(self, steps):
        """Fingers on a touch screen (see finger_ticks)."""
        fingers, ticks = finger_ticks(steps)
        self.bidi.command('input.performActions', context=self.context, actions=[
            {'type': 'pointer', 'id': 'finger%d' % finger, 'parameters': {'pointerType': 'touch'},
             'actions': [self.pointer_action(tick[finger]) for tick in ticks]} for finger in range(fingers)])

    def resize(self, width, height, ratio=1):
        """The page's viewport, in CSS pixels, and its device pixel ratio."""
        self.bidi.command('browsingContext.setViewport', context=self.context,
                          viewport={'width': width, 'height': height}, devicePixelRatio=ratio)

    def keys(self, *names):
        """Presses and releases the keys (see key_actions) with the browser's own input."""
        self.bidi.command('input.performActions', context=self.context, actions=[
            {'type': 'key', 'id': 'keyboard',
             'actions': [{'type': kind, 'value': value} for kind, value in key_actions(names)]}])

    def console(self):
        self.script('return 0;')  # (everything written before it has arrived)
        return ['%s %s: %s' % (e['params']['type'], e['params']['level'], e['params']['text'])
                for e in self.bidi.events
                if e['method'] == 'log.entryAdded' and e['params']['level'] in ('error', 'warn')]

    def drain_console(self):
        """What the console got since the last drain or load (see console), forgotten then."""
        found = self.console()
        self.bidi.events = [e for e in self.bidi.events if e['method'] != 'log.entryAdded']
        return found

    def quit(self):
        if getattr(self, 'bidi', None):
            try:
                self.bidi.command('browser.close')
            except Exception:
                pass  # (Firefox may end before it answers)
            self.bidi.close()
        else:
            self.process.terminate()
        try:
            await_end(self.process, 'the browser', lambda: os.killpg(self.process.pid, 9))
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


# -- WebKit ----------------------------------------------------------------------------------

def find_minibrowser():
    """WebKitGTK's MiniBrowser, which Debian keeps in the library's own folder under the
    multiarch directory (/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/ on Debian 12 and 13)."""
    found = sorted(glob.glob('/usr/lib/*/webkit2gtk-4.1/MiniBrowser') + glob.glob('/usr/lib/webkit2gtk-4.1/MiniBrowser'))
    return found[0] if found else None


class VirtualScreen:
    """An Xvfb of our own, on the first free display."""

    def __init__(self):
        if not shutil.which('Xvfb'):
            raise EngineMissing('no Xvfb: install xvfb (scripts/setup.sh --tests)')
        read_end, write_end = os.pipe()
        # (Room for a window of 1920 by 1080 and the browser's own bars.)
        self.process = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '2048x1280x24',
                                         '-nolisten', 'tcp'], pass_fds=[write_end],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            await_end(self.process, 'Xvfb, which closed its display pipe without a number,')
            raise RuntimeError('Xvfb did not start')
        self.display = ':' + number

    def close(self):
        self.process.terminate()
        await_end(self.process, 'Xvfb')


# WebKit writes a page's console messages to standard output only in a session that keeps
# data (WebKitSettings' enable-write-console-messages-to-stdout), and MiniBrowser's automation
# session keeps none; WebKitWebDriver has no log. So the WebKit tests' copies of the site load
# this recorder first, which keeps what the page writes as errors or warnings and every error
# that reaches the window (an exception nobody caught, a file that does not load, a promise
# rejected without a handler). What WebKit itself writes about the page does not reach it.
CONSOLE_RECORDER = 'tarvo-test-console.js'
CONSOLE_RECORDER_SOURCE = r"""(function () {
  var seen = window.tarvoTestConsole = [];
  ['error', 'warn'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      seen.push('console ' + level + ': ' + Array.prototype.map.call(arguments, String).join(' '));
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (event) {
    var element = event.target && event.target !== window ? event.target : null;
    seen.push('error: ' + (element ? 'cannot load ' + (element.src || element.href || element.tagName) : event.message));
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    seen.push('error: a promise rejected: ' + event.reason);
  });
})();
"""


def load_first(folder, name, source):
    """Lets the copy of the site in `folder` run the script `source` (as the file `name`)
    before anything else of its page."""
    with open(os.path.join(folder, name), 'w') as script:
        script.write(source)
    path = os.path.join(folder, 'index.html')
    with open(path) as page:
        html = page.read()
    tag = '<script src="%s"></script>' % name
    html, count = re.subn(r'(<head[^>]*>)', lambda head: head.group(1) + tag, html, count=1, flags=re.IGNORECASE)
    if count != 1:
        raise RuntimeError('index.html has no <head>')
    with open(path, 'w') as page:
        page.write(html)


class WebKit:
    name = 'webkit'

    def __init__(self, driver='/usr/bin/WebKitWebDriver', browser=None, width=WINDOW[0], height=WINDOW[1]):
        browser = browser or find_minibrowser()
        if not os.access(driver, os.X_OK) or not browser:
            raise EngineMissing('no %s or no MiniBrowser: install webkit2gtk-driver (scripts/setup.sh --tests)' % driver)
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        self.screen = VirtualScreen()
        self.service = self.driver = None
        try:
            options = Options()
            options.binary_location = browser
            options.add_argument('--automation')
            # Without an accessibility bus or a session bus to talk to.
            environment = dict(os.environ, DISPLAY=self.screen.display, NO_AT_BRIDGE='1', GTK_A11Y='none')
            # Selenium 4.8 (Debian 12) and 4.24 (Debian 13) both take the service this way;
            # their WebKitGTK classes differ in how they are handed the driver.
            self.service = Service(executable_path=driver, env=environment)
            self.service.start()
            with warnings.catch_warnings():
                # (Selenium 4.8's own default capabilities for WebKitGTK name a "platform".)
                warnings.simplefilter('ignore', DeprecationWarning)
                self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
            self.driver.set_window_rect(0, 0, width, height)
        except Exception:
            self.quit()
            raise

    @staticmethod
    def prepare_site(folder):
        """Lets the copy of the site load the console recorder before anything else."""
        load_first(folder, CONSOLE_RECORDER, CONSOLE_RECORDER_SOURCE)

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    @staticmethod
    def pointer_step(device, step):
        """One step (see Firefox.pointer) of a pointer input's actions; moves take no time."""
        if step[0] == 'move':
            device.create_pointer_move(duration=0, x=int(step[1]), y=int(step[2]), origin='viewport')
        elif step[0] == 'down':
            device.create_pointer_down(button=0)
        elif step[0] == 'up':
            device.create_pointer_up(0)
        else:
            device.create_pause(step[1])

    def pointer(self, steps):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        actions = ActionBuilder(self.driver)
        for step in steps:
            self.pointer_step(actions.pointer_action.source, step)
        actions.perform()

    def touch(self, steps):
        """Fingers on a touch screen (see finger_ticks)."""
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        fingers, ticks = finger_ticks(steps)
        actions = ActionBuilder(self.driver)
        for finger in range(fingers):
            device = actions.add_pointer_input(interaction.POINTER_TOUCH, 'finger%d' % finger)
            for tick in ticks:
                self.pointer_step(device, tick[finger])
        actions.perform()

    def resize(self, width, height, ratio=1):
        """The browser's window (its device pixel ratio stays the screen's)."""
        self.driver.set_window_rect(width=width, height=height)

    def keys(self, *names):
        """Presses and releases the keys (see key_actions) through WebDriver's actions."""
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        actions = ActionBuilder(self.driver)
        for kind, value in key_actions(names):
            (actions.key_action.key_down if kind == 'keyDown' else actions.key_action.key_up)(value)
        actions.perform()

    def console(self):
        seen = self.script('return window.tarvoTestConsole;')
        return ['the console recorder did not load'] if seen is None else seen

    def drain_console(self):
        """What the page got since the last drain or load (see console), forgotten then."""
        seen = self.script('var seen = window.tarvoTestConsole; return seen ? seen.splice(0) : null;')
        return ['the console recorder did not load'] if seen is None else seen

    def quit(self):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            if self.service:
                self.service.stop()
            self.screen.close()
