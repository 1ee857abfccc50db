#!/usr/bin/env bash
# What the program costs a person's machine, on every SDL 1.2 build at hand, side by side:
#  1. the CPU share of one core that the program and the X server spend on each screen,
#     with the pointer at rest (tarvo_screen_cost: the real program in its own Xvfb);
#  2. how long a 50-cell maze at "Snel" takes against the floor: its exact number of steps
#     times one pass of a loop that only polls events, reads the mouse and waits 1 ms
#     (tarvo_snel_run: the program's own loop in-process, seeded).
# Run by hand; it takes a few minutes (the intro's demo alone runs about a minute and a
# half before it is solved). It is no part of the tests: timings belong here, not there.
#
# The builds: the system's libSDL-1.2.so.0 (on Debian 12 the original 1.2.15, on Debian 13,
# Fedora and Arch the compatibility build on SDL 2), and, where the system's is the
# original, the compatibility build in <libdir>/sdl12-compat (Debian 12's libsdl1.2-compat,
# installed here when missing), run through LD_LIBRARY_PATH. Each column says which it is.
#
# TARVO_BENCH_SECONDS (default 5) sets how long each screen is measured; TARVO_JOBS the
# build's parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-bench
jobs="${TARVO_JOBS:-2}"
seconds="${TARVO_BENCH_SECONDS:-5}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

is_debian_12() {
  [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

# Google Benchmark (the bench build finds it), and on Debian 12 the compatibility build.
install_missing() {
  local missing=()
  command -v dpkg-query > /dev/null || return 0
  installed libbenchmark-dev || missing+=(libbenchmark-dev)
  if is_debian_12 && ! installed libsdl1.2-compat; then
    missing+=(libsdl1.2-compat)
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_tools() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_BENCH=ON -DTARVO_WINDOW_TESTS=ON > /dev/null
  cmake --build "$build" -j "$jobs" --target tarvo tarvo_screen_cost tarvo_snel_run
}

# "compat" for the SDL 1.2 compatibility library (versions from 1.2.50 on), else "native".
kind_of_version() {
  local patch="${1##*.}"
  if [ "$patch" -ge 50 ]; then echo compat; else echo native; fi
}

compat_folder() {
  local arch
  arch="$(gcc -print-multiarch 2>/dev/null || true)"
  for dir in "/usr/lib/$arch/sdl12-compat" /usr/lib64/sdl12-compat /usr/lib/sdl12-compat; do
    if [ -e "$dir/libSDL-1.2.so.0" ]; then echo "$dir"; return; fi
  done
}

scripts/setup.sh --tests
install_missing
build_tools

# Each entry: "LABEL=LIBRARY_FOLDER" (an empty folder: the system's library).
libraries=()
system_version="$("$build/tarvo_snel_run" --sdl-version)"
system_kind="$(kind_of_version "$system_version")"
libraries+=("$system_kind $system_version=")
compat_dir="$(compat_folder)"
if [ "$system_kind" = native ] && [ -n "$compat_dir" ]; then
  compat_version="$(LD_LIBRARY_PATH="$compat_dir" "$build/tarvo_snel_run" --sdl-version)"
  libraries+=("$(kind_of_version "$compat_version") $compat_version=$compat_dir")
elif [ "$system_kind" = native ]; then
  echo "No SDL 1.2 compatibility library found: measuring the original library only." >&2
fi

echo
echo "== 1. CPU share per screen (Xvfb; the program's and the X server's, of one core) =="
"$build/tarvo_screen_cost" --seconds "$seconds" "${libraries[@]}"

echo
echo "== 2. \"Snel\", 50x50, against the floor (target: ratio <= 1.15 on every build) =="
echo "time: from the maze screen's first pass until the maze is solved"
echo "floor time: steps x one pass of the floor loop (events, mouse, SDL_Delay(1)), same build"
rows=""
floors=""
header=--header
for entry in "${libraries[@]}"; do
  label="${entry%%=*}"
  folder="${entry#*=}"
  if [ -n "$folder" ]; then
    output="$(LD_LIBRARY_PATH="$folder" "$build/tarvo_snel_run" $header "$label")"
  else
    output="$("$build/tarvo_snel_run" $header "$label")"
  fi
  header=""
  rows+="$(sed -n 's/^row //p' <<< "$output")"$'\n'
  floors+="$(sed -n 's/^floor /floor loop, /p' <<< "$output")"$'\n'
done
printf '%s' "$rows"
printf '%s' "$floors"
