"""The README's picture (docs/tarvo.png) is what the program shows today.

Makes the picture again with the README's own script (scripts/lib/readme_picture.py: the
real program, seed 42, "Muurgroei", "Normaal", "Snel", solved) and holds it against the
committed one. The committed picture is made on the original SDL 1.2; on the compatibility
library the blended colours (the markers, the check mark) may round up to two steps of a
channel away, in a few hundred pixels at most. A stale picture (another layout, caption,
maze or colour) differs by more steps or in far more pixels.

    TARVO_FACTS_TOOL=TARVO_FACTS readme_picture_check.py PROGRAM

(the program's facts tool tells the script where to click; ctest's readme_picture passes the
tool of its own build).
"""
import os
import sys
import tempfile

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
import program_facts  # noqa: E402
import readme_picture  # noqa: E402

COMMITTED = os.path.join(ROOT, "docs", "tarvo.png")
MOST_STEPS = 2
MOST_PIXELS = 400


def differences(made, committed):
    """How many pixels differ at all, and the largest step of a channel."""
    if made.size != committed.size:
        return made.size[0] * made.size[1], 255
    pixels = list(ImageChops.difference(made, committed).getdata())
    differing = [max(p) for p in pixels if max(p) > 0]
    return len(differing), max(differing, default=0)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        facts = program_facts.from_tool()
    except program_facts.FactsError as problem:
        sys.exit("readme picture: %s" % problem)
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "tarvo.png")
        readme_picture.make_picture(os.path.abspath(sys.argv[1]), out, facts)
        made = Image.open(out).convert("RGB")
        made.load()
    committed = Image.open(COMMITTED).convert("RGB")
    count, steps = differences(made, committed)
    print("readme picture: %d pixels differ, by at most %d steps" % (count, steps))
    if count > MOST_PIXELS or steps > MOST_STEPS:
        kept = os.path.abspath("readme-picture-made.png")
        made.save(kept)
        sys.exit("readme picture: docs/tarvo.png is stale (the program now shows %s); "
                 "make it again with scripts/readme-picture.sh" % kept)


if __name__ == "__main__":
    main()
