#!/usr/bin/env bash
# Builds Tarvo (installing what it needs) and starts it from the folder that holds Media.
#
#   scripts/run.sh           build the program alone (no tests) and start it
#   scripts/run.sh --check   build it the same way, with every package that only the tests
#                            use kept out of reach, then start it in an X server of its own,
#                            click "Start Tarvo", see the menu in the window's pixels, click
#                            its "Sluiten", and expect exit status 0. The test command runs
#                            this (it needs xvfb, xdotool and Debian's python3). Where
#                            "Sluiten" is it asks the program's facts tool (tarvo_facts),
#                            built beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."

check=no
case ${1:-} in
  "") ;;
  --check) check=yes ;;
  *)
    echo "usage: scripts/run.sh [--check]" >&2
    exit 2
    ;;
esac

build="${TARVO_RUN_BUILD:-build-run}"
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF -DTARVO_WINDOW_TESTS=OFF -DTARVO_BENCH=OFF)
if [ "$check" = yes ]; then
  # The program's build must not lean on what only the tests install.
  for package in GTest PNG Freetype X11 benchmark; do
    configure+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
  done
else
  scripts/setup.sh
fi

cmake -S . -B "$build" "${configure[@]}" > /dev/null
if [ "$check" = no ]; then
  cmake --build "$build" -j "${TARVO_JOBS:-2}" --target tarvo
  exec "$build/tarvo"
fi
cmake --build "$build" -j "${TARVO_JOBS:-2}" --target tarvo tarvo_facts

# --- The check ---------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-run-check.XXXXXX")
server=""
program=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2> /dev/null || true
  [ -z "$server" ] || kill "$server" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "run check: $*" >&2
  exit 1
}

# Where the menu's "Sluiten" ends (it is right-aligned) and begins: the layout the tests share,
# as the program's facts tool tells it.
"$build/tarvo_facts" > "$work/facts.json" || fail "the facts tool $build/tarvo_facts failed"
exit_caption() {
  /usr/bin/python3 scripts/lib/program_facts.py "$work/facts.json" layout captions menu-exit "$1"
}
if ! { text=$(exit_caption text) && right_aligned=$(exit_caption rightAligned) \
  && sluiten_right=$(exit_caption x) && sluiten_top=$(exit_caption y); }; then
  fail "the program's facts give no place of the menu's last entry"
fi
if [ "$text" != Sluiten ] || [ "$right_aligned" != true ]; then
  fail "the menu's last entry is \"$text\" (right-aligned: $right_aligned), not a right-aligned \"Sluiten\""
fi

# -fbdir: the server keeps its screen in a file there (XWD), which the menu probe reads.
Xvfb -displayfd 3 -screen 0 640x600x24 -nolisten tcp -fbdir "$work" 3> "$work/display" 2> "$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

"$build/tarvo" > "$work/out" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarvo by Quibrant$' | sed -n 1p) \
  || fail "no window titled 'Tarvo by Quibrant' within 30 s"
geometry=$(xdotool getwindowgeometry "$window")
size=$(sed -n 's/^ *Geometry: //p' <<< "$geometry")
[ "$size" = 500x550 ] || fail "the window is $size, not 500x550"
read -r -a place <<< "$(sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\) .*/\1 \2/p' <<< "$geometry")"
[ ${#place[@]} -eq 2 ] || fail "xdotool gave no place of the window: $geometry"

menu_shown() {
  /usr/bin/python3 scripts/lib/menu_probe.py "$work/Xvfb_screen0" "${place[@]}" "$sluiten_right" "$sluiten_top" \
    > "$work/probe" 2>&1
}

# "Start Tarvo" across the top of the intro, clicked again until the window shows the menu.
shown=no
for attempt in $(seq 60); do
  kill -0 "$program" 2> /dev/null || fail "the program ended on the intro: $(cat "$work/out")"
  if [ $((attempt % 4)) = 1 ]; then
    xdotool mousemove --window "$window" 250 25 click 1
  fi
  sleep 0.5
  probe=0
  menu_shown || probe=$?
  if [ "$probe" = 0 ]; then
    shown=yes
    break
  fi
  [ "$probe" = 1 ] || fail "the menu probe failed: $(cat "$work/probe")"
done
[ "$shown" = yes ] || fail "the window showed no menu within 30 s of clicking 'Start Tarvo': $(cat "$work/probe")"

# Then "Sluiten", in the middle of its caption, clicked again until the program has ended.
status=""
for _ in $(seq 60); do
  xdotool mousemove --window "$window" $((sluiten_right - 40)) $((sluiten_top + 20)) click 1 2> /dev/null || true
  sleep 0.5
  if ! kill -0 "$program" 2> /dev/null; then
    status=0
    wait "$program" || status=$?
    program=""
    break
  fi
done
[ -n "$status" ] || fail "the program did not end within 30 s of clicking 'Sluiten'"
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/out")"
[ ! -s "$work/out" ] || fail "the program wrote: $(cat "$work/out")"
echo "run check: $build/tarvo opened its window, showed the menu and ended with 0 on 'Sluiten'"
