#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tarvo need,
# but only those that are missing, so a second run installs nothing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libgtest-dev
  fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ]; then
  # The window tests: a virtual X server, a real input tool, Xlib to read the window,
  # and valgrind to run the program under memcheck. The tests also run on the SDL 1.2
  # compatibility library on SDL 2: on Debian 12 this package puts it beside the original
  # library; on Debian 13, whose SDL 1.2 already is that library, the name only points
  # there.
  packages+=(xvfb xdotool libx11-dev valgrind libsdl1.2-compat)
  # The installation's checks: the validators of the desktop entry, the AppStream data and
  # the manual page; and what cpack's Debian package needs to compute its dependencies.
  packages+=(desktop-file-utils appstream man-db dpkg-dev file)
  # The Windows build runs under Wine (64-bit only); its zip is checked with unzip and the
  # MinGW tools that scripts/build-windows.sh installs.
  packages+=(wine wine64 unzip)
  # The tests build the Windows build's picture and text code on Linux too, against libpng
  # and FreeType, to compare it with SDL_image and SDL_ttf.
  packages+=(libpng-dev libfreetype-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
"${apt_get[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
