#!/usr/bin/env bash
# Makes the README's picture, docs/tarvo.png, from the real program, so that it shows what
# Tarvo shows today: builds the program as scripts/run.sh does (or takes a built one), runs
# it with TARVO_SEED=42 in an X server of its own, goes from the intro to the menu, the
# parameter screen ("Muurgroei", "Normaal", "Snel") and the maze screen, waits until the
# maze is solved and saves the window, 500 by 550 pixels.
#
#   scripts/readme-picture.sh                  build in build-run/ and write docs/tarvo.png
#   scripts/readme-picture.sh BUILD [OUT.png]  take BUILD/tarvo (and BUILD/tarvo_facts); write
#                                              OUT.png instead
#
# Where to click it asks the program's facts tool (tarvo_facts), built beside the program.
#
# Works on a fresh Debian 12 or 13: it installs what is missing through scripts/setup.sh
# (the build's packages and, with --picture, xvfb, xdotool and python3-pil).
# The picture's pixels come from the SDL 1.2 the program is linked with: the original
# library on Debian 12, the compatibility library on SDL 2 on Debian 13, whose blended
# colours may differ by one step. The committed picture is made on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-}"
out="${2:-docs/tarvo.png}"
scripts/setup.sh --picture
if [ -z "$build" ]; then
  build="${TARVO_RUN_BUILD:-build-run}"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF -DTARVO_WINDOW_TESTS=OFF \
    -DTARVO_BENCH=OFF > /dev/null
  cmake --build "$build" -j "${TARVO_JOBS:-2}" --target tarvo tarvo_facts
fi
for built in tarvo tarvo_facts; do
  [ -x "$build/$built" ] || { echo "readme picture: no $built in $build" >&2; exit 1; }
done

# Debian's own Python, which has python3-pil (another python3 may come first on PATH).
exec /usr/bin/python3 scripts/lib/readme_picture.py --program "$build/tarvo" --facts-tool "$build/tarvo_facts" \
  --out "$out"
