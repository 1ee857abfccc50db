#!/usr/bin/python3
"""What the browser build costs, in headless Chromium (bench/web_cost.sh runs it).

Each figure is taken twice, side by side in one run: on the site as built, and on a copy of
it without the layer of buttons over the canvas and the live region (its index.html without
tarvo-access.js and their elements; the program still describes its screens, the page still
receives the descriptions and drops them). The difference is what that layer costs.

1. The time from opening the page until its first frame (the site as built).
2. A 50-cell "Muurgroei" maze at "Snel": the time from the maze screen's first frame until
   its check mark shows, its steps (one a pass at "Snel": the passes the page ran
   meanwhile) and the ratio of the time to steps x 1 ms (the target: at most 1.15); in
   alternated rounds, the median.
3. Per screen, the CPU share of one core that the whole browser (every Chromium process)
   spends with the pointer at rest, and the same beyond a blank page of the same server.
4. A 50x50 maze at speed 8 (fifty new frames a second): what it costs beyond the blank page
   as a ratio to what a page without Tarvo costs that shows fifty tiny changes a second in a
   canvas of the same size on the screen (the target: at most 1.3). One such figure swings
   by a fifth with whatever else the machine does, so it is measured in rounds that each
   take the blank page, that page and the maze (with the layer, without it, and with the
   focus on one of the layer's buttons) one after the other, in turn reversed; each round
   gives its own ratios, and the median of the rounds is printed.

It uses the browser tests' helpers (tests/web/web_test.py) to drive the page and read it,
with the site's Media as the web tests read it (its own about picture).
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import web_test as wt  # noqa: E402

# Notes when each present reaches the canvas, and lets the benchmark watch them; counts the
# descriptions of the screen that reach the layer of buttons (tarvoAccess.screen).
INSTRUMENT = """
(function () {
  var put = CanvasRenderingContext2D.prototype.putImageData;
  var bench = window.tarvoBench = {first: null, watch: null, puts: 0, descriptions: 0};
  var access;
  Object.defineProperty(window, 'tarvoAccess', {configurable: true, get: function () { return access; },
    set: function (layer) {
      var screen = layer.screen;
      layer.screen = function () {
        bench.descriptions++;
        return screen.apply(this, arguments);
      };
      access = layer;
    }});
  CanvasRenderingContext2D.prototype.putImageData = function () {
    put.apply(this, arguments);
    var now = performance.now();
    bench.puts++;
    if (bench.first === null) {
      bench.first = now;
    }
    if (bench.watch) {
      bench.watch(this, now, arguments);
    }
  };
})();
"""

# The browser's own cost of fifty new frames a second, whatever draws them: a page that
# changes 10x10 pixels of a canvas like Tarvo's (500x550, opaque, desynchronised, shown at
# the size Tarvo's page gives it, in sharp blocks) every 20 ms, as a speed-8 maze changes a
# cell or two per step. Its address says the size: fifty.html/#WIDTHxHEIGHT in CSS pixels.
FIFTY_FRAMES = """<!DOCTYPE html><html lang="nl"><head><meta charset="utf-8"><title>vijftig</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="icon" href="data:,"></head><body style="margin: 0; overflow: hidden">
<canvas id="c" width="500" height="550" style="display: block; image-rendering: pixelated"></canvas>
<script>
var size = location.hash.slice(1).split('x');
if (size.length === 2) {
  document.getElementById('c').style.width = size[0] + 'px';
  document.getElementById('c').style.height = size[1] + 'px';
}
var context = document.getElementById('c').getContext('2d', {alpha: false, desynchronized: true});
var image = new ImageData(500, 550), step = 0;
image.data.fill(255);
setInterval(function () {
  step++;
  image.data[(step % 550) * 2000] ^= 255;
  context.putImageData(image, 0, 0, (step * 10) % 500, (step % 550) - (step % 10), 10, 10);
}, 20);
</script></body></html>
"""

BLANK = ('<!DOCTYPE html><html lang="nl"><head><meta charset="utf-8"><title>leeg</title>'
         '<link rel="icon" href="data:,"></head><body></body></html>\n')

# What the copy without the layer leaves out of index.html: the script, the layer and the
# live region (tarvo-page.js runs without them, as it does where the script is missing).
OVERLAY_PARTS = (
    '<div id="access"></div>',
    '<div id="access-live" class="for-screen-readers" role="status" aria-live="polite"></div>',
)
OVERLAY_SCRIPT = '<script src="tarvo-access.js'

INDICATOR = (110, 13, 30, 30)  # where the maze screen shows its check mark when solved


def without_overlay(folder):
    """The copy's index.html without the layer of buttons, its live region and its script."""
    path = os.path.join(folder, 'index.html')
    with open(path, encoding='utf-8') as page:
        lines = page.read().split('\n')
    kept = [line for line in lines if not line.startswith(OVERLAY_SCRIPT)]
    if len(kept) != len(lines) - 1:
        raise RuntimeError('index.html does not load tarvo-access.js on a line of its own')
    text = '\n'.join(kept)
    for part in OVERLAY_PARTS:
        if part not in text:
            raise RuntimeError('index.html has no %s' % part)
        text = text.replace(part, '')
    with open(path, 'w', encoding='utf-8') as page:
        page.write(text)


class Bench:
    def __init__(self, seconds):
        self.page = wt.Page(self)
        self.seconds = seconds
        self.fifty = wt.SITES.url('fifty.html')
        self.sites = {'with': wt.SITES.url(), 'without': wt.SITES.copy('bare', without_overlay)}
        self.solved_look = None

    def id(self):
        return 'bench.web_cost'

    def fail(self, message):
        raise RuntimeError(message)

    # -- CPU ---------------------------------------------------------------------------------

    def browser_pids(self):
        """Chromium's processes: everything below chromedriver."""
        root = self.page.driver.service.process.pid
        parents = {}
        for entry in os.listdir('/proc'):
            if entry.isdigit():
                try:
                    with open('/proc/%s/stat' % entry) as stat:
                        fields = stat.read().rsplit(')', 1)[1].split()
                    parents[int(entry)] = int(fields[1])
                except OSError:
                    pass
        below = set()
        for pid in parents:
            p = pid
            while p in parents and p != root:
                p = parents[p]
            if p == root and pid != root:
                below.add(pid)
        return below

    @staticmethod
    def cpu_seconds(pids):
        total = 0
        for pid in pids:
            try:
                with open('/proc/%d/stat' % pid) as stat:
                    fields = stat.read().rsplit(')', 1)[1].split()
                total += int(fields[11]) + int(fields[12])  # utime, stime
            except OSError:
                pass
        return total / os.sysconf('SC_CLK_TCK')

    def activity(self):
        """The page's passes (none without Tarvo), canvas updates and descriptions so far."""
        return self.page.script('var b = window.tarvoBench || {puts: 0, descriptions: 0};'
                                'return [window.Module && Module._TarvoWebPasses ? Module._TarvoWebPasses() : 0,'
                                ' b.puts, b.descriptions];')

    def share(self):
        """(per cent of one core, the page's passes, canvas updates and descriptions a
        second) over the bench's seconds, the pointer at rest."""
        # The screen settles, and the browser's background work after a navigation (the
        # program's optimising compile among it) ends.
        time.sleep(3)
        pids = self.browser_pids()
        before = self.cpu_seconds(pids)
        counts = self.activity()
        start = time.monotonic()
        time.sleep(self.seconds)
        elapsed = time.monotonic() - start
        counts_after = self.activity()
        pids |= self.browser_pids()
        return ((100 * (self.cpu_seconds(pids) - before) / elapsed,)
                + tuple((after - now) / elapsed for now, after in zip(counts, counts_after)))

    def buttons(self):
        """How many buttons lie over the canvas (none in the copy without the layer)."""
        return self.page.script("return document.querySelectorAll('#access button').length;")

    # -- screens -----------------------------------------------------------------------------

    def rest_pointer(self):
        self.page.move(wt.LAYOUT['window'][0] - 5, 5)

    def maze(self, site, size, tempo, algorithm=None):
        self.page.open_menu(site)
        self.page.follow('menu-params', 'parameters')
        if algorithm:
            self.page.set_box('algorithms', algorithm)
        self.page.set_box('sizes', size)
        self.page.set_box('tempos', tempo)
        self.page.follow('generate', 'maze', cells=[5, 25, 50][size - 1])
        self.show_numbers()

    def show_numbers(self):
        """The maze's numbers (tarvo-lesson.js) shown open, as a class sees them: opened by hand
        where the page folds them (at the bench's window they would take room from the canvas)."""
        self.page.poll("return !document.getElementById('numbers').hidden;", 'the maze\'s numbers')
        self.page.script("var n = document.getElementById('numbers'); if (!n.open) n.querySelector('summary').click();")
        self.page.poll("return document.getElementById('numbers').open;", 'the maze\'s numbers open')

    def maze_at_8(self, site):
        self.maze(site, 3, 2)  # Groot, Normaal: speed box 8
        if self.page.read(50)['speeds'].find('x') + 1 != 8:
            raise RuntimeError('the maze is not at speed 8')
        self.rest_pointer()

    def screens(self, site):
        """{screen: (share, passes a second, updates a second)} for one site."""
        rows = {}
        self.page.open(site)
        self.page.wait_for_screen('intro')
        self.rest_pointer()
        rows['intro, its maze being built'] = self.share()

        self.page.open_menu(site)
        self.rest_pointer()
        rows['menu'] = self.share()
        self.page.script("document.getElementById('share').click();")
        self.page.poll("return !document.getElementById('share-backdrop').hidden;", 'the "Delen" dialog')
        rows['menu, "Delen" open'] = self.share()
        self.page.script("document.getElementById('share-close').click();")
        self.page.follow('menu-params', 'parameters')
        self.rest_pointer()
        rows['parameter screen'] = self.share()

        self.maze_at_8(site)
        x, y = wt.LAYOUT['speeds'][0]
        self.page.press_until(x, y, lambda r: r['speeds'].startswith('x'), 'the pause box checked', cells=50)
        self.rest_pointer()
        rows['50x50 maze at speed 8, paused'] = self.share()

        self.maze(site, 3, 3)  # Groot, Snel
        self.page.wait_until(lambda r: r['check'], 'the maze solved', cells=50)
        self.rest_pointer()
        rows['50x50 maze at "Snel", solved'] = self.share()

        self.page.open_menu(site)
        self.page.follow('menu-howto', 'explanation')
        self.rest_pointer()
        rows['explanation (its example runs)'] = self.share()
        self.page.follow('page-back', 'menu')
        self.page.follow('menu-about', 'about')
        self.rest_pointer()
        rows['about screen'] = self.share()
        return rows

    # -- speed 8 -------------------------------------------------------------------------------

    def speed_8_round(self, reverse):
        """One round: {what: share} for the blank page, the page without Tarvo and the speed-8
        maze with the layer, without it, and with the focus on a button of the layer."""
        def blank():
            self.page.open(wt.SITES.url('blank.html'))

        def fifty():
            self.page.open(self.fifty)

        def maze_with():
            self.maze_at_8(self.sites['with'])
            if not self.buttons() or not self.page.script('return window.tarvoBench.descriptions;'):
                raise RuntimeError('no buttons over the maze screen, or no description counted')

        def maze_without():
            self.maze_at_8(self.sites['without'])
            if self.buttons() or self.page.script('return !!window.tarvoAccess;'):
                raise RuntimeError('the copy without the layer has it')

        def maze_focused():
            maze_with()
            self.page.script("document.querySelector('#access button').focus({preventScroll: true});")
            if not self.page.script("return document.activeElement.matches('#access button');"):
                raise RuntimeError('no focus on a button over the canvas')

        steps = [('blank', blank), ('fifty', fifty), ('with', maze_with), ('without', maze_without),
                 ('focused', maze_focused)]
        if reverse:
            steps.reverse()
        shares = {}
        for name, start in steps:
            start()
            shares[name] = self.share()
        return shares

    def speed_8(self, rounds):
        return [self.speed_8_round(number % 2 == 1) for number in range(rounds)]

    # -- "Snel" ------------------------------------------------------------------------------

    def indicator(self):
        return self.page.script('var a = arguments[0];'
                                "return Array.from(document.getElementById('tarvo').getContext('2d')"
                                '.getImageData(a[0], a[1], a[2], a[3]).data).join();', list(INDICATOR))

    def snel(self, site):
        """(milliseconds, steps) of a 50x50 Muurgroei maze at "Snel" on the site."""
        if self.solved_look is None:
            # The solved look of the indicator, from a small maze.
            self.maze(site, 1, 3)
            self.page.wait_until(lambda r: r['check'], 'the small maze solved', cells=5)
            self.solved_look = self.indicator()

        self.page.open_menu(site)
        self.page.follow('menu-params', 'parameters')
        self.page.set_box('algorithms', 1)  # Muurgroei
        self.page.set_box('sizes', 3)       # Groot: 50 cells
        self.page.set_box('tempos', 3)      # Snel
        # The maze screen's first frame is the first whole-window present after the press;
        # it is solved at the first present that shows the check mark.
        self.page.script("""
            var bench = window.tarvoBench, box = arguments[0], look = arguments[1];
            bench.start = null; bench.end = null;
            bench.watch = function (context, now, put) {
              if (bench.start === null) {
                if (put[5] === 500 && put[6] === 550) {
                  bench.start = now; bench.startPasses = Module._TarvoWebPasses();
                }
              } else if (bench.end === null
                         && Array.from(context.getImageData(box[0], box[1], box[2], box[3]).data).join() === look) {
                bench.end = now; bench.endPasses = Module._TarvoWebPasses();
              }
            };""", list(INDICATOR), self.solved_look)
        x, y = wt.LAYOUT['captions']['generate']
        self.page.move(x, y)
        self.page.mouse('mousePressed', x, y)
        self.page.mouse('mouseReleased', x, y)
        deadline = time.monotonic() + 120
        result = None
        while time.monotonic() < deadline:
            time.sleep(0.5)
            result = self.page.script('var b = window.tarvoBench;'
                                      'return b.end === null ? null : [b.start, b.end, b.startPasses, b.endPasses];')
            if result:
                break
        if not result:
            raise RuntimeError('the 50x50 maze was not solved')
        start, end, first_pass, last_pass = result
        steps = int(last_pass - first_pass) + 1
        return end - start, steps

    def first_frames(self, loads):
        """Milliseconds from opening the page to its first frame: in a browser just started,
        then in the running browser with its cache off (every file fetched again). Notes the
        canvas's size on the screen for the page without Tarvo."""
        times = []
        for load in range(loads):
            if load == 1:
                self.page.cdp('Network.enable')
                self.page.cdp('Network.setCacheDisabled', cacheDisabled=True)
            self.page.open(self.sites['with'])
            self.page.wait_for_screen('intro')
            times.append(self.page.script('return window.tarvoBench.first;'))
        self.page.cdp('Network.setCacheDisabled', cacheDisabled=False)
        box = self.page.box()
        self.fifty = wt.SITES.url('fifty.html') + '#%gx%g' % (box[2], box[3])
        return times


def load():
    with open('/proc/loadavg') as average:
        return ' '.join(average.read().split()[:3])


def report_snel(bench, rounds):
    runs = {'with': [], 'without': []}
    for number in range(rounds):
        for which in (('with', 'without') if number % 2 == 0 else ('without', 'with')):
            runs[which].append(bench.snel(bench.sites[which]))
    print('"Snel", 50x50 Muurgroei, against its floor (steps x 1 ms; target: at most 1.15), %d rounds:' % rounds)
    for which in ('with', 'without'):
        ratios = [took / steps for took, steps in runs[which]]
        print('  %-15s steps %s; ms %s; ratios %s; median %.3f'
              % (which + ' the layer', ', '.join('%d' % s for _, s in runs[which]),
                 ', '.join('%.0f' % t for t, _ in runs[which]), ', '.join('%.3f' % r for r in ratios),
                 statistics.median(ratios)))


def report_screens(bench):
    bench.page.open(wt.SITES.url('blank.html'))
    blank_before = bench.share()
    bench.page.open(bench.fifty)
    fifty = bench.share()
    shown = {which: bench.screens(bench.sites[which]) for which in ('with', 'without')}
    bench.page.open(wt.SITES.url('blank.html'))
    blank_after = bench.share()
    blank = (blank_before[0] + blank_after[0]) / 2
    print('CPU share of one core, the whole browser, pointer at rest, over %g s each, beyond the mean of two'
          ' blank pages (%.2f %% and %.2f %%); the page\'s passes and canvas updates a second:'
          % (bench.seconds, blank_before[0], blank_after[0]))
    print('  %-36s | %14s | %10s | %s' % ('screen', 'with the layer', 'without it',
                                           'passes, updates, descriptions a second (with the layer)'))
    print('  %-36s | %13.2f%% | %10s | -, %.1f' % ('(no Tarvo: 50 tiny frames a second)', fifty[0] - blank, '',
                                                  fifty[2]))
    for name in shown['with']:
        with_, without = shown['with'][name], shown['without'][name]
        print('  %-36s | %13.2f%% | %9.2f%% | %.1f, %.1f, %.1f' % (name, with_[0] - blank, without[0] - blank,
                                                                    with_[1], with_[2], with_[3]))
    print('  (targets beyond the blank page: at most 1 % at rest, 5 % for the intro; the explanation screen'
          ' is never at rest: its example starts again and again)')


def report_speed_8(bench, rounds):
    results = bench.speed_8(rounds)
    described = [shares['with'][3] for shares in results]
    results = [{name: figures[0] for name, figures in shares.items()} for shares in results]
    print('50x50 maze at speed 8, %d rounds of %g s each (the page\'s order reversed every other round):'
          % (rounds, bench.seconds))
    print('  %5s | %7s | %7s | %7s | %7s | %7s | %s' % ('round', 'blank', 'fifty', 'with', 'without',
                                                        'focused', 'beyond blank / fifty\'s: with, without,'
                                                        ' focused; with / without'))
    ratios = {'with': [], 'without': [], 'focused': [], 'layer': []}
    for number, shares in enumerate(results):
        beyond = {name: shares[name] - shares['blank'] for name in shares}
        for name in ('with', 'without', 'focused'):
            ratios[name].append(beyond[name] / beyond['fifty'])
        ratios['layer'].append(beyond['with'] / beyond['without'])
        print('  %5d | %6.2f%% | %6.2f%% | %6.2f%% | %6.2f%% | %6.2f%% | %.2f, %.2f, %.2f; %.2f'
              % (number + 1, shares['blank'], shares['fifty'], shares['with'], shares['without'], shares['focused'],
                 ratios['with'][-1], ratios['without'][-1], ratios['focused'][-1], ratios['layer'][-1]))
    medians = {name: statistics.median(values) for name, values in ratios.items()}
    print('  median ratio to the page without Tarvo (target: at most 1.3): with the layer %.2f, without it %.2f,'
          ' with the focus on a button %.2f; with the layer against without it %.2f'
          % (medians['with'], medians['without'], medians['focused'], medians['layer']))
    print('  descriptions that reached the layer a second, with it: %s' % ', '.join('%.1f' % d for d in described))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--chromium', default='')
    parser.add_argument('--chromedriver', default='/usr/bin/chromedriver')
    parser.add_argument('--seconds', type=float, default=5, help='how long each figure is measured')
    parser.add_argument('--rounds', type=int, default=5, help='rounds of the speed-8 maze and of "Snel"')
    args = parser.parse_args()
    args.shots = tempfile.mkdtemp(prefix='tarvo-web-bench-')
    # The web tests' set-up without the Linux pictures, which would cost processor time
    # meanwhile: the site served, the reference helper reading with the site's Media.
    wt.open_chromium_side(args)
    try:
        for name, text in (('blank.html', BLANK), ('fifty.html', FIFTY_FRAMES)):
            os.makedirs(os.path.join(wt.SITES.root, name))
            with open(os.path.join(wt.SITES.root, name, 'index.html'), 'w') as page:
                page.write(text)
        wt.BROWSER.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': INSTRUMENT})
        bench = Bench(args.seconds)
        print('load average at the start (1, 5, 15 minutes): %s' % load())

        first = bench.first_frames(4)
        print('first frame after opening the page: %.0f ms in a browser just started; %s ms in the running'
              ' browser, nothing cached (target: within 1000 ms)'
              % (first[0], ', '.join('%.0f' % t for t in first[1:])))

        report_snel(bench, max(1, (args.rounds + 1) // 2))
        report_screens(bench)
        report_speed_8(bench, args.rounds)
        print('load average at the end (1, 5, 15 minutes): %s' % load())
    finally:
        wt.close_chromium_side()


if __name__ == '__main__':
    main()
