#!/usr/bin/env bash
# Builds Tarvo and runs the whole test suite twice: once in the normal build, with the
# tests that drive the program in a real X window (Xvfb, xdotool, valgrind) and the Windows
# build (scripts/build-windows.sh) under Wine in the same way, and once built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --tests

jobs="${TARVO_JOBS:-2}"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== Windows build =="
scripts/build-windows.sh

echo "== normal build =="
run_suite build -DTARVO_WINDOW_TESTS=ON -DTARVO_WINDOWS_EXE="$PWD/build-win64/tarvo.exe"

echo "== sanitizer build =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite build-sanitize -DTARVO_SANITIZE=ON -DTARVO_WINDOW_TESTS=OFF
echo "All tests passed."
