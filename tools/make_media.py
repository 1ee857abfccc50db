#!/usr/bin/python3
"""Makes every file in Media (the font and the eleven pictures) and the program's icons
in data/icons (not loaded by the program; installed for the desktop).

Run from the repository root with Debian's Python:

    /usr/bin/python3 tools/make_media.py

Needs the Debian packages python3-fonttools, python3-pil and fonts-dejavu-extra.
The output is the same, byte for byte, on every run: the font keeps its source's
fixed timestamps, and the PNG files carry no time or text chunks.
"""

import os
import random
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MEDIA = os.path.join(ROOT, "Media")
ICONS = os.path.join(ROOT, "data", "icons")

SOURCE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
FONT_FILE = os.path.join(MEDIA, "db_quarz_mix.ttf")
FONT_LICENCE_FILE = os.path.join(MEDIA, "LICENSE-font.txt")

# The screens place their captions at 40 to 100 points in a 500 by 550 window, so the
# glyphs must fill only half of the em: doubling the em size keeps the outlines, the
# hinting and the spacing of the source, and halves everything at a given point size.
EM_GROWTH = 2

# Characters kept in the font: Latin with the Western accents, Dutch ij, quotes, dashes,
# the euro sign and four arrows.
KEPT_CHARACTERS = (
    list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))
    + [0x131, 0x132, 0x133, 0x152, 0x153, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A,
       0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193]
)

FAMILY = "Tarvo Sans"
POSTSCRIPT_NAME = "TarvoSans-Regular"

# The program's palette.
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
BLUE = (56, 51, 189)
PINK = (255, 179, 209)
BLACK = (0, 0, 0)
CHECK_GREEN = (34, 139, 34)

WINDOW_W, WINDOW_H = 500, 550
CELL = 10  # pixels per cell in the program's own drawing


# ----------------------------------------------------------------------------------------
# A small copy of the program's maze model, so that the diagrams show exactly what the
# generators and the route search do. Cells are (x, y): x the column, y the row.

UP, RIGHT, DOWN, LEFT = 1, 2, 3, 4


class Stream:
    """A fixed stream of 32-bit random values (the diagrams must not change between runs)."""

    def __init__(self, seed):
        self.rng = random.Random(seed)

    def next(self):
        return self.rng.getrandbits(32)


class Grid:
    def __init__(self, w, h=None):
        self.w = w
        self.h = w if h is None else h
        self.wall_top = {(x, y): True for x in range(self.w) for y in range(self.h)}
        self.wall_left = dict(self.wall_top)
        self.visited = set()
        self.current = set()
        self.reached = set()
        self.prev = {}
        self.dots = set()  # diagram aid: cells marked with a dot
        self.numbers = {}  # diagram aid: a number written in a cell

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def all_cells(self):
        return {(x, y) for x in range(self.w) for y in range(self.h)}

    def is_wall(self, x, y, d):
        if d == UP:
            return y == 0 or self.wall_top[(x, y)]
        if d == LEFT:
            return x == 0 or self.wall_left[(x, y)]
        if d == RIGHT:
            return x == self.w - 1 or self.wall_left[(x + 1, y)]
        return y == self.h - 1 or self.wall_top[(x, y + 1)]

    def set_wall(self, x, y, d, present):
        if d == UP and y > 0:
            self.wall_top[(x, y)] = present
        elif d == LEFT and x > 0:
            self.wall_left[(x, y)] = present
        elif d == RIGHT and x < self.w - 1:
            self.wall_left[(x + 1, y)] = present
        elif d == DOWN and y < self.h - 1:
            self.wall_top[(x, y + 1)] = present

    def set_wall_between(self, x1, y1, x2, y2, present):
        if x1 < x2:
            self.set_wall(x1, y1, RIGHT, present)
        elif x1 > x2:
            self.set_wall(x1, y1, LEFT, present)
        elif y1 < y2:
            self.set_wall(x1, y1, DOWN, present)
        else:
            self.set_wall(x1, y1, UP, present)

    def neighbours(self, x, y):
        """Inside the grid, in the order up, down, left, right."""
        cells = [(x, y - 1), (x, y + 1), (x - 1, y), (x + 1, y)]
        return [c for c in cells if self.inside(*c)]

    def has_neighbour(self, x, y, visited):
        return any((c in self.visited) == visited for c in self.neighbours(x, y))

    def random_neighbour(self, x, y, visited, stream):
        candidates = [c for c in self.neighbours(x, y) if (c in self.visited) == visited]
        return candidates[stream.next() % len(candidates)]

    def row_has_unvisited(self, y):
        return any((x, y) not in self.visited for x in range(self.w))


class Generator:
    def __init__(self, grid, stream):
        self.grid = grid
        self.stream = stream
        self.done = False

    def run(self, steps):
        for _ in range(steps):
            if self.done:
                break
            self.step()
        return self

    def finish(self):
        self.done = True
        self.grid.reached.add((0, 0))
        self.grid.current.clear()


class BinaryTree(Generator):
    def __init__(self, grid, stream):
        super().__init__(grid, stream)
        self.x = self.y = 0

    def step(self):
        g, r = self.grid, self.stream.next()
        if r % 2 == 1:
            d = LEFT if self.x > 0 else UP
        else:
            d = UP if self.y > 0 else LEFT
        g.set_wall(self.x, self.y, d, False)
        g.visited.add((self.x, self.y))
        self.x += 1
        if self.x == g.w:
            self.x, self.y = 0, self.y + 1
        if self.y == g.h:
            self.finish()
            return
        g.current = {(self.x, self.y)}


class HuntAndKill(Generator):
    def __init__(self, grid, stream):
        super().__init__(grid, stream)
        self.x = self.y = 0
        grid.visited.add((0, 0))
        self.hunting = False
        self.hunt_start = 0
        self.hunt_row = 0

    def step(self):
        g = self.grid
        if not self.hunting:
            if g.has_neighbour(self.x, self.y, False):
                nx, ny = g.random_neighbour(self.x, self.y, False, self.stream)
                g.set_wall_between(self.x, self.y, nx, ny, False)
                self.x, self.y = nx, ny
                g.current = {(nx, ny)}
                g.visited.add((nx, ny))
                return
            self.hunting = True
            self.hunt_row = self.hunt_start
        if self.hunt_row >= g.h:
            self.finish()
            return
        g.current = {(x, self.hunt_row) for x in range(g.w)}
        if g.row_has_unvisited(self.hunt_row):
            for x in range(g.w):
                if (x, self.hunt_row) not in g.visited and g.has_neighbour(x, self.hunt_row, True):
                    nx, ny = g.random_neighbour(x, self.hunt_row, True, self.stream)
                    g.set_wall_between(x, self.hunt_row, nx, ny, False)
                    g.visited.add((x, self.hunt_row))
                    self.x, self.y, self.hunting = x, self.hunt_row, False
                    return
        self.hunt_row += 1
        self.hunt_start += 1


class Prims(Generator):
    def __init__(self, grid, stream):
        super().__init__(grid, stream)
        self.active = [(0, 0)]
        grid.visited.add((0, 0))

    def step(self):
        g = self.grid
        while True:
            if not self.active:
                self.finish()
                return
            i = self.stream.next() % len(self.active)
            c = self.active[i]
            if g.has_neighbour(*c, False):
                break
            del self.active[i]
        nx, ny = g.random_neighbour(*c, False, self.stream)
        self.active.append((nx, ny))
        g.set_wall_between(nx, ny, *c, False)
        g.visited.add((nx, ny))
        g.current = {(nx, ny)}
        if not g.has_neighbour(*c, False):
            del self.active[i]


class WallGrower(Generator):
    """Starts from an open field and grows wall segments inward from the border. A
    segment (x1, y1, x2, y2) is the side between two cells side by side."""

    def __init__(self, grid, stream):
        super().__init__(grid, stream)
        n = grid.w
        for x in range(n):
            for y in range(n):
                grid.set_wall(x, y, UP, False)
                grid.set_wall(x, y, LEFT, False)
                grid.visited.add((x, y))
        self.candidates = []
        if n > 1:
            for i in range(n - 1):
                self.candidates += [(i, 0, i + 1, 0), (i, n - 1, i + 1, n - 1)]
            for i in range(n - 1):
                self.candidates += [(0, i, 0, i + 1), (n - 1, i, n - 1, i + 1)]

    def present(self, s):
        x1, y1, x2, y2 = s
        return self.grid.is_wall(x1, y1, RIGHT if x2 > x1 else DOWN)

    def ends(self, s):
        x1, y1, x2, y2 = s
        if x2 > x1:  # upright, right side of (x1, y1)
            return [(x1 + 1, y1), (x1 + 1, y1 + 1)]
        return [(x1, y1 + 1), (x1 + 1, y1 + 1)]  # lying, under (x1, y1)

    def inner(self, post):
        n = self.grid.w
        return 0 < post[0] < n and 0 < post[1] < n

    def at_post(self, post):
        X, Y = post
        return [(X - 1, Y - 1, X, Y - 1), (X - 1, Y, X, Y), (X - 1, Y - 1, X - 1, Y), (X, Y - 1, X, Y)]

    def open_end(self, s, post):
        return self.inner(post) and not any(
            self.present(o) for o in self.at_post(post) if o != s)

    def can_place(self, s):
        return not self.present(s) and any(self.open_end(s, p) for p in self.ends(s))

    def others(self, s):
        return [o for p in self.ends(s) if self.inner(p) for o in self.at_post(p) if o != s]

    def can_grow(self, s):
        if any(self.open_end(s, p) for p in self.ends(s)):
            if any(self.can_place(o) for o in self.others(s)):
                return True
        self.candidates.remove(s)
        return False

    def add_candidate(self, s):
        if s not in self.candidates:
            self.candidates.append(s)
            self.can_grow(s)

    def step(self):
        g = self.grid
        if not self.candidates:
            self.finish()
            return
        while self.candidates:
            s = self.candidates[self.stream.next() % len(self.candidates)]
            if not self.can_grow(s):
                continue
            g.set_wall_between(*s, True)
            g.current = {(s[0], s[1]), (s[2], s[3])}
            for o in self.others(s):
                if not self.present(o):
                    self.add_candidate(o)
            if s in self.candidates:
                self.can_grow(s)
            return


class RouteSearch:
    """The breadth-first flood from the top-left cell and the trace back from the exit."""

    def __init__(self, grid):
        self.grid = grid
        self.queue = [(0, 0)]
        self.tracing = False
        self.trace = None
        self.route = []
        self.done = False
        self.distance = {(0, 0): 0}

    def step(self):
        g = self.grid
        exit_cell = (g.w - 1, g.h - 1)
        if not self.tracing:
            while True:
                if not self.queue:
                    self.tracing = True
                    return
                x, y = self.queue[0]
                if (x, y) == exit_cell:
                    self.tracing = True
                    self.trace = exit_cell
                    g.reached = g.all_cells()
                    return
                added = False
                for d, (nx, ny) in ((UP, (x, y - 1)), (RIGHT, (x + 1, y)),
                                    (DOWN, (x, y + 1)), (LEFT, (x - 1, y))):
                    if g.inside(nx, ny) and not g.is_wall(x, y, d) and (nx, ny) not in g.reached:
                        self.queue.append((nx, ny))
                        g.reached.add((nx, ny))
                        g.prev[(nx, ny)] = (x, y)
                        self.distance[(nx, ny)] = self.distance[(x, y)] + 1
                        added = True
                self.queue.pop(0)
                if added:
                    return
        if self.trace != (0, 0):
            self.route.append(self.trace)
            g.reached.discard(self.trace)
            self.trace = g.prev[self.trace]
        else:
            self.route.append((0, 0))
            g.reached.discard((0, 0))
            g.reached = g.all_cells() - g.reached
            self.done = True

    def run(self, steps=None):
        count = 0
        while not self.done and (steps is None or count < steps):
            self.step()
            count += 1
        return self


# ----------------------------------------------------------------------------------------
# Drawing a maze the way the program draws it: ten pixels per cell, 2-pixel wall strips.


def paint_grid(grid, markers=True):
    image = Image.new("RGBA", (CELL * grid.w, CELL * grid.h), WHITE + (255,))
    draw = ImageDraw.Draw(image)

    def fill(x, y, w, h, colour):
        draw.rectangle([x, y, x + w - 1, y + h - 1], fill=colour + (255,))

    last = (grid.w - 1, grid.h - 1)
    for x in range(grid.w):
        for y in range(grid.h):
            X, Y = CELL * x, CELL * y
            if (x, y) in grid.current:
                colour = BLUE
            elif (x, y) in grid.reached:
                colour = PINK
            elif (x, y) in grid.visited:
                colour = WHITE
            else:
                colour = GREY
            fill(X, Y, 10, 10, colour)
            for px, py in ((X, Y), (X, Y + 8), (X + 8, Y), (X + 8, Y + 8)):
                fill(px, py, 2, 2, BLACK)
            if grid.is_wall(x, y, UP) and (x, y) != (0, 0):
                fill(X + 2, Y, 6, 2, BLACK)
            if grid.is_wall(x, y, LEFT):
                fill(X, Y + 2, 2, 6, BLACK)
            if (x, y) != last and grid.is_wall(x, y, RIGHT):
                fill(X + 8, Y + 2, 2, 6, BLACK)
            if grid.is_wall(x, y, DOWN):
                fill(X + 2, Y + 8, 6, 2, BLACK)
    if markers:
        if not grid.is_wall(0, 0, DOWN):
            image.alpha_composite(arrow_down(), (2, 0))
        elif not grid.is_wall(0, 0, RIGHT):
            image.alpha_composite(arrow_right(), (2, 2))
        image.alpha_composite(arrow_right(), (CELL * grid.w - 8, CELL * grid.h - 8))
    return image


def maze_picture(grid, factor, markers=True):
    """The grid enlarged by a whole factor, as the program enlarges small mazes, with the
    diagram aids (dots and numbers) drawn on top."""
    image = paint_grid(grid, markers).resize(
        (CELL * grid.w * factor, CELL * grid.h * factor), Image.NEAREST)
    size = CELL * factor
    for (x, y) in sorted(grid.dots):
        cx, cy = x * size + size // 2, y * size + size // 2
        r = factor + 1
        ImageDraw.Draw(image).ellipse([cx - r, cy - r, cx + r - 1, cy + r - 1], fill=BLACK + (255,))
    for (x, y), number in sorted(grid.numbers.items()):
        text_centered(image, (x * size + size // 2, y * size + size // 2), str(number),
                      3 * factor + 2)
    return image


# ----------------------------------------------------------------------------------------
# Small pictures


# Line arrows with barbed heads: they read as arrows at 1, 2 and 10 times enlarged.
ARROW_RIGHT = [
    "..##..",
    "...##.",
    "######",
    "######",
    "...##.",
    "..##..",
]

# Two rows longer: it starts in the entrance gap above the cell's interior.
ARROW_DOWN = [
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "#.##.#",
    "######",
    ".####.",
    "..##..",
]


def pixel_picture(rows, colour):
    image = Image.new("RGBA", (len(rows[0]), len(rows)), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                image.putpixel((x, y), colour + (255,))
    return image


def arrow_right():
    return pixel_picture(ARROW_RIGHT, BLACK)


def arrow_down():
    return pixel_picture(ARROW_DOWN, BLACK)


def check_mark():
    """A check mark of 18 by 25 pixels, drawn large and scaled down for smooth edges."""
    k = 8
    big = Image.new("L", (18 * k, 25 * k), 0)
    draw = ImageDraw.Draw(big)
    points = [(2 * k, 15 * k), (7 * k, 21 * k), (16 * k, 3 * k)]
    draw.line(points, fill=255, width=4 * k, joint="curve")
    for px, py in (points[0], points[2]):
        r = 2 * k
        draw.ellipse([px - r, py - r, px + r, py + r], fill=255)
    mask = big.resize((18, 25), Image.LANCZOS)
    image = Image.new("RGBA", (18, 25), CHECK_GREEN + (0,))
    image.putalpha(mask)
    return image


# ----------------------------------------------------------------------------------------
# Text, drawn with the program's own font (made first). Sizes are in pixels of the em as
# the glyphs show it; the font file's em is EM_GROWTH times larger.

_fonts = {}
DRAFT = "--draft" in sys.argv  # lay out even when text overflows, to look at it


def font(px):
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(FONT_FILE, px * EM_GROWTH)
    return _fonts[px]


def draw_text(image, xy, text, px, colour=BLACK, anchor="la", bold=False):
    """Draws text over the picture with true alpha, so that transparent pictures keep
    clean edges on whatever background shows through."""
    mask = Image.new("L", image.size, 0)
    draw = ImageDraw.Draw(mask)
    draw.text(xy, text, font=font(px), fill=255, anchor=anchor)
    if bold:  # the same text once more, one pixel to the right
        draw.text((xy[0] + 1, xy[1]), text, font=font(px), fill=255, anchor=anchor)
    layer = Image.new("RGBA", image.size, colour + (0,))
    layer.putalpha(mask)
    image.alpha_composite(layer)


def text_centered(image, centre, text, px, colour=BLACK):
    draw_text(image, centre, text, px, colour, anchor="mm")


def text_width(text, px, bold=False):
    return font(px).getlength(text) + (1 if bold else 0)


def wrap(text, px, width):
    """Splits text into lines no wider than width; width may also be a function of the
    line's number, for text that flows around a picture."""
    width_of = width if callable(width) else (lambda _: width)
    lines = []
    line = ""
    for word in text.split():
        candidate = word if not line else line + " " + word
        if text_width(candidate, px) <= width_of(len(lines)):
            line = candidate
        else:
            if not line:
                raise ValueError("word too wide: " + word)
            lines.append(line)
            line = word
    lines.append(line)
    return lines


def line_height(px):
    return round(px * 1.25)


def paragraph(image, x, y, width, text, px, bottom):
    """Draws wrapped text from (x, y); answers the y below it. Fails when the text runs
    past the bottom of its area, so a layout that does not fit never goes unnoticed."""
    for line in wrap(text, px, width):
        draw_text(image, (x, y), line, px)
        y += line_height(px)
    if y > bottom and not DRAFT:
        raise ValueError("text runs to y %d, past %d: %s..." % (y, bottom, text[:40]))
    return y


def heading(image, x, y, text, px):
    draw_text(image, (x, y), text, px, bold=True)
    return y + line_height(px) + 4


def new_picture(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def save_png(image, name):
    """PNG without time or text chunks, so that a second run writes the same bytes."""
    image.save(os.path.join(MEDIA, name), format="PNG", optimize=True)


# ----------------------------------------------------------------------------------------
# Font


def make_font():
    font = TTFont(SOURCE_FONT, recalcTimestamp=False)
    licence_text = font["name"].getDebugName(13)
    # Tables that would be wrong for the changed font, or that carry nothing it uses.
    for tag in ("MATH", "FFTM", "hdmx", "VDMX", "LTSH"):
        if tag in font:
            del font[tag]

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.legacy_kern = True
    options.notdef_outline = True
    options.glyph_names = True
    options.hinting = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT_CHARACTERS)
    subsetter.subset(font)

    font["head"].unitsPerEm *= EM_GROWTH
    rename(font["name"])

    font.save(FONT_FILE, reorderTables=True)
    write_font_licence(licence_text)


def rename(name_table):
    """Gives the font names of its own: the source's licence forbids its reserved names
    in a modified font. The copyright notice and the licence text stay."""
    own = {
        1: FAMILY,
        2: "Regular",
        3: FAMILY + " Regular; made for Tarvo",
        4: FAMILY,
        5: "Version 2.37; Tarvo 1",
        6: POSTSCRIPT_NAME,
        10: ("Made for the program Tarvo from DejaVu Sans Condensed 2.37: Latin subset, "
             "em twice as large, so that the glyphs fill about half of it."),
    }
    dropped = {8, 11, 14, 16, 17}
    name_table.names = [n for n in name_table.names if n.nameID not in dropped]
    for record in name_table.names:
        if record.nameID in own:
            record.string = own[record.nameID]
    for name_id, text in own.items():
        if name_table.getName(name_id, 3, 1, 0x409) is None:
            name_table.setName(text, name_id, 3, 1, 0x409)
    name_table.names.sort(key=lambda n: (n.platformID, n.platEncID, n.langID, n.nameID))


def write_font_licence(licence_text):
    header = (
        "Media/db_quarz_mix.ttf (font family \"Tarvo Sans\") is made by tools/make_media.py\n"
        "from DejaVu Sans Condensed 2.37 (Debian package fonts-dejavu-extra): a Latin\n"
        "subset whose em is twice as large as the source's, renamed as the licence below\n"
        "requires of a modified font. Its licence is the source's, reproduced here as the\n"
        "source font carries it:\n"
        "\n"
    )
    text = header + licence_text.replace("\r\n", "\n").rstrip() + "\n"
    with open(FONT_LICENCE_FILE, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


# ----------------------------------------------------------------------------------------
# The explanation pages. Each lies under the explanation screen, which draws over it the
# title and the two bars (down to y 111), the topic strip, the live example at
# (392, 120, 100 by 100) and "Terug" at (10, 508); the page fills the space left.

PAGE_TOP = 118
PAGE_BOTTOM = 500
EXAMPLE_LEFT, EXAMPLE_BOTTOM = 392, 220
BODY_PX = 16
CAPTION_PX = 14


def stage_row(page, y, stages, factor):
    """Diagrams side by side with a numbered caption under each; answers the y below."""
    slot = 480 // len(stages)
    bottom = y
    for i, (grid, caption) in enumerate(stages):
        picture = maze_picture(grid, factor)
        left = 10 + slot * i + (slot - picture.width) // 2
        page.alpha_composite(picture, (left, y))
        ty = y + picture.height + 6
        lines = wrap("%d. %s" % (i + 1, caption), CAPTION_PX, slot - 4)
        if len(lines) > 1 and not DRAFT:
            raise ValueError("caption longer than one line: " + caption)
        for line in lines:
            text_centered(page, (10 + slot * i + slot // 2, ty + line_height(CAPTION_PX) // 2),
                          line, CAPTION_PX)
            ty += line_height(CAPTION_PX)
        bottom = max(bottom, ty)
    return bottom


def explanation_page(title, intro, stages, outro, factor=2):
    page = new_picture(WINDOW_W, WINDOW_H)
    y = heading(page, 10, PAGE_TOP, title, 24)
    y = paragraph(page, 10, y, EXAMPLE_LEFT - 20, intro, BODY_PX, EXAMPLE_BOTTOM + 20)
    text_centered(page, (EXAMPLE_LEFT + 50, EXAMPLE_BOTTOM + 10), "voorbeeld", CAPTION_PX)
    y = stage_row(page, max(y, EXAMPLE_BOTTOM + 20) + 4, stages, factor)
    paragraph(page, 10, y + 8, 480, outro, BODY_PX, PAGE_BOTTOM)
    return page


def snapshot(make, seed, steps, size=5):
    grid = Grid(size)
    generator = make(grid, Stream(seed))
    generator.run(steps)
    return grid, generator


def wall_grower_page():
    seed = 11
    return explanation_page(
        "Muurgroeier",
        "De muurgroeier maakt geen gangen, maar muren. Hij begint met een open veld waarin "
        "alleen de buitenrand staat (1) en laat dan muren vanaf de rand naar binnen "
        "groeien (2, 3).",
        [(snapshot(WallGrower, seed, 0)[0], "open veld"),
         (snapshot(WallGrower, seed, 4)[0], "eerste muren"),
         (snapshot(WallGrower, seed, 9)[0], "muren groeien"),
         (snapshot(WallGrower, seed, 1000)[0], "klaar")],
        "Elke stap kiest hij willekeurig een stukje muur, één vakje lang, dat aan de rand "
        "of aan een muur vastzit en waarvan het andere eind nog vrij is. Blauw zijn de twee "
        "vakjes aan weerszijden van dat stuk. Zo verbindt een nieuw stuk nooit twee muren "
        "en sluit het nooit een ruimte af. Past er nergens meer een stuk bij, dan is het "
        "doolhof af (4): elk vakje is op precies één manier te bereiken.")


def hunt_and_kill_page():
    seed = 5
    # the first step at which the walk is stuck and the hunt scans a row
    hunt_step = 1
    while len(snapshot(HuntAndKill, seed, hunt_step)[0].current) < 2:
        hunt_step += 1
    return explanation_page(
        "Hunt&Kill",
        "Hunt & Kill wisselt lopen en jagen af. Het begint linksboven. Lopen (1): vanuit "
        "het blauwe vakje gaat het naar een willekeurige grijze buur en breekt de muur "
        "ertussen weg.",
        [(snapshot(HuntAndKill, seed, 6)[0], "lopen"),
         (snapshot(HuntAndKill, seed, hunt_step)[0], "jagen"),
         (snapshot(HuntAndKill, seed, hunt_step + 4)[0], "verder lopen"),
         (snapshot(HuntAndKill, seed, 1000)[0], "klaar")],
        "Heeft het vakje geen grijze buren meer, dan zit het vast en begint de jacht (2): "
        "per stap zoekt het in één rij (blauw), van boven naar beneden, het eerste grijze "
        "vakje naast een wit vakje. Dat wordt aan een willekeurige witte buur "
        "vastgemaakt en daar loopt het verder (3). Volle rijen doorzoekt het niet opnieuw. "
        "Zijn alle rijen vol, dan is het doolhof klaar (4).")


def binary_tree_page():
    seed = 3
    return explanation_page(
        "Binair",
        "De binaire boom is het eenvoudigste algoritme. Hij bezoekt elk vakje één keer: "
        "rij voor rij van boven naar beneden, elke rij van links naar rechts. Blauw is "
        "het vakje dat aan de beurt is.",
        [(snapshot(BinaryTree, seed, 4)[0], "eerste rij"),
         (snapshot(BinaryTree, seed, 9)[0], "tweede rij"),
         (snapshot(BinaryTree, seed, 18)[0], "vierde rij"),
         (snapshot(BinaryTree, seed, 25)[0], "klaar")],
        "In elk vakje gooit hij een munt: die beslist of de muur links of de muur boven "
        "verdwijnt. In de bovenste rij kan alleen de muur links weg (1), in de linkerkolom "
        "alleen de muur boven, en het startvakje opent zelf niets. Daarom is de bovenste "
        "rij één lange gang, net als de linkerkolom, en leidt elke weg naar boven of naar "
        "links, terug naar de start (4).")


def prims_page():
    seed = 7
    stages = []
    for steps, caption in ((3, "begin"), (9, "groeien"), (16, "verder groeien"), (25, "klaar")):
        grid, generator = snapshot(Prims, seed, steps)
        grid.dots = set(generator.active)
        stages.append((grid, caption))
    return explanation_page(
        "Prim's",
        "Prim's laat het doolhof vanuit het startvakje linksboven uitgroeien. Het houdt "
        "een lijst bij van witte vakjes die nog grijze buren hebben: de actieve lijst "
        "(hieronder met een stip).",
        stages,
        "Elke stap kiest het een willekeurig vakje uit de lijst. Heeft dat vakje geen grijze "
        "buren meer, dan gaat het van de lijst en wordt er opnieuw gekozen. Anders wordt een "
        "willekeurige grijze buur wit, verdwijnt de muur ertussen en komt die buur "
        "achteraan op de lijst; blauw is het nieuwste vakje. Zo groeit het doolhof op veel "
        "plekken tegelijk. Is de lijst leeg, dan is het klaar (4).")


def route_search_page():
    seed = 4

    def searched(steps, numbers):
        grid = Grid(4)
        Prims(grid, Stream(seed)).run(1000)
        search = RouteSearch(grid).run(steps)
        if numbers:
            grid.numbers = dict(search.distance)
        return grid, search

    flood_steps = 1
    while not searched(flood_steps, False)[1].tracing:
        flood_steps += 1
    route_length = len(searched(None, False)[1].route)
    return explanation_page(
        "Dijkstra's: de kortste route",
        "Als het doolhof af is, zoekt het programma de kortste weg van linksboven naar "
        "rechtsonder. Omdat elke stap even lang is, werkt Dijkstra's algoritme hier als "
        "breedte-eerst zoeken.",
        [(searched(flood_steps // 2, True)[0], "de vloed"),
         (searched(flood_steps + route_length // 2, False)[0], "terug naar de start"),
         (searched(None, False)[0], "de kortste route")],
        "Vanuit de start stroomt een vloed door het doolhof (1): eerst naar de vakjes op "
        "één stap, dan op twee, enzovoort. Elk bereikt vakje wordt roze en onthoudt waar "
        "de vloed vandaan kwam. Komt de uitgang aan de beurt, dan kleurt alles roze en "
        "volgt het programma de onthouden vakjes terug (2): de kortste route (3).",
        factor=3)


# ----------------------------------------------------------------------------------------
# Menu header, instructions and the about page


def solved_maze(make, seed, w, h):
    grid = Grid(w, h)
    make(grid, Stream(seed)).run(w * h * 4)
    RouteSearch(grid).run()
    return grid


def header():
    """The program's name over a solved maze; drawn at (15, 15) above the menu entries,
    which begin at y 300."""
    picture = new_picture(470, 270)
    draw_text(picture, (235, 0), "Tarvo", 110, anchor="ma")
    draw_text(picture, (235, 108), "doolhoven maken en oplossen", 24, anchor="ma")
    maze = maze_picture(solved_maze(Prims, 21, 23, 6), 2)
    picture.alpha_composite(maze, ((470 - maze.width) // 2, 270 - maze.height))
    return picture


def instructions():
    """Drawn at (262, 385) on the parameter screen: right of the tempo boxes and above
    the buttons at y 500, with an arrow down to "Genereer" (x 355 to 483 on screen)."""
    picture = new_picture(238, 115)
    y = heading(picture, 0, 0, "Zo maak je een doolhof:", 18)
    for line in ("1. Kies een algoritme.", "2. Kies een grootte.", "3. Kies een tempo.",
                 "4. Klik op \u2018Genereer\u2019."):
        draw_text(picture, (4, y), line, 17)
        y += line_height(17)
    draw_text(picture, (200, 112), "\u2193", 34, anchor="ms")
    return picture


def colour_key(page, x, y):
    """A row of cell colours with their meaning, as the program draws the maze."""
    entries = ((WHITE, "gang"), (GREY, "onbezocht"), (BLUE, "aan de beurt"),
               (PINK, "vloed en route"), (BLACK, "muur"))
    for colour, meaning in entries:
        swatch = Image.new("RGBA", (16, 16), BLACK + (255,))
        ImageDraw.Draw(swatch).rectangle([2, 2, 13, 13], fill=colour + (255,))
        page.alpha_composite(swatch, (x, y + 1))
        draw_text(page, (x + 21, y), meaning, 15)
        x += 21 + round(text_width(meaning, 15)) + 12
    if x - 12 > WINDOW_W - 10 and not DRAFT:
        raise ValueError("colour key too wide")
    return y + line_height(16)


def about_page():
    """The whole about screen; "Terug" is drawn over it at (10, 508)."""
    page = new_picture(WINDOW_W, WINDOW_H)
    maze = maze_picture(solved_maze(HuntAndKill, 8, 5, 5), 2)
    page.alpha_composite(maze, (WINDOW_W - 10 - maze.width, 10))
    y = heading(page, 10, 8, "Over Tarvo", 30)
    beside_maze = (120 - y) // line_height(BODY_PX)
    y = paragraph(
        page, 10, y, lambda line: 365 if line < beside_maze else 480,
        "Tarvo laat zien hoe een doolhof ontstaat en hoe de kortste weg erdoor gevonden "
        "wordt. Kies bij \u2018Genereer doolhof\u2019 een algoritme, een grootte en een tempo. "
        "Tarvo bouwt het doolhof stap voor stap op, zoekt daarna breedte-eerst de kortste "
        "route van linksboven naar rechtsonder en kleurt die roze. Bovenin kies je de "
        "snelheid (het eerste vakje pauzeert) en zet je het pad aan of uit. Bij "
        "\u2018Algoritme uitleg\u2019 staat per algoritme hoe het werkt, met een voorbeeld "
        "dat steeds opnieuw begint.", BODY_PX, 300)
    y = colour_key(page, 10, y + 8)
    y = heading(page, 10, y + 10, "Licenties", 20)
    for text in (
            "Lettertype Tarvo Sans (Media/db_quarz_mix.ttf), gemaakt van DejaVu Sans "
            "Condensed 2.37: \u00a9 2003 Bitstream, Inc. (Bitstream Vera-licentie) en "
            "\u00a9 2006 Tavmjong Bah (Arev-licentie); de wijzigingen van DejaVu zijn "
            "publiek domein. De volledige tekst staat in Media/LICENSE-font.txt.",
            "SDL 1.2: GNU LGPL versie 2.1 of later, \u00a9 1997-2012 Sam Lantinga.",
            "SDL_image 1.2: zlib-licentie, \u00a9 1997-2012 Sam Lantinga; leest "
            "PNG-bestanden met libpng en zlib.",
            "SDL_ttf 2.0: zlib-licentie, \u00a9 2001-2012 Sam Lantinga; tekent letters met "
            "FreeType."):
        y = paragraph(page, 10, y, 480, text, 15, 500) + 3
    return page


# ----------------------------------------------------------------------------------------
# The program's icon: a small solved maze in the program's own look, the same maze at every
# size. The picture sizes are whole multiples of the maze's 40 pixels plus a clear border.

ICON_MAZE_SEED = 2  # a hunt-and-kill maze whose shortest route winds through 15 of 16 cells
ICON_SIZES = ((48, 1), (128, 3), (256, 6))  # picture size, enlargement


def icon_maze():
    return paint_grid(solved_maze(HuntAndKill, ICON_MAZE_SEED, 4, 4))


def icon_picture(size, factor):
    maze = icon_maze()
    maze = maze.resize((maze.width * factor, maze.height * factor), Image.NEAREST)
    picture = new_picture(size, size)
    picture.alpha_composite(maze, ((size - maze.width) // 2, (size - maze.height) // 2))
    return picture


def icon_svg():
    """The same maze as rectangles, one per run of equal pixels in a row, on a 48-unit
    canvas like the smallest picture."""
    maze = icon_maze()
    border = (48 - maze.width) // 2
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" '
        'shape-rendering="crispEdges">',
        '<title>Tarvo</title>',
    ]
    for y in range(maze.height):
        x = 0
        while x < maze.width:
            colour = maze.getpixel((x, y))
            end = x + 1
            while end < maze.width and maze.getpixel((end, y)) == colour:
                end += 1
            if colour[3] != 0:
                if colour[3] != 255:
                    raise ValueError("the icon maze has a partly transparent pixel")
                lines.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x + border, y + border, end - x, *colour[:3]))
            x = end
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def make_icons():
    for size, factor in ICON_SIZES:
        folder = os.path.join(ICONS, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        icon_picture(size, factor).save(os.path.join(folder, "tarvo.png"), format="PNG", optimize=True)
    folder = os.path.join(ICONS, "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tarvo.svg"), "w", encoding="utf-8", newline="\n") as out:
        out.write(icon_svg())


def main():
    os.makedirs(MEDIA, exist_ok=True)
    make_font()
    save_png(arrow_right(), "r.png")
    save_png(arrow_down(), "d.png")
    save_png(check_mark(), "check.png")
    save_png(wall_grower_page(), "mg.png")
    save_png(hunt_and_kill_page(), "hk.png")
    save_png(binary_tree_page(), "bin.png")
    save_png(prims_page(), "prms.png")
    save_png(route_search_page(), "dstr.png")
    save_png(header(), "header.png")
    save_png(instructions(), "instructies.png")
    save_png(about_page(), "over.png")
    make_icons()


if __name__ == "__main__":
    sys.exit(main())
