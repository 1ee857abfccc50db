#!/usr/bin/env bash
# Builds Tarvo and runs every check: the normal build's suite (headless tests, the window
# tests in real X windows, the installation and the Debian package, each also on the SDL 1.2
# compatibility library where it sits beside the original), the Windows build
# (scripts/build-windows.sh) under Wine, the browser build (scripts/build-web.sh) in headless
# Chromium and Firefox ESR and in WebKit (WebKitGTK's MiniBrowser under Xvfb), the program
# built as scripts/run.sh builds it and started once, and the suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
# The machine has few cores and much of the suite waits on the network or on real windows,
# so the work runs in lanes: the test tools install while the normal build compiles, and the
# Windows and browser builds and the sanitizer build with its tests run at low priority
# beside the normal build and its tests, which take the processor first whenever they need
# it. Each phase's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
# await_file, for the files that tell one lane that another has got far enough.
# shellcheck source=scripts/lib/await-file.sh
. scripts/lib/await-file.sh

export jobs="${TARVO_JOBS:-2}"
# Its package installs are for this test run (scripts/setup.sh): no sync after every file.
export TARVO_QUICK_INSTALL=1
export logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
started=$(date +%s)
timings=()

# The processor seconds (user and system) that phase or lane NAME used, from the `times` it
# wrote when it ended (its children's line: everything it ran and waited for).
cpu_seconds() {
  awk 'NR == 2 {
    for (i = 1; i <= NF; i++) {
      minutes = $i; sub(/m.*/, "", minutes)
      seconds = $i; sub(/^[0-9]+m/, "", seconds); sub(/s$/, "", seconds)
      total += minutes * 60 + seconds
    }
  } END { printf "%d", total }' "$logs/$1.cpu" 2> /dev/null || echo 0
}

# Runs one phase in the foreground and notes its time.
phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  echo "== $name"
  # In a subshell whose `times` are the phase's own: a lane reaped meanwhile would add its
  # processor time to this shell's.
  (
    "$@" || status=$?
    times > "$logs/$name.cpu"
    exit "$status"
  ) || status=$?
  timings+=("$(printf '%-26s %4d s  %5d s of processor  (%s)' "$name" $(($(date +%s) - start)) \
    "$(cpu_seconds "$name")" "foreground")")
  if [ "$status" -ne 0 ]; then
    echo "== $name failed (status $status)" >&2
    exit "$status"
  fi
}

# Starts a phase in the background, its output in build-logs/NAME.log.
# A lane still running when the script stops (a phase failed) is stopped with it.
declare -A lane_pid lane_start
stop_lanes() {
  local pid
  for pid in "${lane_pid[@]}"; do kill -TERM -- "-$pid" 2> /dev/null || true; done
}
trap stop_lanes EXIT
# NICENESS is how far the lane gives way to the foreground: the package downloads wait on the
# network and go first; builds give way to the tests, whose windows must not starve.
lane() {
  local name=$1 niceness=$2
  shift 2
  echo "== $name (in the background: $logs/$name.log)"
  lane_start[$name]=$(date +%s)
  # In a process group of its own (setsid), so that it can be stopped whole.
  # A new session is also a new scheduler autogroup where the kernel groups by session, and
  # autogroups share the processor equally whatever their processes' niceness: the lane's
  # autogroup gets the niceness too, or a niced build takes a full share from the foreground.
  # Its end time is noted by the lane itself: it may end long before it is awaited.
  setsid --wait nice -n "$niceness" bash -c "$(declare -f); set -euo pipefail; \
    { echo $niceness > /proc/self/autogroup; } 2> /dev/null || true; \
    \"\$@\"; date +%s > $logs/$name.end; times > $logs/$name.cpu" \
    lane "$@" > "$logs/$name.log" 2>&1 &
  lane_pid[$name]=$!
}

# Waits for a background phase; on failure shows the end of its log and stops.
await() {
  local name=$1 status=0
  wait "${lane_pid[$name]}" || status=$?
  unset "lane_pid[$name]"
  local ended
  ended=$(cat "$logs/$name.end" 2> /dev/null || date +%s)
  timings+=("$(printf '%-26s %4d s  %5d s of processor  (%s, ended %d s after the start)' "$name" \
    $((ended - lane_start[$name])) "$(cpu_seconds "$name")" "background" $((ended - started)))")
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$logs/$name.log" >&2
    echo "== $name failed (status $status); the whole log is $logs/$name.log" >&2
    exit "$status"
  fi
  echo "== $name done"
}

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null \
    && cmake --build "$dir" -j "$jobs"
}

normal_build() {
  configure_and_build build -DTARVO_TESTS=ON -DTARVO_WINDOW_TESTS=ON \
    -DTARVO_WINDOWS_EXE="$PWD/build-win64/tarvo.exe" -DTARVO_WEB_SITE="$PWD/build-web/site"
}

# The sanitizer build and its tests, one after the other in one lane. The program draws its
# pictures and text with its own stand-ins there, as on Windows and in the browser, so that
# they too run under the sanitizers. Its tests open no window and time nothing (their only
# deadlines are minute-long limits for a stuck program), so they run at the lane's low
# priority without harm, in whatever time the foreground leaves. The media test is the
# normal build's: it needs test packages that may still be installing.
sanitizer_build_and_tests() {
  local start
  start=$(date +%s)
  configure_and_build build-sanitize -DTARVO_TESTS=ON -DTARVO_SANITIZE=ON -DTARVO_STANDINS=ON -DTARVO_WINDOW_TESTS=OFF
  echo "== sanitizer build done after $(($(date +%s) - start)) s; its tests"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" run_tests build-sanitize -LE media
}

# The test packages, in the order they are needed: Emscripten, so that the browser build can
# start; then the window tests' tools, so that those tests can run while the browsers and
# Wine still install; then the rest. Each step leaves a file in the logs when it is done.
test_packages() {
  scripts/setup.sh --web
  : > "$logs/web-packages.ready"
  scripts/setup.sh --window-tests
  : > "$logs/window-packages.ready"
  scripts/setup.sh --tests
}

# Waits until the packages' lane (process PACKAGES) has left the file NAME.ready in the logs;
# fails when the lane ended without it.
await_packages() {
  local packages=$1 name=$2
  await_file "$logs/$name.ready" "$packages"
}

# The browser build, once Emscripten is installed (the packages' lane is process PACKAGES).
# This script (process SCRIPT) notes when the normal build is done.
web_build() {
  local packages=$1 script=$2
  await_packages "$packages" web-packages
  # The facts tool of the normal build, which is done long before the site is assembled:
  # building it again for this machine would only take processor time from the other lanes.
  TARVO_FACTS_TOOL="$PWD/build/tarvo_facts" TARVO_FACTS_READY="$PWD/$logs/normal-build.done" \
    TARVO_FACTS_PRODUCER="$script" scripts/build-web.sh
}

run_tests() {
  local dir=$1
  shift
  (cd "$dir" && ctest --no-tests=error --output-on-failure -j "$jobs" "$@")
}

# What compiling needs first, with the MinGW-w64 compilers so that the Windows libraries can
# build from the start; the rest (Wine, Emscripten and the three browsers, the window and
# installation test tools) installs while the normal build compiles.
phase build-packages scripts/setup.sh --package --test-build --windows
lane test-packages 0 test_packages
lane windows-build 10 scripts/build-windows.sh
lane web-build 10 web_build "${lane_pid[test-packages]}" "$$"
lane sanitizer 15 sanitizer_build_and_tests
phase normal-build normal_build
: > "$logs/normal-build.done"
# The headless tests need nothing more than the build: they run while the packages of the
# window, Wine and installation tests may still be installing.
phase headless-tests run_tests build -L headless
phase window-packages await_packages "${lane_pid[test-packages]}" window-packages
lane run-check 10 scripts/run.sh --check
phase window-tests run_tests build -LE 'headless|wine|web'
await test-packages
await windows-build
await web-build
# Wine's and the browsers' tests in one run, so that the two cores stay busy until the last
# of them ends.
phase windows-and-web-tests run_tests build -L 'wine|web'
await run-check
await sanitizer

echo "== time per phase (background phases overlap the foreground ones)"
printf '   %s\n' "${timings[@]}"
printf '   %-26s %4d s\n' total $(($(date +%s) - started))
echo "All tests passed."
