#!/usr/bin/env bash
# Makes Tarvo's Windows Installer package (MSI) for school IT from the folder of the Windows
# zip (tarvo.exe, Media, licences), with Debian's wixl (msitools) and data/windows/tarvo.wxs:
# a per-machine installation into Program Files\Tarvo with a Start menu shortcut. The build
# (scripts/build-windows.sh) calls it beside the zip; the tests call it again for a package of
# a lower version made from the same files, to upgrade from.
#
# Usage: scripts/lib/windows-msi.sh STAGE VERSION OUTPUT.msi
#
#   STAGE     the zip's folder: tarvo.exe, Media and licences, nothing else
#   VERSION   x.y.z (each part a number; Windows Installer compares the first three)
#   TARVO_PROJECT_URL   the project's address in the uninstall entry
#                       (default: https://quibrant.invalid/tarvo)
#
# Needs wixl and msitools (scripts/setup.sh --windows) and Debian's /usr/bin/python3.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 3 ]; then
  echo "usage: scripts/lib/windows-msi.sh STAGE VERSION OUTPUT.msi" >&2
  exit 2
fi
stage=$(cd "$1" && pwd)
version=$2
output=$3
url=${TARVO_PROJECT_URL:-https://quibrant.invalid/tarvo}
wxs="$repo/data/windows/tarvo.wxs"

die() { printf 'windows-msi: %s\n' "$*" >&2; exit 1; }

[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "version '$version' is not x.y.z"
for tool in wixl wixl-heat msibuild /usr/bin/python3; do
  command -v "$tool" > /dev/null || die "$tool is missing (scripts/setup.sh --windows)"
done
# The package holds what the zip holds: a file of another kind beside these would be left out.
top=$(cd "$stage" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | xargs)
[ "$top" = "Media licences tarvo.exe" ] || die "$stage holds '$top', not tarvo.exe, Media and licences"

# The same version always gets the same ProductCode: a name-based UUID (version 5) of the
# version within the package's UpgradeCode.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-Fa-f-]\{36\}\)".*/\1/p' "$wxs")
[ -n "$upgrade_code" ] || die "no UpgradeCode in $wxs"
product_code=$(/usr/bin/python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), "Tarvo " + sys.argv[2])).upper())' "$upgrade_code" "$version")

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-msi.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
# wixl finds the files it packs relative to its working folder.
ln -s "$stage" "$work/stage"
/usr/bin/python3 "$repo/scripts/lib/windows_icon.py" "$repo/data/icons" "$work/tarvo.ico"
(cd "$stage" && find ./Media ./licences -type f | LC_ALL=C sort \
  | wixl-heat -p ./ --directory-ref INSTALLDIR --component-group TarvoFiles --var var.Stage --win64) \
  > "$work/files.wxs"

rm -f "$output"
(cd "$work" && wixl --arch x64 -D Version="$version" -D ProductCode="$product_code" -D Stage=stage \
  -D Icon=tarvo.ico -D Url="$url" -D Win64=yes -o package.msi "$wxs" files.wxs)

# What wixl cannot say in the source: the desktop shortcut's component is installed only when
# the property DESKTOPSHORTCUT is 1, and that property also reaches an installation that runs
# with raised rights (a secure property). The condition also holds while the package is
# removed (REMOVE is ALL), so that the removal, without the property, still takes the
# shortcut away (a component whose condition fails is left as it is).
# (msibuild writes the tables' streams out into its working folder while it rewrites them.)
secure=$(msiinfo export "$work/package.msi" Property | awk -F '\t' '$1 == "SecureCustomProperties" { print $2 }')
(cd "$work" && msibuild package.msi \
  -q "UPDATE \`Component\` SET \`Condition\` = 'DESKTOPSHORTCUT = \"1\" OR REMOVE ~= \"ALL\"' WHERE \`Component\` = 'DesktopShortcut'" \
  -q "UPDATE \`Property\` SET \`Value\` = '${secure:+$secure;}DESKTOPSHORTCUT' WHERE \`Property\` = 'SecureCustomProperties'")
msiinfo export "$work/package.msi" Property | grep -q $'^SecureCustomProperties\t.*DESKTOPSHORTCUT' \
  || die "the package's SecureCustomProperties do not name DESKTOPSHORTCUT"
mv "$work/package.msi" "$output"
