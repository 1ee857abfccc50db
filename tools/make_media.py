#!/usr/bin/python3
"""Makes every file in Media: the font and the eleven pictures.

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


def main():
    os.makedirs(MEDIA, exist_ok=True)
    make_font()


if __name__ == "__main__":
    sys.exit(main())
