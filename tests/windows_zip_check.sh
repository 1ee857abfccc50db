#!/usr/bin/env bash
# Checks the Windows zip that scripts/build-windows.sh writes beside tarvo.exe: one folder
# holding tarvo.exe, the program's Media exactly as in the source (with the about picture of
# Media/standins, which credits the libraries inside, in place of the Linux build's), and the
# licences of every library inside, each naming the Debian source package and version it was
# built from, of the version the about picture credits;
# tarvo.exe is a window program (no console) that needs no DLL beyond Windows' own; the zip
# stays under 10 MB.
#
# Usage: tests/windows_zip_check.sh TARVO_EXE VERSION SOURCE_DIR
set -euo pipefail

exe=$1
version=$2
source_dir=$3
name="tarvo-$version-win64"
zip="$(dirname "$exe")/$name.zip"
objdump=x86_64-w64-mingw32-objdump

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -f "$zip" ] || { echo "FAIL: no $zip" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-zip-check.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
unzip -q "$zip" -d "$work"

size=$(stat -c %s "$zip")
[ "$size" -lt $((10 * 1024 * 1024)) ] || fail "the zip takes $size bytes, over 10 MB"

# Nothing beside the one folder, and in it only what belongs there.
top=$(ls -A "$work")
[ "$top" = "$name" ] || fail "the zip's top level is '$top', not the folder $name"
dir="$work/$name"
cmp -s "$dir/tarvo.exe" "$exe" || fail "tarvo.exe in the zip is not the one built"
expected_media=()
for f in "$source_dir"/Media/*.png "$source_dir"/Media/*.ttf "$source_dir"/Media/LICENSE-font.txt; do
  base=$(basename "$f")
  own_code="$source_dir/Media/standins/$base"
  [ -f "$own_code" ] && f=$own_code
  expected_media+=("$base")
  cmp -s "$f" "$dir/Media/$base" || fail "Media/$base differs from ${f#"$source_dir"/} or is missing"
done
[ -f "$source_dir/Media/standins/over.png" ] || fail "the source has no Media/standins/over.png"
cmp -s "$source_dir/Media/over.png" "$dir/Media/over.png" \
  && fail "Media/over.png is the Linux build's, which credits SDL_image and SDL_ttf"
unexpected=$(cd "$dir" && find . -type f ! -path './licences/*' ! -name tarvo.exe | sort \
  | comm -23 - <(printf './Media/%s\n' "${expected_media[@]}" | sort))
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

# Every library linked in has its licence, stating where its source came from.
for lib in zlib libpng freetype SDL; do
  file="$dir/licences/$lib.txt"
  if [ ! -s "$file" ]; then
    fail "licences/$lib.txt is missing or empty"
    continue
  fi
  head -n 1 "$file" | grep -Eq '^Built from the Debian source package [a-z0-9.+-]+, version [^ ]+ \(apt-get source ' \
    || fail "licences/$lib.txt does not name its Debian source package and version"
done
# The about picture credits libpng, zlib and FreeType at the versions tools/media_mazes.json
# records: each licence file must name a version of that series (without Debian's epoch).
credited=$(/usr/bin/python3 -c 'import json, sys
for name, series in sorted(json.load(open(sys.argv[1]))["own_code_libraries"].items()):
    print(name, series)' "$source_dir/tools/media_mazes.json")
[ "$(awk '{ print $1 }' <<< "$credited" | xargs)" = "freetype libpng zlib" ] \
  || fail "tools/media_mazes.json records other credited libraries than libpng, zlib and FreeType: $credited"
while read -r lib series; do
  version=$(head -n 1 "$dir/licences/$lib.txt" 2>/dev/null | sed -nE 's/.*, version ([0-9]+:)?([^ ]+) .*/\2/p' || true)
  [[ "$version" == "$series".* ]] \
    || fail "licences/$lib.txt is of version '$version', the about picture credits $lib $series"
done <<< "$credited"
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$dir/licences/SDL.txt" || fail "SDL's licence is not the LGPL"
grep -q 'FreeType Project LICENSE' "$dir/licences/freetype.txt" || fail "FreeType's licence is not the FTL"
grep -qi 'font' "$dir/Media/LICENSE-font.txt" || fail "the font's licence is empty"

# A window program: Windows opens no console for it.
subsystem=$("$objdump" -p "$exe" | awk '$1 == "Subsystem" { print $2 }')
[ "$subsystem" = 00000002 ] || fail "tarvo.exe is not a window program (subsystem '$subsystem')"

# Linked statically: it needs only DLLs every Windows has.
system_dlls='^(KERNEL32|USER32|GDI32|WINMM|ADVAPI32|SHELL32|OLE32|IMM32|VERSION|msvcrt)\.dll$'
dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print $3 }')
[ -n "$dlls" ] || fail "tarvo.exe names no DLL at all (not a Windows program?)"
for dll in $dlls; do
  [[ "$dll" =~ $system_dlls ]] || fail "tarvo.exe needs $dll, which is not part of Windows"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the zip ($size bytes) holds tarvo.exe, Media and the licences"
