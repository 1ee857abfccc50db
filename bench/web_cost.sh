#!/usr/bin/env bash
# What the browser build costs in headless Chromium, next to the desktop program on the
# system's SDL 1.2 under Xvfb:
#  1. the time from opening the page (from a server on 127.0.0.1) until its first frame;
#  2. a 50-cell "Muurgroei" maze at "Snel": its time from the maze screen's first frame
#     until solved against its steps x 1 ms (the desktop's: tarvo_snel_run, against its
#     floor loop);
#  3. per screen, the CPU share of one core of the whole browser, pointer at rest, and what
#     it spends beyond a blank page of the same server (the desktop's: tarvo_screen_cost,
#     the program's and the X server's); and what a 50x50 maze at speed 8 costs beyond the
#     blank page as a ratio to a page without Tarvo that shows fifty tiny changes a second
#     in a canvas of the same size on the screen, in the same run (target: at most 1.3),
#     in alternated rounds, their median;
#  4. each of the browser's figures also on a copy of the site without the layer of buttons
#     over the canvas (tarvo-access.js), side by side: what that layer costs.
# The page is the site as scripts/build-web.sh writes it (tarvo.js, tarvo.wasm.js,
# tarvo.data.js), served from 127.0.0.1 in a 900 by 900 window.
# Run by hand; it takes a few minutes. It is no part of the tests: timings belong here.
#
# TARVO_BENCH_SECONDS (default 5) sets how long each screen is measured; TARVO_BENCH_ROUNDS
# (default 5) the rounds of the speed-8 maze (and half as many of "Snel"); TARVO_WEB_BUILD
# the site's build folder (default build-web; scripts/build-web.sh builds it there);
# TARVO_BENCH_BUILD the desktop's (default build-web-bench); TARVO_JOBS the build's parallel
# jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${TARVO_BENCH_BUILD:-build-web-bench}"
web_build="${TARVO_WEB_BUILD:-$PWD/build-web}"
site="$web_build/site"
jobs="${TARVO_JOBS:-2}"
seconds="${TARVO_BENCH_SECONDS:-5}"
rounds="${TARVO_BENCH_ROUNDS:-5}"

scripts/setup.sh --tests
if ! dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then apt_get=(apt-get); else apt_get=(sudo apt-get); fi
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends libbenchmark-dev
fi
TARVO_WEB_BUILD="$web_build" scripts/build-web.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=ON -DTARVO_BENCH=ON \
  -DTARVO_WINDOW_TESTS=ON -DTARVO_WEB_SITE="$(realpath "$site")" > /dev/null
cmake --build "$build" -j "$jobs" --target tarvo tarvo_web_reference tarvo_screen_cost tarvo_snel_run

echo
echo "== the browser (headless Chromium; $site)"
/usr/bin/python3 bench/tools/web_cost.py --site "$site" --reference "$build/tarvo_web_reference" \
  --seconds "$seconds" --rounds "$rounds"

echo
echo "== the desktop (the system's SDL 1.2, Xvfb)"
"$build/tarvo_snel_run" --header desktop | sed -n 's/^row //p; s/^floor /floor loop, /p'
"$build/tarvo_screen_cost" --seconds "$seconds" "desktop="
