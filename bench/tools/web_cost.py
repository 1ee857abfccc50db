#!/usr/bin/python3
"""What the browser build costs, in headless Chromium (bench/web_cost.sh runs it).

1. Per screen, the CPU share of one core that the whole browser (every Chromium process)
   spends with the pointer at rest, and the same beyond a blank page of the same server;
   then what a 50x50 maze at speed 8 (fifty new frames a second) costs beyond the blank
   page as a ratio to what a page without Tarvo costs that shows fifty tiny changes a
   second in a canvas of the same size on the screen, measured in the same run (the
   target: at most 1.3).
2. A 50-cell "Muurgroei" maze at "Snel": the time from the maze screen's first frame until
   its check mark shows, its steps (one a pass at "Snel": the passes the page ran
   meanwhile) and the ratio of the time to steps x 1 ms (the target: at most 1.15).
3. The time from opening the page until its first frame.

It uses the browser tests' helpers (tests/web/web_test.py) to drive the page and read it.
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import web_test as wt  # noqa: E402

# Notes when each present reaches the canvas, and lets the benchmark watch them.
INSTRUMENT = """
(function () {
  var put = CanvasRenderingContext2D.prototype.putImageData;
  var bench = window.tarvoBench = {first: null, watch: null, puts: 0};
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

NO_TARVO = '(no Tarvo: 50 tiny frames a second)'
MAZE_AT_8 = '50x50 maze at speed 8, built'
INDICATOR = (110, 13, 30, 30)  # where the maze screen shows its check mark when solved


class Bench:
    def __init__(self):
        self.page = wt.Page(self)
        self.fifty = wt.SITES.url('fifty.html')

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
        """The page's passes (none without Tarvo) and canvas updates so far."""
        return self.page.script('return [window.Module && Module._TarvoWebPasses ? Module._TarvoWebPasses() : 0,'
                                ' window.tarvoBench ? window.tarvoBench.puts : 0];')

    def share(self, seconds):
        """Per cent of one core over `seconds`, the pointer at rest, with the page's passes
        and canvas updates a second."""
        # The screen settles, and the browser's background work after a navigation (the
        # program's optimising compile among it) ends.
        time.sleep(3)
        pids = self.browser_pids()
        before = self.cpu_seconds(pids)
        passes, puts = self.activity()
        start = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        passes_after, puts_after = self.activity()
        pids |= self.browser_pids()
        return (100 * (self.cpu_seconds(pids) - before) / elapsed, (passes_after - passes) / elapsed,
                (puts_after - puts) / elapsed)

    # -- screens -----------------------------------------------------------------------------

    def rest_pointer(self):
        self.page.move(wt.LAYOUT['window'][0] - 5, 5)

    def maze(self, size, tempo, algorithm=None):
        self.page.open_menu(wt.SITES.url())
        self.page.follow('menu-params', 'parameters')
        if algorithm:
            self.page.set_box('algorithms', algorithm)
        self.page.set_box('sizes', size)
        self.page.set_box('tempos', tempo)
        self.page.follow('generate', 'maze', cells=[5, 25, 50][size - 1])

    def screens(self, seconds):
        rows = []
        self.page.open(wt.SITES.url('blank.html'))
        rows.append(('blank page', self.share(seconds)))
        self.page.open(self.fifty)
        rows.append((NO_TARVO, self.share(seconds)))

        self.page.open(wt.SITES.url())
        self.page.wait_for_screen('intro')
        self.rest_pointer()
        rows.append(('intro, its maze being built', self.share(seconds)))

        self.page.open_menu(wt.SITES.url())
        self.rest_pointer()
        rows.append(('menu', self.share(seconds)))
        self.page.follow('menu-params', 'parameters')
        self.rest_pointer()
        rows.append(('parameter screen', self.share(seconds)))

        self.maze(3, 2)  # Groot, Normaal: speed box 8
        if self.page.read(50)['speeds'].find('x') + 1 != 8:
            raise RuntimeError('the maze is not at speed 8')
        self.rest_pointer()
        rows.append((MAZE_AT_8, self.share(seconds)))
        x, y = wt.LAYOUT['speeds'][0]
        self.page.press_until(x, y, lambda r: r['speeds'].startswith('x'), 'the pause box checked', cells=50)
        self.rest_pointer()
        rows.append(('the same maze, paused', self.share(seconds)))

        self.maze(3, 3)  # Groot, Snel
        self.page.wait_until(lambda r: r['check'], 'the maze solved', cells=50)
        self.rest_pointer()
        rows.append(('50x50 maze at "Snel", solved', self.share(seconds)))

        self.page.open_menu(wt.SITES.url())
        self.page.follow('menu-howto', 'explanation')
        self.rest_pointer()
        rows.append(('explanation screen', self.share(seconds)))
        self.page.follow('page-back', 'menu')
        self.page.follow('menu-about', 'about')
        self.rest_pointer()
        rows.append(('about screen', self.share(seconds)))
        self.page.open(self.fifty)
        rows.append((NO_TARVO, self.share(seconds)))
        self.page.open(wt.SITES.url('blank.html'))
        rows.append(('blank page again', self.share(seconds)))
        return rows

    # -- "Snel" ------------------------------------------------------------------------------

    def indicator(self):
        return self.page.script('var a = arguments[0];'
                                "return Array.from(document.getElementById('tarvo').getContext('2d')"
                                '.getImageData(a[0], a[1], a[2], a[3]).data).join();', list(INDICATOR))

    def snel(self):
        # The solved look of the indicator, from a small maze.
        self.maze(1, 3)
        self.page.wait_until(lambda r: r['check'], 'the small maze solved', cells=5)
        solved_look = self.indicator()

        self.page.open_menu(wt.SITES.url())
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
            };""", list(INDICATOR), solved_look)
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
            self.page.open(wt.SITES.url())
            self.page.wait_for_screen('intro')
            times.append(self.page.script('return window.tarvoBench.first;'))
        self.page.cdp('Network.setCacheDisabled', cacheDisabled=False)
        box = self.page.box()
        self.fifty = wt.SITES.url('fifty.html') + '#%gx%g' % (box[2], box[3])
        return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--chromium', default='')
    parser.add_argument('--chromedriver', default='/usr/bin/chromedriver')
    parser.add_argument('--seconds', type=float, default=5)
    wt.ARGS = parser.parse_args()
    wt.ARGS.shots = tempfile.mkdtemp(prefix='tarvo-web-bench-')
    # The test's set-up without its Linux run, which would cost processor time meanwhile.
    wt.SITES = wt.Sites(wt.ARGS.site)
    wt.READER = wt.Reference(wt.ARGS.reference)
    wt.LAYOUT = wt.READER.ask('layout')
    wt.BROWSER = wt.start_browser()
    wt.SHOTS_DONE.set()
    try:
        for name, text in (('blank.html', '<!DOCTYPE html><html lang="nl"><head><meta charset="utf-8">'
                                          '<title>leeg</title><link rel="icon" href="data:,"></head>'
                                          '<body></body></html>\n'),
                           ('fifty.html', FIFTY_FRAMES)):
            os.makedirs(os.path.join(wt.SITES.root, name))
            with open(os.path.join(wt.SITES.root, name, 'index.html'), 'w') as page:
                page.write(text)
        wt.BROWSER.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': INSTRUMENT})
        bench = Bench()

        first = bench.first_frames(4)
        print('first frame after opening the page: %.0f ms in a browser just started; %s ms in the running'
              ' browser, nothing cached (target: within 1000 ms)'
              % (first[0], ', '.join('%.0f' % t for t in first[1:])))

        took, steps = bench.snel()
        print('"Snel", 50x50 Muurgroei: %d steps in %.1f ms; floor steps x 1 ms = %d ms; ratio %.3f '
              '(target: at most 1.15)' % (steps, took, steps, took / steps))

        rows = bench.screens(wt.ARGS.seconds)
        blank = (rows[0][1][0] + rows[-1][1][0]) / 2
        print('CPU share of one core, the whole browser, pointer at rest, over %g s, against the mean'
              ' of the two blank pages; the page\'s passes and canvas updates a second:' % wt.ARGS.seconds)
        print('  %-36s | %7s | %12s | %8s | %8s' % ('screen', 'browser', 'beyond blank', 'passes/s', 'updates/s'))
        for name, (share, passes, puts) in rows:
            print('  %-36s | %6.2f%% | %11.2f%% | %8.1f | %8.1f' % (name, share, share - blank, passes, puts))
        print('  (targets beyond the blank page: at most 1 % at rest, 5 % for the intro and a speed-8 maze;'
              ' the rows without Tarvo show what the browser spends on fifty frames a second alone)')
        beyond = {}
        for name, (share, _, _) in rows:
            beyond.setdefault(name, []).append(share - blank)
        maze = beyond[MAZE_AT_8][0]
        fifty = sum(beyond[NO_TARVO]) / len(beyond[NO_TARVO])
        print('the speed-8 50x50 maze against the page without Tarvo, beyond the blank page: %.2f %% against'
              ' %.2f %% (the mean of its two rows): ratio %.2f (target: at most 1.3)' % (maze, fifty, maze / fifty))
    finally:
        wt.tearDownModule()


if __name__ == '__main__':
    main()
