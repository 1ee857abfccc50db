#!/usr/bin/python3
"""Holds the program's source folders to their floors: a folder under src/ includes only
from the folders on floors below its own, so that nothing low can come to lean on what is
built on top of it (the maze model on the screens, the drawing on the screens). The one
arrow back up: the state machine builds the screens (app/cStateManager.cpp may include
screens/ScreenFactory.h, and nothing else above it).

    /usr/bin/python3 tests/floors_check.py [--src SRC]     the tree (default: src/ beside tests/)
    /usr/bin/python3 tests/floors_check.py --cases         the check on small trees of its own

Every `#include "folder/..."` (or <folder/...>) of every source file is read. A folder's
subfolders belong to it (src/app/web is app's, src/gfx/standins gfx's); its own folder may
always be included. A folder under src/ missing from the table, an include that climbs out
with "..", and one that names a folder of no floor all fail too, as they would slip past.
"""

import argparse
import collections
import pathlib
import re
import sys
import tempfile

# Each top folder under src/ and its floor: base (clock, random stream, ranges, pacing);
# gfx (display, widgets, damage) and maze (the model) side by side on it; the screens and
# their state machine; the program on top.
# Each top folder under src/ and its floor: the shell (entry, main loop, state machine,
# settings, random stream, clock, the globals); the surfaces and widgets on it; the maze
# model and its drawing on those; the screens on top.
FLOORS = {"app": 0, "gfx": 1, "maze": 2, "screens": 3}

# The one include that climbs: the state machine builds the screens.
UPWARD_ALLOWED = {("app/cStateManager.cpp", "screens/ScreenFactory.h")}

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def include_fault(folder, target, quoted, relative=""):
    """Why the file RELATIVE (under src/) in the top folder FOLDER may not include TARGET,
    or None."""
    if target.startswith(".."):
        return "climbs out of its folder with '..': name the folder instead"
    head = target.split("/")[0]
    if "/" not in target or head not in FLOORS:
        # A system header (<gtest/gtest.h>) or a header of the same folder ("PngImage.h").
        if quoted and "/" in target:
            return f"names '{head}', which is no folder of src/ with a floor"
        return None
    if head == folder or (relative, target) in UPWARD_ALLOWED:
        return None
    if FLOORS[head] >= FLOORS[folder]:
        where = "beside" if FLOORS[head] == FLOORS[folder] else "above"
        return f"reaches {head} (floor {FLOORS[head]}), {where} {folder} (floor {FLOORS[folder]})"
    return None


def source_files(src):
    return sorted(p for p in src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def check(src):
    """The faults of the tree SRC, and the count of includes per pair of folders."""
    faults = []
    arrows = collections.Counter()
    for path in source_files(src):
        relative = path.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else ""
        if folder not in FLOORS:
            faults.append(f"{relative}: its folder '{folder}' has no floor (tests/floors_check.py)")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, target = match.group(1) == '"', match.group(2)
            fault = include_fault(folder, target, quoted, relative.as_posix())
            if fault:
                faults.append(f"src/{relative}:{number}: #include {target}: {fault}")
            elif "/" in target and target.split("/")[0] in FLOORS:
                arrows[(folder, target.split("/")[0])] += 1
    return faults, arrows


def report(src):
    faults, arrows = check(src)
    for (folder, target), count in sorted(arrows.items(), key=lambda a: (-FLOORS[a[0][0]], a[0])):
        print(f"{folder:>8} -> {target:<8} {count:4}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"floors: {len(faults)} include(s) against the floors {FLOORS}")
        return 1
    print(f"floors: {sum(arrows.values())} includes of a folder of src/, each from its own folder or one below")
    return 0


# (file under src/, the line it holds, whether the check must fail)
CASES = [
    ("maze/cGrid.h", '#include "gfx/Surface.h"', False),         # maze draws on gfx
    ("gfx/Surface.h", '#include "maze/cGrid.h"', True),           # upward
    ("app/cStateManager.cpp", '#include "screens/ScreenFactory.h"', False),  # the one way up
    ("app/cStateManager.cpp", '#include "screens/gsMenu.h"', True),
    ("app/Program.cpp", '#include "screens/ScreenFactory.h"', True),
    ("app/Program.cpp", '#include "gfx/cDamage.h"', True),
    ("app/Ticks.h", '#include "gfx/Surface.h"', True),          # upward
    ("maze/cMaze.cpp", '#include "screens/gsMaze.h"', True),
    ("gfx/cButton.cpp", '  #  include "maze/cGrid.h"', True),
    ("gfx/Surface.cpp", "#include <screens/gsMenu.h>", True),
    ("maze/cMaze.cpp", '#include "../gfx/Surface.h"', True),
    ("gfx/cDamage.cpp", '#include "standins/PngImage.h"', True),   # no such floor
    ("tools/Picture.cpp", '#include "app/Ticks.h"', True),      # a folder with no floor
    ("app/web/WebMain.cpp", '#include "app/Program.h"', False),  # app/web is app's
    ("app/web/WebMain.cpp", '#include "app/cStateManager.h"', False),
    ("app/Program.cpp", '#include "app/Ticks.h"', False),
    ("gfx/standins/PngImage.c", '#include "gfx/standins/PngImage.h"', False),
    ("screens/gsMaze.h", '#include "maze/cMaze.h"', False),
    ("maze/cMaze.h", '#include "app/Pacing.h"', False),
    ("app/Ticks.cpp", '#include "SDL.h"', False),
    ("base/Ticks.cpp", '#include "app/Ticks.h"', True),          # a folder with no floor
    ("screens/gsMenu.cpp", "#include <gtest/gtest.h>", False),
]


def run_cases():
    wrong = 0
    for name, line, must_fail in CASES:
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder)
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(f"#pragma once\n{line}\n")
            faults, _ = check(src)
        if bool(faults) != must_fail:
            wrong += 1
            print(f"WRONG: src/{name} with {line!r}: expected {'a fault' if must_fail else 'none'}, got {faults}")
    print(f"{len(CASES) - wrong} passed, {wrong} failed")
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent / "src")
    parser.add_argument("--cases", action="store_true", help="run the check on its table of small trees")
    args = parser.parse_args()
    if args.cases:
        return run_cases()
    return report(args.src)


if __name__ == "__main__":
    sys.exit(main())
