#!/usr/bin/python3
"""Makes every file in Media (the font and the eleven pictures, and the about picture of the
builds with the program's own picture and text code in Media/standins) and the program's
icons in data/icons (not loaded by the program; installed for the desktop).

Run from the repository root with Debian's Python, after building the maze picture tool
(cmake target tarvo_maze_picture, tools/MazePicture.cpp):

    /usr/bin/python3 tools/make_media.py --maze-tool BUILD/tarvo_maze_picture

(or with the tool's path in the environment variable TARVO_MAZE_TOOL). Every maze in the
pictures is made and painted by that tool, which runs the program's own generators, route
search and grid drawing; this script only lays the mazes out, enlarges them by whole factors
as the program enlarges small mazes, and sets the text. `--out DIR` writes DIR/Media,
DIR/data/icons and DIR/tools/media_mazes.json instead of the repository's own files.

Needs the Debian packages python3-fonttools, python3-pil and fonts-dejavu-extra.
The output is the same, byte for byte, on every run: the font keeps its source's
fixed timestamps, the PNG files carry no time or text chunks, and the mazes come from fixed
seeds of the program's random stream.

tools/media_mazes.json lists where each maze lies in each picture, the tool request that
made it and what is drawn over it, with the versions of the libraries that set the text;
tests/media_check.py holds the committed pictures against the tool with it.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import zlib

import fontTools
from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont, features
import PIL

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Where the files go: the repository itself unless --out names another folder (set_output).
OUTPUT = ROOT
MEDIA = os.path.join(ROOT, "Media")
ICONS = os.path.join(ROOT, "data", "icons")
MANIFEST = os.path.join(ROOT, "tools", "media_mazes.json")

SOURCE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
FONT_FILE = os.path.join(MEDIA, "db_quarz_mix.ttf")
FONT_LICENCE_FILE = os.path.join(MEDIA, "LICENSE-font.txt")


def set_output(folder):
    global OUTPUT, MEDIA, ICONS, MANIFEST, FONT_FILE, FONT_LICENCE_FILE
    OUTPUT = os.path.abspath(folder)
    MEDIA = os.path.join(OUTPUT, "Media")
    ICONS = os.path.join(OUTPUT, "data", "icons")
    MANIFEST = os.path.join(OUTPUT, "tools", "media_mazes.json")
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
# The mazes: made and painted by the program's own code through the maze picture tool.
# Cells are (x, y): x the column, y the row.

class Maze:
    """One answer of the tool: the grid's picture (10 pixels per cell, as the program
    paints it), what the tool reported of the maze, and the diagram aids a page draws over
    it (dots and numbers in cells)."""

    def __init__(self, request, picture, state):
        self.request = request
        self.picture = picture
        self.state = state
        self.dots = set()
        self.numbers = {}

    def cells(self, key):
        return [tuple(c) for c in self.state[key]]

    @property
    def size(self):
        return self.state["size"]

    @property
    def phase(self):
        return self.state["phase"]


class MazeTool:
    """Runs tarvo_maze_picture in the output folder, so the start and exit markers it
    draws are the Media/r.png and Media/d.png made by this run. Answers are kept: a page
    that asks twice for the same maze runs the tool once."""

    def __init__(self, path):
        if not path or not os.access(path, os.X_OK):
            raise SystemExit(
                "make_media.py: the maze picture tool is needed: build it with\n"
                "  cmake -S . -B BUILD && cmake --build BUILD --target tarvo_maze_picture\n"
                "and name it with --maze-tool BUILD/tarvo_maze_picture (or TARVO_MAZE_TOOL)")
        self.path = os.path.abspath(path)
        self.answers = {}
        self.scratch = tempfile.TemporaryDirectory(prefix="tarvo-media-")

    def generators(self):
        """The program's catalogue of generators, in the parameter screen's order: each a
        dict with its key, name and explanation picture ("Media/mg.png")."""
        done = subprocess.run([self.path, "--list"], stdout=subprocess.PIPE, check=True)
        return json.loads(done.stdout)

    def maze(self, generator, size, seed, steps="all", solve=0):
        request = {"generator": generator, "size": size, "seed": seed,
                   "steps": str(steps), "solve": str(solve)}
        key = json.dumps(request, sort_keys=True)
        if key not in self.answers:
            self.answers[key] = self.run(request)
        picture, state = self.answers[key]
        return Maze(request, picture.copy(), state)

    def run(self, request):
        out = os.path.join(self.scratch.name, "maze.ppm")
        command = [self.path, "--generator", request["generator"], "--size", str(request["size"]),
                   "--seed", str(request["seed"]), "--steps", request["steps"],
                   "--solve", request["solve"], "--out", out]
        done = subprocess.run(command, cwd=OUTPUT, stdout=subprocess.PIPE, check=True)
        with Image.open(out) as ppm:
            picture = ppm.convert("RGBA")
        return picture, json.loads(done.stdout)


TOOL = None  # the MazeTool of this run (main)


def maze(generator, size, seed, steps="all", solve=0):
    return TOOL.maze(generator, size, seed, steps, solve)


def solved_maze(generator, size, seed):
    return maze(generator, size, seed, "all", "all")


def require(condition, what):
    """Stops when a maze no longer shows what its caption or text says of it."""
    if not condition:
        raise SystemExit("make_media.py: a maze no longer shows what its page says: " + what)


# Where each maze lies in each picture, for tests/media_check.py: the tool request, the
# enlargement, the box in the picture and the boxes drawn over (dots, numbers).
PLACED = {}  # id(picture) -> list of placements, until the picture is saved
PLACEMENTS = []  # placements of the saved pictures, with their file names


def place_maze(target, picture, overlays, maze_request, factor, xy):
    target.alpha_composite(picture, xy)
    PLACED.setdefault(id(target), []).append({
        "request": maze_request, "factor": factor,
        "box": [xy[0], xy[1], picture.width, picture.height],
        "overlays": [[x + xy[0], y + xy[1], w, h] for x, y, w, h in overlays]})


def record_placements(picture, file_name):
    for placement in PLACED.pop(id(picture), []):
        PLACEMENTS.append(dict(placement, file=file_name))


def maze_picture(grid, factor):
    """The grid enlarged by a whole factor, as the program enlarges small mazes, with the
    diagram aids (dots and numbers) drawn on top; answers the picture and the boxes the
    aids cover."""
    image = grid.picture.resize((grid.picture.width * factor, grid.picture.height * factor),
                                Image.NEAREST)
    size = CELL * factor
    overlays = []
    for (x, y) in sorted(grid.dots):
        cx, cy = x * size + size // 2, y * size + size // 2
        r = factor + 1
        ImageDraw.Draw(image).ellipse([cx - r, cy - r, cx + r - 1, cy + r - 1], fill=BLACK + (255,))
        overlays.append([cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2])
    for (x, y), number in sorted(grid.numbers.items()):
        centre = (x * size + size // 2, y * size + size // 2)
        px = 3 * factor + 2
        text_centered(image, centre, str(number), px)
        left, top, right, bottom = font(px).getbbox(str(number), anchor="mm")
        overlays.append([centre[0] + left - 2, centre[1] + top - 2,
                         right - left + 4, bottom - top + 4])
    return image, overlays


def put_maze(target, grid, factor, xy):
    picture, overlays = maze_picture(grid, factor)
    place_maze(target, picture, overlays, grid.request, factor, xy)
    return picture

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
DRAFT = False  # --draft: lay out even when text overflows, to look at it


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


def save_png(image, name, folder=None):
    """PNG without time or text chunks, so that a second run writes the same bytes."""
    path = os.path.join(folder or MEDIA, name)
    image.save(path, format="PNG", optimize=True)
    record_placements(image, os.path.relpath(path, OUTPUT))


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
        picture, overlays = maze_picture(grid, factor)
        left = 10 + slot * i + (slot - picture.width) // 2
        place_maze(page, picture, overlays, grid.request, factor, (left, y))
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


PAGE_MAZE_SIZE = 5  # the explanation pages' diagrams: 5 by 5 cells, twice enlarged


def wall_grower_page():
    seed = WALL_GROWER_SEED
    stages = [maze("mg", PAGE_MAZE_SIZE, seed, steps) for steps in (0, 4, 9, "all")]
    require(all(len(m.cells("current")) == 2 for m in stages[1:3]),
            "wall grower: the newest segment's two cells are blue in stages 2 and 3")
    require(stages[3].phase != "generating", "wall grower: stage 4 is complete")
    return explanation_page(
        "Muurgroeier",
        "De muurgroeier maakt geen gangen, maar muren. Hij begint met een open veld waarin "
        "alleen de buitenrand staat (1) en laat dan muren vanaf de rand naar binnen "
        "groeien (2, 3).",
        list(zip(stages, ("open veld", "eerste muren", "muren groeien", "klaar"))),
        "Elke stap kiest hij willekeurig een stukje muur, één vakje lang, dat aan de rand "
        "of aan een muur vastzit en waarvan het andere eind nog vrij is. Blauw zijn de twee "
        "vakjes aan weerszijden van dat stuk. Zo verbindt een nieuw stuk nooit twee muren "
        "en sluit het nooit een ruimte af. Past er nergens meer een stuk bij, dan is het "
        "doolhof af (4): elk vakje is op precies één manier te bereiken.")


def is_walking(m):
    return m.phase == "generating" and len(m.cells("current")) == 1


def is_hunting(m):
    return m.phase == "generating" and len(m.cells("current")) == m.size


def hunt_and_kill_page():
    seed = HUNT_AND_KILL_SEED
    # the first step at which the walk is stuck and the hunt scans a row
    hunt_step = 1
    while not is_hunting(maze("hk", PAGE_MAZE_SIZE, seed, hunt_step)):
        require(hunt_step < 100, "hunt-and-kill: the walk gets stuck")
        hunt_step += 1
    walk_step = min(6, hunt_step - 1)
    stages = [maze("hk", PAGE_MAZE_SIZE, seed, walk_step), maze("hk", PAGE_MAZE_SIZE, seed, hunt_step),
              maze("hk", PAGE_MAZE_SIZE, seed, hunt_step + 4), maze("hk", PAGE_MAZE_SIZE, seed)]
    require(walk_step >= 4 and is_walking(stages[0]), "hunt-and-kill: stage 1 walks a few steps")
    require(is_walking(stages[2]), "hunt-and-kill: stage 3 walks on after the hunt")
    require(stages[3].phase != "generating", "hunt-and-kill: stage 4 is complete")
    return explanation_page(
        "Hunt&Kill",
        "Hunt & Kill wisselt lopen en jagen af. Het begint linksboven. Lopen (1): vanuit "
        "het blauwe vakje gaat het naar een willekeurige grijze buur en breekt de muur "
        "ertussen weg.",
        list(zip(stages, ("lopen", "jagen", "verder lopen", "klaar"))),
        "Heeft het vakje geen grijze buren meer, dan zit het vast en begint de jacht (2): "
        "per stap zoekt het in één rij (blauw), van boven naar beneden, het eerste grijze "
        "vakje naast een wit vakje. Dat wordt aan een willekeurige witte buur "
        "vastgemaakt en daar loopt het verder (3). Volle rijen doorzoekt het niet opnieuw. "
        "Zijn alle rijen vol, dan is het doolhof klaar (4).")


def binary_tree_page():
    seed = BINARY_TREE_SEED
    stages = [maze("bin", PAGE_MAZE_SIZE, seed, steps) for steps in (4, 9, 18, "all")]
    for m, current in zip(stages, ([(4, 0)], [(4, 1)], [(3, 3)], [])):
        require(m.cells("current") == current, "binary tree: the cell whose turn it is")
    return explanation_page(
        "Binair",
        "De binaire boom is het eenvoudigste algoritme. Hij bezoekt elk vakje één keer: "
        "rij voor rij van boven naar beneden, elke rij van links naar rechts. Blauw is "
        "het vakje dat aan de beurt is.",
        list(zip(stages, ("eerste rij", "tweede rij", "vierde rij", "klaar"))),
        "In elk vakje gooit hij een munt: die beslist of de muur links of de muur boven "
        "verdwijnt. In de bovenste rij kan alleen de muur links weg (1), in de linkerkolom "
        "alleen de muur boven, en het startvakje opent zelf niets. Daarom is de bovenste "
        "rij één lange gang, net als de linkerkolom, en leidt elke weg naar boven of naar "
        "links, terug naar de start (4).")


def prims_page():
    seed = PRIMS_SEED
    stages = []
    for steps in (3, 9, 16, "all"):
        m = maze("prims", PAGE_MAZE_SIZE, seed, steps)
        m.dots = set(m.cells("active"))
        stages.append(m)
    require(all(m.dots for m in stages[:3]), "Prim's: the active list has dots")
    require(stages[3].phase != "generating" and not stages[3].dots,
            "Prim's: stage 4 is complete, its list empty")
    return explanation_page(
        "Prim's",
        "Prim's laat het doolhof vanuit het startvakje linksboven uitgroeien. Het houdt "
        "een lijst bij van witte vakjes die nog grijze buren hebben: de actieve lijst "
        "(hieronder met een stip).",
        list(zip(stages, ("begin", "groeien", "verder groeien", "klaar"))),
        "Elke stap kiest het een willekeurig vakje uit de lijst. Heeft dat vakje geen grijze "
        "buren meer, dan gaat het van de lijst en wordt er opnieuw gekozen. Anders wordt een "
        "willekeurige grijze buur wit, verdwijnt de muur ertussen en komt die buur "
        "achteraan op de lijst; blauw is het nieuwste vakje. Zo groeit het doolhof op veel "
        "plekken tegelijk. Is de lijst leeg, dan is het klaar (4).")


def route_search_page():
    seed, size = ROUTE_SEARCH_SEED, 4

    def searched(steps):
        return maze("prims", size, seed, "all", steps)

    flood_steps = 1
    while not searched(flood_steps).state["tracing"]:
        flood_steps += 1
    route_length = len(searched("all").cells("route"))
    flood = searched(flood_steps // 2)
    flood.numbers = {(x, y): d for x, y, d in flood.state["distances"]}
    stages = [flood, searched(flood_steps + route_length // 2), searched("all")]
    require(flood.numbers and not flood.state["tracing"], "route search: stage 1 floods")
    require(stages[1].state["tracing"] and 0 < len(stages[1].cells("route")) < route_length,
            "route search: stage 2 traces back")
    require(stages[2].phase == "solved", "route search: stage 3 shows the whole route")
    return explanation_page(
        "Dijkstra's: de kortste route",
        "Als het doolhof af is, zoekt het programma de kortste weg van linksboven naar "
        "rechtsonder. Omdat elke stap even lang is, werkt Dijkstra's algoritme hier als "
        "breedte-eerst zoeken.",
        list(zip(stages, ("de vloed", "terug naar de start", "de kortste route"))),
        "Vanuit de start stroomt een vloed door het doolhof (1): eerst naar de vakjes op "
        "één stap, dan op twee, enzovoort. Elk bereikt vakje wordt roze en onthoudt waar "
        "de vloed vandaan kwam. Komt de uitgang aan de beurt, dan kleurt alles roze en "
        "volgt het programma de onthouden vakjes terug (2): de kortste route (3).",
        factor=3)


# ----------------------------------------------------------------------------------------
# Menu header, instructions and the about page


HEADER_MAZE_SIZE = 5


def header():
    """The program's name over four solved mazes, one of each generator in the menu's
    order; drawn at (15, 15) above the menu entries, which begin at y 300."""
    picture = new_picture(470, 270)
    draw_text(picture, (235, 0), "Tarvo", 110, anchor="ma")
    draw_text(picture, (235, 108), "doolhoven maken en oplossen", 24, anchor="ma")
    mazes = [solved_maze(g, HEADER_MAZE_SIZE, seed) for g, seed in HEADER_SEEDS]
    width = CELL * HEADER_MAZE_SIZE * 2
    gap = (460 - len(mazes) * width) // (len(mazes) - 1)
    for i, m in enumerate(mazes):
        put_maze(picture, m, 2, (5 + i * (width + gap), 270 - width))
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


# The credits below the font's and SDL's on the about screen: the libraries that read the
# pictures and draw the text. The Linux build links SDL_image and SDL_ttf (over libpng, zlib
# and FreeType, as Debian ships them).
LINUX_CREDITS = (
    "SDL_image 1.2: zlib-licentie, \u00a9 1997-2012 Sam Lantinga; leest "
    "PNG-bestanden met libpng en zlib.",
    "SDL_ttf 2.0: zlib-licentie, \u00a9 2001-2012 Sam Lantinga; tekent letters met "
    "FreeType.")

# The builds with the program's own picture and text code over libpng and FreeType
# (src/gfx/standins: the Windows zip, the browser site, a TARVO_STANDINS build) contain those
# libraries themselves, built from Debian 12's sources (scripts/lib/debian-sources.sh:
# libpng 1.6.39, zlib 1.2.13, FreeType 2.12.1), and take Media/standins/over.png in place of
# Media/over.png. The versions they credit, by the name of each library's licence file in
# those builds (licences/NAME.txt), go into tools/media_mazes.json too, where the checks of
# the zip and the site hold them to the versions the licence files name.
OWN_CODE_LIBRARIES = {"libpng": "1.6", "zlib": "1.2", "freetype": "2.12"}
# The FreeType License asks for its credit line with the year of the FreeType version used;
# the years of libpng's and zlib's notices below are those of these versions too.
FREETYPE_YEAR = 2022
OWN_CODE_CREDITS = (
    "libpng %s (libpng-licentie) en zlib %s (zlib-licentie): \u00a9 1995-2022 The PNG "
    "Reference Library Authors resp. Jean-loup Gailly en Mark Adler."
    % (OWN_CODE_LIBRARIES["libpng"], OWN_CODE_LIBRARIES["zlib"]),
    "FreeType %s (FTL): Portions of this software are copyright \u00a9 %d The FreeType "
    "Project (www.freetype.org). All rights reserved."
    % (OWN_CODE_LIBRARIES["freetype"], FREETYPE_YEAR))


def about_page(library_credits):
    """The whole about screen, crediting the picture and text libraries of one kind of build;
    "Terug" is drawn over it at (10, 508)."""
    page = new_picture(WINDOW_W, WINDOW_H)
    about_maze = solved_maze("hk", 5, ABOUT_SEED)
    width = CELL * about_maze.size * 2
    put_maze(page, about_maze, 2, (WINDOW_W - 10 - width, 10))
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
    credits = (
        "Lettertype Tarvo Sans (Media/db_quarz_mix.ttf), gemaakt van DejaVu Sans "
        "Condensed 2.37: \u00a9 2003 Bitstream, Inc. (Bitstream Vera-licentie) en "
        "\u00a9 2006 Tavmjong Bah (Arev-licentie); de wijzigingen van DejaVu zijn "
        "publiek domein. De volledige tekst staat in Media/LICENSE-font.txt.",
        "SDL 1.2: GNU LGPL versie 2.1 of later, \u00a9 1997-2012 Sam Lantinga.") + library_credits
    for text in credits:
        y = paragraph(page, 10, y, 480, text, 15, 500) + 3
    return page


def save_about_pages():
    """The Linux build's about picture, and under the same name in Media/standins the one
    of the builds with the program's own picture and text code."""
    save_png(about_page(LINUX_CREDITS), "over.png")
    folder = os.path.join(MEDIA, "standins")
    os.makedirs(folder, exist_ok=True)
    save_png(about_page(OWN_CODE_CREDITS), "over.png", folder)


# ----------------------------------------------------------------------------------------
# The program's icon: a small solved maze in the program's own look, the same maze at every
# size. The picture sizes are whole multiples of the maze's 40 pixels plus a clear border.

ICON_SIZES = ((48, 1), (128, 3), (256, 6))  # picture size, enlargement
# The browser site's icons (its manifest asks for these sizes), in data/icons/web: not
# installed with the program.
WEB_ICON_SIZES = ((192, 4), (512, 12))
ICON_ROUTE_CELLS = 15  # the icon's route winds through 15 of the 16 cells


def icon_maze():
    icon = solved_maze("hk", 4, ICON_MAZE_SEED)
    require(len(icon.cells("route")) == ICON_ROUTE_CELLS,
            "icon: the route winds through %d cells" % ICON_ROUTE_CELLS)
    return icon


def icon_picture(size, factor):
    icon = icon_maze()
    picture = new_picture(size, size)
    width = icon.picture.width * factor
    put_maze(picture, icon, factor, ((size - width) // 2, (size - width) // 2))
    return picture


def icon_svg():
    """The same maze as rectangles, one per run of equal pixels in a row, on a 48-unit
    canvas like the smallest picture."""
    maze_pixels = icon_maze().picture
    border = (48 - maze_pixels.width) // 2
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" '
        'shape-rendering="crispEdges">',
        '<title>Tarvo</title>',
    ]
    for y in range(maze_pixels.height):
        x = 0
        while x < maze_pixels.width:
            colour = maze_pixels.getpixel((x, y))
            end = x + 1
            while end < maze_pixels.width and maze_pixels.getpixel((end, y)) == colour:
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
        save_png(icon_picture(size, factor), "tarvo.png", folder)
    folder = os.path.join(ICONS, "web")
    os.makedirs(folder, exist_ok=True)
    for size, factor in WEB_ICON_SIZES:
        save_png(icon_picture(size, factor), "tarvo-%d.png" % size, folder)
    folder = os.path.join(ICONS, "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tarvo.svg"), "w", encoding="utf-8", newline="\n") as out:
        out.write(icon_svg())


# ----------------------------------------------------------------------------------------
# The seeds of the program's random stream (src/app/Random.h) for each maze, chosen so that
# each maze shows what its page says of it (the require calls hold them to it).

WALL_GROWER_SEED = 11
HUNT_AND_KILL_SEED = 5
BINARY_TREE_SEED = 3
PRIMS_SEED = 7
ROUTE_SEARCH_SEED = 4
HEADER_SEEDS = (("mg", 22), ("hk", 35), ("bin", 21), ("prims", 29))  # long routes
ABOUT_SEED = 8
ICON_MAZE_SEED = 5


# ----------------------------------------------------------------------------------------
# The record of the mazes, for tests/media_check.py


def made_with():
    """What decides the bytes of the files besides this script: the font's source and the
    libraries that subset it, set the text and pack the PNG files."""
    with open(SOURCE_FONT, "rb") as source:
        source_font = hashlib.sha256(source.read()).hexdigest()
    return {"pillow": PIL.__version__, "fonttools": fontTools.version,
            "freetype": features.version("freetype2"), "zlib": zlib.ZLIB_RUNTIME_VERSION,
            "source_font_sha256": source_font}


def write_manifest():
    files = []
    for folder in (MEDIA, ICONS):
        for parent, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(parent, name)
                if name == "README.md":
                    continue
                with open(path, "rb") as data:
                    digest = hashlib.sha256(data.read()).hexdigest()
                files.append([os.path.relpath(path, OUTPUT), digest])
    record = {"made_with": made_with(), "files": sorted(files),
              "own_code_libraries": OWN_CODE_LIBRARIES,
              "mazes": sorted(PLACEMENTS, key=lambda p: (p["file"], p["box"][1], p["box"][0]))}
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    with open(MANIFEST, "w", encoding="utf-8", newline="\n") as out:
        json.dump(record, out, indent=1, sort_keys=True)
        out.write("\n")


# The explanation page of each generator, by its key in the program's catalogue.
GENERATOR_PAGES = {"mg": wall_grower_page, "hk": hunt_and_kill_page, "bin": binary_tree_page,
                   "prims": prims_page}


def save_generator_pages():
    """Each generator's page, under the name the explanation screen loads it by. The header
    shows one maze of each, in the same order."""
    generators = TOOL.generators()
    keys = [g["key"] for g in generators]
    missing = [key for key in keys if key not in GENERATOR_PAGES]
    if missing:
        raise SystemExit("make_media.py: no explanation page for the generator(s) " + ", ".join(missing))
    if [key for key, _ in HEADER_SEEDS] != keys:
        raise SystemExit("make_media.py: HEADER_SEEDS needs one maze of each generator, in the order "
                         + ", ".join(keys))
    for generator in generators:
        folder, name = os.path.split(generator["picture"])
        if folder != "Media":
            raise SystemExit("make_media.py: the pictures are made in Media, not " + generator["picture"])
        save_png(GENERATOR_PAGES[generator["key"]](), name)


def main():
    global TOOL, DRAFT
    parser = argparse.ArgumentParser(description="Makes Media and data/icons.")
    parser.add_argument("--maze-tool", default=os.environ.get("TARVO_MAZE_TOOL"),
                        help="the built tarvo_maze_picture (default: $TARVO_MAZE_TOOL)")
    parser.add_argument("--out", default=ROOT,
                        help="folder that receives Media, data/icons and tools/media_mazes.json "
                             "(default: the repository)")
    parser.add_argument("--draft", action="store_true",
                        help="lay out even when text overflows, to look at it")
    options = parser.parse_args()
    DRAFT = options.draft
    set_output(options.out)
    os.makedirs(MEDIA, exist_ok=True)
    TOOL = MazeTool(options.maze_tool)
    make_font()
    save_png(arrow_right(), "r.png")
    save_png(arrow_down(), "d.png")  # both before any maze: the tool draws them
    save_png(check_mark(), "check.png")
    save_generator_pages()
    save_png(route_search_page(), "dstr.png")
    save_png(header(), "header.png")
    save_png(instructions(), "instructies.png")
    save_about_pages()
    make_icons()
    write_manifest()


if __name__ == "__main__":
    sys.exit(main())
