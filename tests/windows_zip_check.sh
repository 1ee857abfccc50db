#!/usr/bin/env bash
# Checks the Windows zip that scripts/build-windows.sh writes beside tarvo.exe: one folder
# holding tarvo.exe, the program's Media exactly as in the source, and the licences of every
# library inside, each naming the Debian source package and version it was built from;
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
for f in "$source_dir"/Media/*.png "$source_dir"/Media/*.ttf "$source_dir"/Media/LICENSE-font.txt; do
  base=$(basename "$f")
  cmp -s "$f" "$dir/Media/$base" || fail "Media/$base differs from the source or is missing"
done
unexpected=$(cd "$dir" && find . -type f ! -path './Media/*' ! -path './licences/*' ! -name tarvo.exe)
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
