#!/usr/bin/python3
"""Tarvo for a lesson in headless Chromium (src/app/web/page/tarvo-lesson.js): "Stap", the
numbers of the maze shown and "Vergelijken", driven as access_test.py drives the page (real key
and mouse events through Chromium's DevTools protocol, the canvas read with
tarvo_web_reference).

    lesson_test.py --site DIR --reference PROGRAM --npm-folder DIR [--chromium PATH]
                   [--chromedriver PATH] [--shots DIR] [unittest arguments]

It checks: with ?seed=42 a paused "Klein" maze of every generator, stepped by "Stap" by keys
until solved, equals the same maze run at "Snel" pixel for pixel (the speed row aside); after
every step the numbers show the program's description and the live region says the step's
sentence; each solved maze adds one row, the means per generator and size are the rows' with
their count, and the CSV is those rows as a Dutch spreadsheet reads them (byte for byte);
"Stap" is disabled with its reason while the maze moves and once it is solved, and a held key
steps at most a few times a second; with a class seed the first "Normaal" "Prim's" maze gives
the same row on every load; axe-core finds nothing on the maze screen with the numbers and with
the table open; the numbers fit at 320x480, 390x844, 844x390, 1920x1080 and 3840x2160 (the
canvas keeping its size wherever they stand open, folded on the smallest), screenshots of
each left in the --shots folder.
"""
import os
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import access_test  # noqa: E402
import web_test  # noqa: E402
from access_test import SCREEN_IDS, AccessPage  # noqa: E402
from web_test import POLL, WAIT_LIMIT  # noqa: E402

ARGS = None
SEED = 42
GENERATORS = ("Muurgroei", "Hunt & Kill", "Binair", "Prim's")  # the parameter screen's boxes, in order
STEP_GAP_MS = 250  # "Stap" steps at most once in this many milliseconds
# The speed row, "Terug" and the indicator: what differs between a paused maze and one at "Snel".
CONTROL_STRIP = (0, 0, 500, 50)
NONE = '\u2014'
# The page's parts for a lesson, as a user sees them.
LESSON = """
    var text = function (id) { return document.getElementById(id).textContent; };
    var shown = function (e) { return !e.hidden && e.getClientRects().length > 0; };
    var step = document.getElementById('step');
    var why = step.getAttribute('aria-describedby');
    var numbers = document.getElementById('numbers');
    return {
        step: shown(step), disabled: step.getAttribute('aria-disabled'),
        why: why ? document.getElementById(why).textContent : null,
        numbers: shown(numbers), open: numbers.open,
        values: [text('number-steps'), text('number-dead-ends'), text('number-searched') + text('number-cells'),
                 text('number-route')],
        live: text('access-live').replace(/\\u00a0/g, ''),
    };
"""
# The table's cells as shown: its rows and its means.
TABLE = """
    var cells = function (id) {
        return Array.prototype.map.call(document.getElementById(id).tBodies[0].rows, function (row) {
            return Array.prototype.map.call(row.cells, function (c) { return c.textContent; });
        });
    };
    return {rows: cells('compare-rows'), means: cells('compare-means')};
"""
# The projector's and the phones' sizes the numbers must fit (CSS pixels, ratio, mobile).
SIZES = ((320, 480, 2, True), (390, 844, 3, True), (844, 390, 3, True), (1920, 1080, 1, False),
         (3840, 2160, 1, False))
PROJECTORS = ((1920, 1080), (3840, 2160))
# On a projector, the numbers' digits at least this share of the picture's height: read from
# the back of a classroom as the program's own captions are.
READABLE = 1 / 30


def sentence(maze):
    """What the live region says after a press of "Stap" that led to this description."""
    start = 'Stap %d: ' % maze['steps']
    return start + {
        'bouwen': 'het doolhof groeit',
        'zoeken': 'de zoektocht heeft %s cellen bereikt' % maze['searched'],
        'teruglopen': 'de route wordt teruggevolgd',
        'opgelost': 'opgelost, de kortste route telt %d cellen' % maze['route'],
    }[maze['phase']]


def panel(maze):
    """The numbers as the page must show this description's."""
    def count(value):
        return NONE if value is None else str(value)
    searched = NONE if maze['searched'] is None else '%d van %d\u00d7%d' % (maze['searched'], maze['size'], maze['size'])
    return [count(maze['steps']), count(maze['deadEnds']), searched,
            str(maze['route']) if maze['phase'] == 'opgelost' else NONE]


COLUMNS = ('steps', 'deadEnds', 'searched', 'route')


def row_of(maze):
    return [maze['generator'], '%d\u00d7%d' % (maze['size'], maze['size']),
            '' if maze['seed'] is None else str(maze['seed'])] + [str(maze[c]) for c in COLUMNS]


def dutch(value):
    return ('%.1f' % value).replace('.', ',')


def means_of(mazes):
    """The means per generator and size, in the order they first came: [generator, size,
    count, the means]."""
    groups = {}
    for maze in mazes:
        groups.setdefault((maze['generator'], maze['size']), []).append(maze)
    return [[generator, size, len(group)] + [sum(m[c] for m in group) / len(group) for c in COLUMNS]
            for (generator, size), group in groups.items()]


def expected_csv(mazes):
    """The CSV's bytes as a spreadsheet set to Dutch opens them in columns."""
    lines = ['Algoritme;Grootte;Startgetal;Stappen;Doodlopend;Doorzocht;Route']
    for maze in mazes:
        lines.append(';'.join([maze['generator'], str(maze['size']), '' if maze['seed'] is None else str(maze['seed'])]
                              + [str(maze[c]) for c in COLUMNS]))
    lines += ['', 'Algoritme;Grootte;Aantal doolhoven;Stappen (gemiddeld);Doodlopend (gemiddeld);'
              'Doorzocht (gemiddeld);Route (gemiddeld)']
    for mean in means_of(mazes):
        lines.append(';'.join([mean[0], str(mean[1]), str(mean[2])] + [dutch(v) for v in mean[3:]]))
    return b'\xef\xbb\xbf' + ''.join(line + '\r\n' for line in lines).encode('utf-8')


# -- shared with the other engines' tests (engines_test.py) -----------------------------------

# The maze as the page was last told (tarvo-access.js's last description).
MAZE = 'var d = window.tarvoAccess.shown(); return d && d.maze ? d.maze : null;'
FOCUS_ON_STEP = "return document.activeElement !== null && document.activeElement.id === 'step';"


def choose(page, click, group, number):
    """Checks box `number` of a group of the parameter screen (sizes, tempos, algorithms) with
    a click, unless it is checked already (a click would uncheck it). click(x, y) clicks a
    window pixel; page reads the canvas."""
    if page.read()[group][number - 1] != 'x':
        click(*page.layout[group][number - 1])
        page.wait_until(lambda r: r[group][number - 1] == 'x', 'box %d of %s checked' % (number, group))


def snel_maze(page, click, algorithm):
    """From the parameter screen: a "Klein" maze of that generator at "Snel", solved."""
    for group, number in (('sizes', 1), ('tempos', 3), ('algorithms', algorithm)):
        choose(page, click, group, number)
    click(*page.layout['captions']['generate'])
    page.wait_until(lambda r: r['screen'] == 'maze' and r['check'] and r['route'] > 0, 'the solved maze at "Snel"',
                    cells=5)


def paused_maze(test, page, click, algorithm):
    """From the parameter screen: a "Klein" maze of that generator with no tempo chosen, which
    starts paused, at its step 0 (its description); page runs scripts too."""
    for group, number in (('sizes', 1), ('algorithms', algorithm)):
        choose(page, click, group, number)
    tempos = page.read()['tempos']
    if 'x' in tempos:  # (a click on the checked box unchecks it)
        click(*page.layout['tempos'][tempos.index('x')])
        page.wait_until(lambda r: 'x' not in r['tempos'], 'no tempo checked')
    click(*page.layout['captions']['generate'])
    page.wait_until(lambda r: r['screen'] == 'maze', 'the maze screen', cells=5)
    deadline = time.monotonic() + WAIT_LIMIT
    while True:
        maze = page.script(MAZE)
        if maze is not None:
            break
        test.assertLess(time.monotonic(), deadline, 'the maze screen is not described')
        time.sleep(POLL)
    test.assertEqual((maze['paused'], maze['steps'], maze['phase']), (True, 0, 'bouwen'),
                     'a maze with no tempo chosen starts paused')
    return maze


def focus_step(test, page, press):
    """Tab until the focus is on "Stap"."""
    for _ in range(40):
        if page.script(FOCUS_ON_STEP):
            return
        press('Tab')
    test.fail('Tab does not reach "Stap"')


LAST_PRESS = {'ms': -STEP_GAP_MS}  # when step_by_key last pressed (monotonic milliseconds)


def step_by_key(test, page, press, key):
    """Presses the key on "Stap" until the program's maze has taken one more step; the new
    description's maze. A press within STEP_GAP_MS of the last step is let go, so a press
    waits for that long (where it comes earlier all the same, it is pressed again)."""
    before = page.script(MAZE)['steps']
    deadline = time.monotonic() + WAIT_LIMIT
    while time.monotonic() < deadline:
        time.sleep(max(0, LAST_PRESS['ms'] + STEP_GAP_MS + 20 - time.monotonic() * 1000) / 1000)
        LAST_PRESS['ms'] = time.monotonic() * 1000
        press(key)
        for _ in range(int(2 * STEP_GAP_MS / 1000 / POLL)):
            maze = page.script(MAZE)
            if maze['steps'] != before:
                test.assertEqual(maze['steps'], before + 1, 'one press, one step')
                return maze
            time.sleep(POLL)
    test.fail('"Stap" did not step (still at step %d)' % before)


def step_until_solved(test, page, press, maze, each=None):
    """Presses Space and Enter in turn on "Stap" until the maze is solved, each(maze) after
    every step; the solved maze's description."""
    focus_step(test, page, press)
    while maze['phase'] != 'opgelost':
        maze = step_by_key(test, page, press, 'Enter' if maze['steps'] % 2 else ' ')
        if each:
            each(maze)
    return maze


class LessonPage(AccessPage):
    """The page as a teacher and a class use it for a lesson."""

    def lesson(self):
        return self.script(LESSON)

    def table(self):
        return self.script(TABLE)

    def maze(self):
        """The maze as the page was last told (tarvo-access.js's last description)."""
        return self.shown()['maze']

    def to_parameters(self, url):
        self.open_menu(url)
        self.follow('menu-params', 'parameters')
        return self.wait_for_description(SCREEN_IDS['parameters'])

    def click(self, x, y):
        """A real click of the mouse at window pixel (x, y)."""
        self.move(x, y)
        self.mouse('mousePressed', x, y)
        self.mouse('mouseReleased', x, y)

    def paused_maze(self, algorithm):
        return paused_maze(self.test, self, self.click, algorithm)

    def focus_step(self):
        focus_step(self.test, self, self.press)

    def count_step_requests(self):
        self.script('window.stepRequests = 0; var step = Module.tarvoStep;'
                    'Module.tarvoStep = function () { window.stepRequests++; step(); };')

    def step_requests(self):
        return self.script('return window.stepRequests;')

    def to_screen_via_escape(self):
        self.press('Escape')
        self.wait_for_screen('menu')


class LessonCase(access_test.AccessCase):
    def setUp(self):
        self.page = LessonPage(self)
        self.page.cdp('Emulation.clearDeviceMetricsOverride')

    def check_numbers(self, maze, lesson=None):
        lesson = lesson or self.page.lesson()
        self.assertTrue(lesson['step'] and lesson['numbers'], '"Stap" and the numbers show on the maze screen')
        self.assertEqual(lesson['values'], panel(maze), 'the numbers against the description at step %d'
                         % maze['steps'])


class Stepping(LessonCase):
    def test_stepped_by_keys_equals_snel_and_fills_the_table(self):
        """Every generator's paused "Klein" maze (?seed=42), stepped by Enter and Space on
        "Stap" until solved, equals the same maze at "Snel"; the numbers and the live region
        follow every step; the table gets one row per maze, its means and its CSV."""
        page = self.page
        url = web_test.SITES.url() + '?seed=%d' % SEED
        solved = []
        page.to_parameters(url)
        for number, generator in enumerate(GENERATORS, 1):
            with self.subTest(generator=generator):
                maze = page.paused_maze(number)
                self.assertEqual((maze['generator'], maze['size'], maze['seed']), (generator, 5, SEED))
                self.check_numbers(maze)

                def each(maze):
                    lesson = page.lesson()
                    self.check_numbers(maze, lesson)
                    self.assertEqual(lesson['live'], sentence(maze), 'the live region after step %d' % maze['steps'])
                    if maze['phase'] != 'opgelost':
                        self.assertEqual((lesson['disabled'], lesson['why']), ('false', ''), 'Stap allowed')

                solved.append(step_until_solved(self, page, page.press, maze, each))
                stepped = page.still_canvas('stepped-%d' % number, [CONTROL_STRIP])
                page.to_screen_via_escape()
                page.follow('menu-params', 'parameters')
                page.generate(number, size=1, tempo=3)
                page.poll('var d = window.tarvoAccess.shown(); return !!d.maze && d.maze.phase === "opgelost";',
                          'the solved maze described')
                solved.append(page.maze())
                self.assertEqual(row_of(solved[-1]), row_of(solved[-2]), 'the numbers at "Snel" and by "Stap"')
                fast = page.still_canvas('snel-%d' % number, [CONTROL_STRIP])
                compared = web_test.READER.ask('compare', stepped, 0, 0, fast, 0, 0, 1, *CONTROL_STRIP)
                self.assertEqual(compared['differing'], 0, 'the stepped maze against "Snel": %s' % compared)
                page.to_screen_via_escape()
                page.follow('menu-params', 'parameters')
        self.check_table(solved)

    def check_table(self, solved):
        page = self.page
        self.assertEqual([row_of(m) for m in solved], [row_of(m) for m in page.script(
            'return window.tarvoLesson.rows();')])
        page.click_element('compare')
        page.poll("return !document.getElementById('compare-backdrop').hidden;", 'the table')
        table = page.table()
        self.assertEqual(table['rows'], [row_of(m) for m in solved], 'the rows')
        self.assertEqual(table['means'], [[g, '%d\u00d7%d' % (s, s), str(n)] + [dutch(v) for v in values]
                                          for g, s, n, *values in means_of(solved)], 'the means')
        self.check_axe('the table open')
        folder = tempfile.mkdtemp(prefix='tarvo-csv-')
        page.cdp('Browser.setDownloadBehavior', behavior='allow', downloadPath=folder)
        page.click_element('compare-csv')
        path = os.path.join(folder, 'tarvo-vergelijken.csv')
        page.poll('return true;', 'nothing')  # (one round trip)
        deadline = time.monotonic() + WAIT_LIMIT
        while not os.path.isfile(path) and time.monotonic() < deadline:
            time.sleep(POLL)
        with open(path, 'rb') as saved:
            self.assertEqual(saved.read(), expected_csv(solved), 'the CSV')
        page.click_element('compare-clear')
        self.assertEqual(page.table(), {'rows': [], 'means': []}, '"Wissen" empties the table')
        page.press('Escape')
        page.poll("return document.getElementById('compare-backdrop').hidden"
                  " && document.activeElement === document.getElementById('compare');",
                  'the table closed by Escape, the focus back on "Vergelijken"')


class Rules(LessonCase):
    def test_stap_says_why_it_cannot_step_and_a_held_key_steps_slowly(self):
        """While the maze moves and once it is solved "Stap" is disabled, stays focusable, says
        why and asks for no step; paused, a held Enter steps at most a few times a second.
        axe-core finds nothing on the maze screen with the numbers shown."""
        page = self.page
        page.to_parameters(web_test.SITES.url() + '?seed=%d' % SEED)
        page.set_box('sizes', 2)
        page.set_box('tempos', 1)
        page.follow('generate', 'maze', cells=25)
        page.poll('var d = window.tarvoAccess.shown(); return !!d.maze && !d.maze.paused;', 'the moving maze')
        page.count_step_requests()
        lesson = page.lesson()
        self.assertEqual((lesson['step'], lesson['disabled'], lesson['why']), (True, 'true', 'Zet eerst Pauze aan.'))
        self.assertEqual(self.described('Stap'), 'Zet eerst Pauze aan.')
        page.focus_step()
        page.press('Enter')
        self.assertEqual(page.step_requests(), 0, 'a press while the maze moves')
        self.check_axe('the maze screen with its numbers')

        pause = [c for c in page.shown()['controls'] if c['name'] == 'Pauze'][0]
        page.tab_to('Pauze', pause['group'])
        page.press(' ')
        page.poll('var d = window.tarvoAccess.shown(); return d.maze.paused;', 'the maze paused')
        self.assertEqual(page.lesson()['disabled'], 'false')
        page.focus_step()
        before = page.maze()['steps']
        started = time.monotonic()
        page.key_down('Enter')
        for _ in range(30):
            page.key_down('Enter', repeat=True)
        page.key_up('Enter')
        held_ms = (time.monotonic() - started) * 1000
        page.poll('return window.stepRequests > 0;', 'a step')
        steps = page.step_requests()
        self.assertLessEqual(steps, 1 + held_ms // STEP_GAP_MS, 'steps of a key held %d ms' % held_ms)
        page.poll('return window.tarvoAccess.shown().maze.steps === arguments[0];', 'the steps described',
                  before + steps)

        fastest = [c for c in page.shown()['controls'] if c.get('group') == pause['group']][-1]
        page.tab_to(fastest['name'], pause['group'])
        page.press(' ')
        page.poll('var d = window.tarvoAccess.shown(); return d.maze.phase === "opgelost";', 'the solved maze')
        lesson = page.lesson()
        self.assertEqual((lesson['disabled'], lesson['why']), ('true', 'Het doolhof is opgelost.'))
        self.assertEqual(self.described('Stap'), 'Het doolhof is opgelost.')
        requests = page.step_requests()
        page.focus_step()
        page.press('Enter')
        self.assertEqual(page.step_requests(), requests, 'a press once the maze is solved')
        self.assertNotIn('Stap %d' % page.maze()['steps'], page.lesson()['live'], 'a press once solved is said')
        self.assertEqual(page.console(), [])

    def described(self, name):
        """A button's accessible description, as Chromium gives it to screen readers."""
        for node in self.page.cdp('Accessibility.getFullAXTree')['nodes']:
            if node.get('role', {}).get('value') == 'button' and node.get('name', {}).get('value') == name:
                return node.get('description', {}).get('value', '').strip()
        self.fail('no button %s in the accessibility tree' % name)

    def test_a_class_seed_gives_every_pupil_the_same_first_row(self):
        """With ?seed=42 the first "Normaal" "Prim's" maze gives one row, after any wait."""
        page = self.page
        rows = []
        for wait in (0, 1.2):
            page.open(web_test.SITES.url() + '?seed=%d' % SEED)
            page.wait_for_screen('intro')
            time.sleep(wait)  # (a pupil who looks at the intro longer: any wait gives the same row)
            page.follow('start', 'menu')
            page.follow('menu-params', 'parameters')
            page.set_box('sizes', 2)
            page.set_box('tempos', 3)
            page.set_box('algorithms', GENERATORS.index("Prim's") + 1)
            page.follow('generate', 'maze', cells=25)
            page.poll('return window.tarvoLesson.rows().length > 0;', 'the solved maze\'s row')
            row = page.script('return window.tarvoLesson.rows();')
            self.assertEqual(len(row), 1)
            rows.append(row[0])
        self.assertEqual(rows[0], rows[1])
        self.assertEqual((rows[0]['generator'], rows[0]['size'], rows[0]['seed']), ("Prim's", 25, SEED))


class Fit(LessonCase):
    def test_the_numbers_fit_and_the_canvas_keeps_its_size(self):
        """At every size the canvas on the maze screen is as large as on the parameter screen
        wherever the numbers stand open; they stand open on the projectors, readable across a
        room; on the smallest they may fold, and opened by hand they still fit the page."""
        page = self.page
        page.to_parameters(web_test.SITES.url() + '?seed=%d' % SEED)
        for width, height, ratio, mobile in SIZES:
            with self.subTest(size='%dx%d' % (width, height)):
                page.viewport(width, height, ratio, mobile)
                if page.shown()['screen'] == SCREEN_IDS['maze']:
                    page.to_screen_via_escape()
                    page.follow('menu-params', 'parameters')
                page.poll('return document.getElementById("step").hidden;', 'no "Stap" on the parameter screen')
                today = page.box()
                page.paused_maze(1)
                page.poll('return !document.getElementById("step").hidden;', '"Stap" on the maze screen')
                facts = self.placed()
                page.screen_picture()
                os.replace(page._file('screen'), os.path.join(ARGS.shots, 'lesson-%dx%d.png' % (width, height)))
                self.assertEqual(facts['problems'], [], 'the numbers at %dx%d' % (width, height))
                if (width, height) in PROJECTORS:
                    self.assertTrue(facts['open'], 'the numbers stand open on a projector')
                    self.assertGreaterEqual(facts['digits'], height * READABLE, 'the digits\' height')
                if facts['open']:
                    self.assertEqual(page.box()[2:4], today[2:4], 'the canvas with the numbers open')
                else:
                    page.script("document.querySelector('#numbers summary').click();")
                    page.poll('return document.getElementById("numbers").open;', 'the numbers opened by hand')
                    self.assertEqual(self.placed()['problems'], [], 'the numbers opened by hand')

    def placed(self):
        """Whether the numbers stand open, their digits' height, and what is wrong with where
        they are: overlapping the canvas, outside the viewport, the page scrolling."""
        return self.page.script("""
            var box = function (e) { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            var canvas = box(document.getElementById('tarvo'));
            var numbers = document.getElementById('numbers');
            var n = box(numbers);
            var root = document.scrollingElement || document.documentElement;
            var problems = [];
            if (n[0] < canvas[2] - 0.5 && n[2] > canvas[0] + 0.5 && n[1] < canvas[3] - 0.5 && n[3] > canvas[1] + 0.5)
                problems.push('the numbers ' + n + ' overlap the canvas ' + canvas);
            if (n[0] < -0.5 || n[1] < -0.5 || n[2] > innerWidth + 0.5 || n[3] > innerHeight + 0.5)
                problems.push('the numbers ' + n + ' leave the viewport');
            if (root.scrollWidth > innerWidth || root.scrollHeight > innerHeight)
                problems.push('the page scrolls: ' + root.scrollWidth + ' by ' + root.scrollHeight);
            var digits = document.getElementById('number-steps');
            return {open: numbers.open, problems: problems,
                    digits: numbers.open ? parseFloat(getComputedStyle(digits).fontSize) : 0};
        """)


def setUpModule():
    access_test.ARGS = ARGS
    access_test.AXE_SOURCE = access_test.install_axe(ARGS.npm_folder)
    web_test.open_chromium_side(ARGS)


def tearDownModule():
    web_test.close_chromium_side()


def main():
    global ARGS
    parser = web_test.chromium_arguments(__doc__, 'tarvo-lesson-shots')
    parser.add_argument('--npm-folder', default=os.path.join(tempfile.gettempdir(), 'tarvo-web-npm'),
                        help='where npm ci installs axe-core')
    ARGS, rest = parser.parse_known_args()
    if not os.path.isfile(os.path.join(ARGS.site, 'tarvo-lesson.js')):
        sys.exit('no tarvo-lesson.js in %s: build the site with scripts/build-web.sh' % ARGS.site)
    if not os.access(ARGS.chromedriver, os.X_OK):
        sys.exit('no %s: install chromium and chromium-driver (scripts/setup.sh --tests)' % ARGS.chromedriver)
    unittest.main(module=__name__, argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == '__main__':
    main()
