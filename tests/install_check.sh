#!/usr/bin/env bash
# Installs the build into temporary prefixes and checks what a desktop and Debian expect of
# the result: the desktop entry, the AppStream data and the manual page pass their
# validators; the desktop entry starts the installed launcher; the launcher starts the
# program in the folder of its Media from any place it is called from, also through a link
# and after the installation has been moved, and passes the program's exit status on; the
# icons have their sizes; the program carries no search path of the build tree; the
# copyright file holds the program's and the font's statements.
#
# Usage: tests/install_check.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2
source "$(dirname "$0")/check_support.sh"
check_start install-check

app_id=nl.quibrant.tarvo

# The program that a desktop entry's Exec value names: the value's string escapes undone
# (a backslash takes the next character as it is; "%%" is a "%"), then its first word with
# the quoting of the Exec key undone.
exec_program() {
  local value=$1 plain="" word="" i c
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [ "$c" = "\\" ]; then
      i=$((i + 1))
      plain+=${value:i:1}
    elif [ "$c" = "%" ] && [ "${value:i+1:1}" = "%" ]; then
      plain+="%"
      i=$((i + 1))
    else
      plain+=$c
    fi
  done
  if [ "${plain:0:1}" = '"' ]; then
    for ((i = 1; i < ${#plain}; i++)); do
      c=${plain:i:1}
      if [ "$c" = "\\" ]; then
        i=$((i + 1))
        word+=${plain:i:1}
      elif [ "$c" = '"' ]; then
        break
      else
        word+=$c
      fi
    done
  else
    word=${plain%% *}
  fi
  printf '%s' "$word"
}

# Width and height of a PNG file, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 -- "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<< "$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

check_prefix() {
  local prefix=$1 stage=${2:-}
  local root="$stage$prefix"
  local log="$work/install.log"
  if ! DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" > "$log" 2>&1; then
    fail "cmake --install into '$root' failed: $(cat "$log")"
    return
  fi

  local desktop="$root/share/applications/$app_id.desktop"
  local out
  if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -qE ': (error|warning):' <<< "$out"; then
    fail "desktop-file-validate '$desktop': $out"
  fi
  local exec_value
  exec_value=$(sed -n 's/^Exec=//p' "$desktop")
  if [ "$(exec_program "$exec_value")" != "$prefix/games/tarvo" ]; then
    fail "the desktop entry in '$root' starts '$(exec_program "$exec_value")' (Exec=$exec_value), not $prefix/games/tarvo"
  fi

  # Tarvo has no web site: AppStream 1.0 (Debian 13) warns of the missing homepage, which
  # older validators do not check and whose name they reject in an override.
  local metainfo="$root/share/metainfo/$app_id.metainfo.xml"
  if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    if ! grep -q '^W: .*url-homepage-missing' <<< "$out" \
      || ! out=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" 2>&1); then
      fail "appstreamcli validate '$metainfo': $out"
    fi
  fi
  local launchable
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ -f "$root/share/applications/$launchable" ] \
    || fail "the AppStream data launches '$launchable', which is not installed"

  local manual="$root/share/man/man6/tarvo.6.gz"
  if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 > /dev/null) || [ -n "$out" ]; then
    fail "man --warnings '$manual': $out"
  fi

  local size
  for size in 48 128 256; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/tarvo.png"
    if [ ! -f "$icon" ]; then
      fail "no icon $icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
      fail "$icon is $(png_size "$icon") pixels"
    fi
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/tarvo.svg" 2>/dev/null \
    || fail "no scalable icon in '$root'"

  local program="$root/libexec/tarvo/tarvo"
  if ! out=$(readelf -d "$program" 2>&1); then
    fail "readelf '$program': $out"
  elif grep -qE 'RPATH|RUNPATH' <<< "$out"; then
    fail "the installed program carries a library search path: $(grep -E 'RPATH|RUNPATH' <<< "$out")"
  fi
  [ -f "$root/share/tarvo/Media/db_quarz_mix.ttf" ] || fail "no font in '$root/share/tarvo/Media'"

  local copyright="$root/share/doc/tarvo/copyright"
  grep -q 'LicenseRef-proprietary' "$copyright" || fail "$copyright has no statement for the program"
  grep -q 'Bitstream Vera Fonts Copyright' "$copyright" || fail "$copyright lacks the Bitstream Vera licence"
  grep -q 'Arev Fonts Copyright' "$copyright" || fail "$copyright lacks the Arev licence"
}

# The launcher, with the program replaced by one that tells where it runs and with what,
# and ends with a status of its own. The installation is moved first, and the launcher is
# called through a link from another folder, from the root folder.
check_launcher() {
  local installed=$1 moved=$2
  mv -- "$installed" "$moved"
  cat > "$moved/libexec/tarvo/tarvo" <<'EOF'
#!/bin/sh
pwd -P
printf '%s\n' "$#"
exit 7
EOF
  mkdir -p "$work/links"
  ln -sf -- "$moved/games/tarvo" "$work/links/tarvo"
  local out status=0
  out=$(cd / && "$work/links/tarvo") || status=$?
  [ "$status" -eq 7 ] || fail "the launcher in '$moved' ended with $status, not the program's 7"
  local expected
  expected="$(cd -- "$moved/share/tarvo" && pwd -P)"$'\n'"0"
  [ "$out" = "$expected" ] || fail "the launcher in '$moved' started the program as: $out"

  rm -- "$moved/libexec/tarvo/tarvo"
  status=0
  (cd / && "$moved/games/tarvo" 2> /dev/null) || status=$?
  [ "$status" -eq 127 ] || fail "the launcher without its program ended with $status, not 127"
}

check_prefix "$work/pre fix"
check_prefix "$work/odd \$x \"q\" 5% \`t\` 'a' #h"
check_prefix /usr "$work/stage dir"
check_launcher "$work/pre fix" "$work/moved \$HOME 'q' here"

check_end install
