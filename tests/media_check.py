#!/usr/bin/python3
"""Holds the committed Media and data/icons against what tools/make_media.py and the maze
picture tool make now, so that a change of the maze engine (generators, random stream,
search, grid view) that alters a picture fails here until Media is made again and looked at.

    /usr/bin/python3 tests/media_check.py --maze-tool BUILD/tarvo_maze_picture

1. It remakes everything into a temporary folder (make_media.py --out).
2. Every maze placed in a committed picture (tools/media_mazes.json: file, box, tool
   request, enlargement) must equal, pixel for pixel, what the tool makes for that request
   now, enlarged the same way. Only the small boxes that a page draws over a maze (the dots
   of Prim's active list, the flood's distances) are left out. This part never depends on
   how the text is set, so it holds on every system.
3. The remake must ask for the same mazes, the SVG icon (no text in it) must be the same
   bytes, and the committed files must be the ones the record names.
4. Where the remake ran with the libraries the committed files were made with (the record's
   "made_with": Pillow, fontTools, FreeType, zlib, the source font), every file must be
   the same bytes. Another system's libraries may set the text or pack the PNG files
   differently; there the check stops at 2 and 3 and says so.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD = os.path.join("tools", "media_mazes.json")


def load_record(folder):
    with open(os.path.join(folder, RECORD), encoding="utf-8") as data:
        return json.load(data)


def sha256(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def tool_picture(tool, request, scratch):
    """The tool's picture for a request, drawn with the committed markers (Media/r.png and
    Media/d.png of the repository), as the committed pictures were."""
    out = os.path.join(scratch, "check.ppm")
    subprocess.run([tool, "--generator", request["generator"], "--size", str(request["size"]),
                    "--seed", str(request["seed"]), "--steps", request["steps"],
                    "--solve", request["solve"], "--out", out],
                   cwd=ROOT, stdout=subprocess.DEVNULL, check=True)
    with Image.open(out) as ppm:
        return ppm.convert("RGBA")


def maze_differences(placement, picture, committed):
    """Pixels of the committed picture inside the placement's box that differ from the
    tool's picture, outside the boxes drawn over the maze."""
    factor = placement["factor"]
    left, top, width, height = placement["box"]
    expected = picture.resize((picture.width * factor, picture.height * factor), Image.NEAREST)
    if expected.size != (width, height):
        return ["size %dx%d, the tool's %dx%d" % (width, height, *expected.size)]
    covered = set()
    for x, y, w, h in placement["overlays"]:
        covered.update((cx, cy) for cx in range(x, x + w) for cy in range(y, y + h))
    differences = []
    for y in range(height):
        for x in range(width):
            if (left + x, top + y) in covered:
                continue
            shown = committed.getpixel((left + x, top + y))
            made = expected.getpixel((x, y))
            if shown != made:
                differences.append("(%d, %d): %s, the tool %s" % (left + x, top + y, shown, made))
    return differences


def check_mazes(tool, record, scratch):
    failures = []
    pictures = {}
    for placement in record["mazes"]:
        name = placement["file"]
        if name not in pictures:
            with Image.open(os.path.join(ROOT, name)) as png:
                pictures[name] = png.convert("RGBA")
        made = tool_picture(tool, placement["request"], scratch)
        differences = maze_differences(placement, made, pictures[name])
        if differences:
            failures.append("%s: the maze at %s (%s) differs from the tool's in %d pixels, "
                            "first %s" % (name, placement["box"], placement["request"],
                                          len(differences), differences[0]))
    return failures, len(record["mazes"])


def requests(record):
    return sorted(json.dumps([p["file"], p["request"], p["factor"]], sort_keys=True)
                  for p in record["mazes"])


def check_record(committed, fresh, remade):
    failures = []
    if not committed["mazes"]:
        failures.append("the committed record places no maze")
    if requests(committed) != requests(fresh):
        failures.append("the pages now ask for other mazes than the committed pictures show")
    for name, digest in committed["files"]:
        if sha256(os.path.join(ROOT, name)) != digest:
            failures.append("%s is not the file the record names (made again without the record?)" % name)
    if sorted(n for n, _ in committed["files"]) != sorted(n for n, _ in fresh["files"]):
        failures.append("the remake writes other files than the committed ones")
    svg = os.path.join("data", "icons", "scalable", "tarvo.svg")
    if sha256(os.path.join(ROOT, svg)) != sha256(os.path.join(remade, svg)):
        failures.append("%s differs from the remade one" % svg)
    return failures


def check_bytes(committed, fresh, remade):
    if committed["made_with"] != fresh["made_with"]:
        print("note: made with %s here, the committed files with %s: the files' bytes are not "
              "compared, only their mazes" % (fresh["made_with"], committed["made_with"]))
        return []
    failures = []
    for name, _ in committed["files"] + [[RECORD, None]]:
        ours = os.path.join(ROOT, name)
        theirs = os.path.join(remade, name)
        if not os.path.exists(theirs) or sha256(ours) != sha256(theirs):
            failures.append("%s differs from the remade one" % name)
    return failures


def same_libraries(committed):
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    import make_media  # pylint: disable=import-outside-toplevel
    return make_media.made_with() == committed["made_with"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--maze-tool", required=True)
    options = parser.parse_args()
    tool = os.path.abspath(options.maze_tool)
    with tempfile.TemporaryDirectory(prefix="tarvo-media-check-") as remade:
        committed = load_record(ROOT)
        failures, mazes = check_mazes(tool, committed, remade)
        # With other libraries the text may come out wider and stop the remake; --draft lays
        # it out anyway, since only the mazes are compared then.
        draft = [] if same_libraries(committed) else ["--draft"]
        made = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_media.py"),
                               "--maze-tool", tool, "--out", remade] + draft)
        if made.returncode != 0:
            failures.append("tools/make_media.py stopped (exit status %d)" % made.returncode)
        else:
            fresh = load_record(remade)
            failures += check_record(committed, fresh, remade)
            failures += check_bytes(committed, fresh, remade)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("Media no longer shows what the program makes: remake it with "
              "tools/make_media.py, look at every changed picture, and commit them together.")
        return 1
    print("%d mazes in Media and data/icons equal the tool's pictures" % mazes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
