#!/usr/bin/python3
"""Whether an X server's screen shows Tarvo's menu, for scripts/run.sh --check.

    menu_probe.py SCREEN_FILE LEFT TOP CAPTION_RIGHT CAPTION_TOP

SCREEN_FILE is the screen as Xvfb keeps it in the folder given with -fbdir (an XWD file,
updated as the screen changes), LEFT TOP the window's place on the screen, and
CAPTION_RIGHT CAPTION_TOP where the menu's last entry, "Sluiten", ends and begins (as the
program's facts tool tells run.sh). Exits 0 when the window shows the menu, 1 when it does not
yet, with what it saw on standard output, 2 when the file cannot be read.

No font is at hand here (the check builds the program with nothing the tests install), so
the probe does not read the caption's letters. It holds the window to what only the menu
draws there: dark strokes of text inside the caption's box, white on the caption's left
(the intro's maze runs across the window there: black walls and grey cells) and in the
margin right of the right-aligned entries. Antialiased text has greys of every shade, so
"white" means exactly (255, 255, 255) and "dark" every channel below 64.
"""
import struct
import sys

WINDOW_W = 500
WINDOW_H = 550
CAPTION_HEIGHT = 40    # the 60-point entry's strokes lie within this height below its top
CAPTION_WIDTH = 50     # ... and at least this far left of its right end ("Sluiten" is wider)
LEAST_DARK = 50        # dark pixels of the strokes inside that box, at least
WHITE = (255, 255, 255)
MENU_MARGIN_TOP = 300  # the first entry's top: from there down, nothing lies right of the entries


class Screen:
    """The pixels of an XWD file of 24- or 32-bit true colour (as Xvfb keeps it)."""

    def __init__(self, path):
        with open(path, 'rb') as screen:
            self.data = screen.read()
        fields = struct.unpack('>25I', self.data[:100])
        header_size, bits_per_pixel, self.bytes_per_line, colours = fields[0], fields[11], fields[12], fields[19]
        self.width, self.height, self.lsb_first = fields[4], fields[5], fields[7] == 0
        self.masks = fields[14:17]
        if bits_per_pixel != 32 or self.masks != (0xFF0000, 0xFF00, 0xFF):
            raise ValueError('not a 32-bit RGB screen: %d bits, masks %s' % (bits_per_pixel, self.masks))
        self.start = header_size + colours * 12

    def at(self, x, y):
        at = self.start + y * self.bytes_per_line + x * 4
        value = int.from_bytes(self.data[at:at + 4], 'little' if self.lsb_first else 'big')
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def pixels(screen, left, top, box):
    x0, y0, x1, y1 = box
    return [screen.at(left + x, top + y) for y in range(y0, y1) for x in range(x0, x1)]


def main(path, left, top, right, caption_top):
    try:
        screen = Screen(path)
    except (OSError, ValueError, struct.error) as problem:
        print('cannot read the screen %s: %s' % (path, problem))
        return 2
    if left + WINDOW_W > screen.width or top + WINDOW_H > screen.height:
        print('the window at %d,%d is not wholly on the %dx%d screen' % (left, top, screen.width, screen.height))
        return 2
    caption = (right - CAPTION_WIDTH, caption_top, right, caption_top + CAPTION_HEIGHT)
    left_of_caption = (0, caption_top, right - 120, WINDOW_H)
    margin = (right + 3, MENU_MARGIN_TOP, WINDOW_W, WINDOW_H)
    dark = sum(1 for p in pixels(screen, left, top, caption) if max(p) < 64)
    not_white = [name for name, box in (('left of the caption', left_of_caption), ('the right margin', margin))
                 if any(p != WHITE for p in pixels(screen, left, top, box))]
    if dark >= LEAST_DARK and not not_white:
        return 0
    print('no menu: %d dark pixels in the caption box %s (at least %d wanted); not white: %s'
          % (dark, caption, LEAST_DARK, ', '.join(not_white) or 'nothing'))
    return 1


if __name__ == '__main__':
    if len(sys.argv) != 6:
        print(__doc__.split('\n\n')[1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], *(int(a) for a in sys.argv[2:])))
