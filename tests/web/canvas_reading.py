"""Reading the page's canvas with tarvo_web_reference, for every engine's page: one way to read
what the canvas shows and to wait until it shows something, shared by the Chromium tests
(web_test.py's Page), the Firefox and WebKit tests (engines_test.py's Page) and the fuzz
(fuzz_test.py).
"""
import time

POLL = 0.05  # seconds between two readings while waiting


class CanvasReading:
    """Mixed into a page class that has `test` (its TestCase), `canvas_picture()` (saves the
    canvas's pixels as a PNG file and answers its path), `message()` (the text the page shows
    instead of the program, or None), `reader` (the tarvo_web_reference helper), `layout` (the
    helper's layout answer) and `wait_limit` (seconds). With `stop_at_message`, a wait fails at
    once when the page shows a message instead of the program; tests that wait across the
    reload from such a message leave it off."""

    stop_at_message = True
    last_picture = None  # the picture the last reading read: what a failure was looking at

    def read(self, cells=None):
        """What the canvas shows (the helper's reading), a maze read as `cells` a side (the
        intro maze's by default)."""
        self.last_picture = self.canvas_picture()
        return self.reader.ask('read', self.last_picture, 0, 0, cells or self.layout['introCells'])

    def wait_until(self, condition, what, cells=None):
        """Reads the canvas until condition(reading) holds; the last reading."""
        deadline = time.monotonic() + self.wait_limit
        while True:
            reading = self.read(cells)
            if condition(reading):
                return reading
            if self.stop_at_message:
                message = self.message()
                if message is not None:
                    self.test.fail('waited in vain for %s: the page says %r' % (what, message))
            if time.monotonic() > deadline:
                self.test.fail('waited in vain for %s; the page shows %s (%s)'
                               % (what, reading['describe'], self.last_picture))
            time.sleep(POLL)

    def wait_for_screen(self, screen, cells=None):
        return self.wait_until(lambda r: r['screen'] == screen, 'the %s screen' % screen, cells)
