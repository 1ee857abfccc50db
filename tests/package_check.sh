#!/usr/bin/env bash
# Makes the Debian package as docs/install.md tells users to (cpack -G DEB in the build folder)
# and checks it: its control fields, that its dependencies name the package of every
# library the program needs, that it holds exactly the files of an installation under /usr
# (the program stripped, the launcher executable, the desktop entry starting
# /usr/games/tarvo), and that lintian finds no error and no warning in it.
#
# Usage: tests/package_check.sh CPACK BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail

cpack=$1
build=$2
version=$3
source_dir=$4
source "$(dirname "$0")/check_support.sh"
check_start package-check

arch=$(dpkg --print-architecture)
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack -G DEB failed" >&2
  exit 1
fi
deb="$work/out/tarvo_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: cpack made no $(basename "$deb"): $(ls "$work/out")" >&2
  exit 1
fi

# --- Control fields ------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Description | sed -n 1p | grep -q . || fail "no Description"

# Every shared library the program needs comes from a package that Depends names.
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
depends=$(field Depends)
program="$work/root/usr/libexec/tarvo/tarvo"
# The package that holds a library file, whether dpkg knows it under /lib or /usr/lib.
owner_of() {
  local path candidate
  path=$(readlink -f "$1")
  for candidate in "$path" "${path#/usr}" "/usr$path" "$1"; do
    dpkg-query -S "$candidate" 2> /dev/null | sed -n '1s/:.*//p' | grep . && return 0
  done
  return 1
}
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump finds no library that the program needs"
for soname in $needed; do
  path=$(ldd "$program" | awk -v name="$soname" '$1 == name && $2 == "=>" { print $3 }')
  owner=$( [ -n "$path" ] && owner_of "$path" || true)
  if [ -z "$owner" ]; then
    fail "no package found that holds $soname (${path:-not found by ldd})"
  elif ! tr ',|' '\n\n' <<< "$depends" | awk '{ print $1 }' | grep -qxF -- "$owner"; then
    fail "Depends ($depends) does not name $owner, which holds $soname"
  fi
done
grep -q libsdl <<< "$depends" || fail "Depends names no SDL package: $depends"

# --- Contents ------------------------------------------------------------------------------
expected="$work/expected"
{
  echo ./usr/games/tarvo
  echo ./usr/libexec/tarvo/tarvo
  for f in "$source_dir"/Media/*.png "$source_dir"/Media/*.ttf; do
    echo "./usr/share/tarvo/Media/$(basename "$f")"
  done
  echo ./usr/share/applications/nl.quibrant.tarvo.desktop
  echo ./usr/share/metainfo/nl.quibrant.tarvo.metainfo.xml
  for size in 48x48 128x128 256x256; do
    echo "./usr/share/icons/hicolor/$size/apps/tarvo.png"
  done
  echo ./usr/share/icons/hicolor/scalable/apps/tarvo.svg
  echo ./usr/share/man/man6/tarvo.6.gz
  echo ./usr/share/doc/tarvo/copyright
  echo ./usr/share/doc/tarvo/changelog.gz
} | sort > "$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/actual"
if ! diff -u "$expected" "$work/actual" > "$work/contents.diff"; then
  fail "the package's files differ from an installation's (- missing, + extra): $(cat "$work/contents.diff")"
fi
for f in "$source_dir"/Media/*.png "$source_dir"/Media/*.ttf; do
  cmp -s "$f" "$work/root/usr/share/tarvo/Media/$(basename "$f")" || fail "Media/$(basename "$f") differs in the package"
done
[ -x "$work/root/usr/games/tarvo" ] || fail "the launcher is not executable"
file -b "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$program")"
grep -qx 'Exec=/usr/games/tarvo' "$work/root/usr/share/applications/nl.quibrant.tarvo.desktop" \
  || fail "the desktop entry does not start /usr/games/tarvo: $(grep '^Exec' "$work/root/usr/share/applications/nl.quibrant.tarvo.desktop")"

# --- lintian -------------------------------------------------------------------------------
# Information tags are shown, not failed: the font is private to Tarvo and loaded from its
# Media folder (font-in-non-font-package, font-outside-font-dir), cpack's strip leaves the
# .comment section, and the program is built without Debian's hardening flags.
# lintian's AppStream tag wraps appstreamcli, whose 1.0 (Debian 13) warns that Tarvo has no
# home page: the AppStream data is validated here instead, that one warning accepted.
metainfo="$work/root/usr/share/metainfo/nl.quibrant.tarvo.metainfo.xml"
if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1) \
  && ! { grep -q 'url-homepage-missing' <<< "$out" \
    && out=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" 2>&1); }; then
  fail "the package's AppStream data: $out"
fi
if ! command -v lintian > /dev/null; then
  fail "lintian is not installed (scripts/setup.sh --tests installs it)"
else
  status=0
  lintian --pedantic -I --fail-on error "$deb" > "$work/lintian.log" 2>&1 || status=$?
  sed 's/^/lintian: /' "$work/lintian.log"
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    fail "lintian did not run (status $status)"
  fi
  if grep -E '^[EW]: ' "$work/lintian.log" | grep -v '^W: tarvo: appstream-metadata-validation-failed' > "$work/faults"; then
    fail "lintian: $(cat "$work/faults")"
  fi
fi

echo "$(basename "$deb"), Depends: $depends"
check_end package
