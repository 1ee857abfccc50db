"""Drives the real program to a solved maze in an X server of its own and saves its window.

scripts/readme-picture.sh runs this with Debian's python3 (PIL reads the window). The
places it clicks and the pictures it looks for come from the program's facts tool
(tarvo_facts, given with --facts-tool): the screens' own layout, which the tests hold them
to, so a moved button moves the clicks too. Every wait is for something the window shows,
with a generous limit, and fails loudly.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageGrab

import program_facts  # beside this file

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEED = "42"
TITLE = "Tarvo by Quibrant"
WINDOW_SIZE = (500, 550)
# Blending rounds a step differently between SDL 1.2's two builds; a wrong or missing
# picture differs by far more.
TOLERANCE = 3
# The choices the picture shows: box numbers of "Muurgroei", "Normaal" and "Snel".
ALGORITHM, SIZE, TEMPO = 1, 2, 3


class Failure(Exception):
    pass


def caption_spot(caption):
    """A point well inside a caption's box: its text starts (or ends) at x, its top at y."""
    size, x, y = caption["points"], caption["x"], caption["y"]
    return (x - size // 2 if caption["rightAligned"] else x + size // 2, y + size // 2)


def on_white(path):
    """The picture as the program shows it over its white background."""
    picture = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, picture).convert("RGB")


def close(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def shows_picture(shot, picture, spot):
    x, y = spot
    part = shot.crop((x, y, x + picture.width, y + picture.height))
    return all(close(p, q) for p, q in zip(part.getdata(), picture.getdata()))


def box_checked(shot, spot):
    return shot.getpixel(spot) == (0, 0, 0)


class Run:
    def __init__(self, work):
        self.work = work
        self.server = None
        self.program = None
        self.display = None
        self.window = None
        self.box = None

    def start(self, program):
        work = self.work
        # Xvfb writes the display it took to the pipe once it listens.
        display_in, display_out = os.pipe()
        with open(os.path.join(work, "xvfb.log"), "w") as log:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(display_out), "-screen", "0", "640x600x24", "-nolisten", "tcp"],
                stdout=log, stderr=log, pass_fds=(display_out,))
        os.close(display_out)
        with os.fdopen(display_in) as answer:
            number = answer.readline().strip()
        if not number:
            with open(os.path.join(work, "xvfb.log")) as log:
                raise Failure("Xvfb did not start: " + log.read())
        self.display = ":" + number
        env = dict(os.environ, DISPLAY=self.display, TARVO_SEED=SEED)
        self.program = subprocess.Popen([program], cwd=ROOT, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % TITLE, timeout=30)
        self.window = found.split()[0]
        geometry = self.xdotool("getwindowgeometry", self.window)
        x, y = re.search(r"Position: (\d+),(\d+)", geometry).groups()
        w, h = re.search(r"Geometry: (\d+)x(\d+)", geometry).groups()
        if (int(w), int(h)) != WINDOW_SIZE:
            raise Failure("the window is %sx%s, not %dx%d" % (w, h, *WINDOW_SIZE))
        self.box = (int(x), int(y), int(x) + int(w), int(y) + int(h))

    def close(self):
        for process in (self.program, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait()

    def xdotool(self, *args, timeout=10):
        env = dict(os.environ, DISPLAY=self.display)
        try:
            return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                                  text=True, timeout=timeout).stdout
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s found nothing within %d s" % (" ".join(args), timeout))

    def click(self, spot):
        self.xdotool("mousemove", "--window", self.window, str(spot[0]), str(spot[1]), "click", "1")

    def shot(self):
        return ImageGrab.grab(bbox=self.box, xdisplay=self.display)

    def wait_for(self, condition, limit, what, every=0.2, retry=None):
        """condition's first true answer, within `limit` seconds; `retry` again every 2 s."""
        start = last_retry = time.monotonic()
        while time.monotonic() - start < limit:
            if self.program is not None and self.program.poll() is not None:
                raise Failure("the program ended with %d while waiting for %s" % (self.program.returncode, what))
            answer = condition()
            if answer:
                return answer
            if retry is not None and time.monotonic() - last_retry > 2:
                retry()
                last_retry = time.monotonic()
            time.sleep(every)
        raise Failure("no %s within %d s" % (what, limit))


def make_picture(program, out, facts):
    """Drives the program at `program` to the picture and saves it as `out`; the places come
    from `facts`, the program's facts (program_facts)."""
    layout = facts["layout"]
    media = os.path.join(ROOT, "Media")
    header = on_white(os.path.join(media, "header.png"))
    instructions = on_white(os.path.join(media, "instructies.png"))
    check = on_white(os.path.join(media, "check.png"))
    work = tempfile.mkdtemp(prefix="tarvo-readme-picture.")
    run = Run(work)
    try:
        run.start(program)
        # The intro takes its click once it is up; clicking its caption again on the menu
        # hits the header picture, which does nothing.
        start = caption_spot(layout["captions"]["start"])
        run.click(start)
        run.wait_for(lambda: shows_picture(run.shot(), header, layout["pictures"]["header"]), 30, "menu",
                     retry=lambda: run.click(start))
        run.click(caption_spot(layout["captions"]["menu-params"]))
        run.wait_for(lambda: shows_picture(run.shot(), instructions, layout["pictures"]["instructions"]), 30,
                     "parameter screen")
        for group, n in (("algorithms", ALGORITHM), ("sizes", SIZE), ("tempos", TEMPO)):
            spot = tuple(layout[group][n - 1])
            run.click(spot)
            run.wait_for(lambda: box_checked(run.shot(), spot), 10, "check in %s box %d" % (group, n))
        run.click(caption_spot(layout["captions"]["generate"]))
        # The pointer leaves the window, so that no caption shows its hover colour.
        run.xdotool("mousemove", "630", "590")
        run.wait_for(lambda: shows_picture(run.shot(), check, layout["pictures"]["check"]), 120, "solved maze")
        picture = run.wait_for(lambda: settled(run), 10, "window at rest")
        save(picture, out)
    finally:
        run.close()
        shutil.rmtree(work, ignore_errors=True)


def settled(run):
    """The window once two shots in a row are the same."""
    first = run.shot()
    time.sleep(0.3)
    return first if list(first.getdata()) == list(run.shot().getdata()) else None


def save(picture, out):
    # A palette where the window has few enough colours: the same pixels, a smaller file.
    colours = picture.getcolors(256)
    if colours is not None:
        index = {colour: i for i, (_, colour) in enumerate(colours)}
        indexed = Image.new("P", picture.size)
        indexed.putpalette([channel for _, colour in colours for channel in colour])
        indexed.putdata([index[pixel] for pixel in picture.getdata()])
        picture = indexed
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    picture.save(out, optimize=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--facts-tool", required=True, help="the program's facts tool, tarvo_facts")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        make_picture(os.path.abspath(args.program), args.out, program_facts.from_tool(args.facts_tool))
    except (Failure, program_facts.FactsError) as failure:
        print("readme picture: %s" % failure, file=sys.stderr)
        return 1
    print("readme picture: wrote %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
