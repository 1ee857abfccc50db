"""Writes Tarvo's Windows icon (.ico) from the repository's icons in data/icons.

An ICO file may hold PNG pictures as they are (Windows Vista and later read them), so the
icon is data/icons/48x48, 128x128 and 256x256/tarvo.png unchanged, each behind its entry in
the icon's directory; Windows scales the smallest for the Start menu's small sizes.

Usage: /usr/bin/python3 scripts/lib/windows_icon.py ICONS_FOLDER OUTPUT.ico
"""
import os
import struct
import sys

SIZES = (48, 128, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    """Width and height from a PNG's IHDR chunk."""
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        raise ValueError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def ico_of(pictures):
    """The ICO file holding the PNG pictures, smallest first."""
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for data in pictures:
        width, height = png_size(data)
        # A side of 256 is written as 0 in the directory's one byte.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(pictures)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    icons, output = sys.argv[1:]
    pictures = []
    for side in SIZES:
        path = os.path.join(icons, f"{side}x{side}", "tarvo.png")
        with open(path, "rb") as picture:
            data = picture.read()
        if png_size(data) != (side, side):
            sys.exit(f"{path} is not {side} by {side} pixels")
        pictures.append(data)
    with open(output, "wb") as out:
        out.write(ico_of(pictures))


if __name__ == "__main__":
    main()
