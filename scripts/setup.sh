#!/usr/bin/env bash
# Installs the Debian packages that Tarvo needs, but only those that are missing, in one
# apt transaction, so a second run installs nothing.
#
#   scripts/setup.sh             building and running the program
#   scripts/setup.sh --package   ... and making its Debian package (cpack -G DEB)
#   scripts/setup.sh --windows   cross-building the Windows zip and MSI (scripts/build-windows.sh)
#   scripts/setup.sh --web       building the browser site (scripts/build-web.sh)
#   scripts/setup.sh --window-tests
#                                what the tests in real X windows and the installation's and
#                                Media's checks use (the test command installs it first)
#   scripts/setup.sh --tests     everything the test command uses, the four above included
#   scripts/setup.sh --picture   making the README's picture (scripts/readme-picture.sh)
#   scripts/setup.sh --package --test-build
#                                what compiling the test suite needs, so that the test command
#                                can compile while the rest of --tests installs
set -euo pipefail

# Building and running: the compiler, CMake and SDL 1.2 with SDL_image and SDL_ttf; the JSON
# library's headers, which the Windows and browser builds take from here too.
run_packages=(g++ cmake make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev nlohmann-json3-dev)
# cpack's Debian package computes its dependencies with dpkg-shlibdeps, which reads the
# program with objdump (binutils, with g++) and file.
package_packages=(dpkg-dev file)
# The MinGW-w64 cross compilers and what the library builds run. FreeType's build compiles
# a small tool of its own for the machine it runs on (gcc). The MSI is made with wixl and
# msitools (whose msiinfo the tests read it with), its icon with Debian's Python.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev
  cmake make pkg-config zip dpkg-dev xz-utils bzip2 gzip gcc libc6-dev
  wixl msitools python3
)
# Emscripten (with its LLVM, binaryen and Node.js) and what the library builds run; like the
# Windows build, the sources come with apt-get source. FreeType's build compiles a small tool
# of its own for the machine it runs on (gcc). The page unpacks the program with pako's
# inflate where the browser has no DecompressionStream (node-pako, so named on Debian 12 and 13).
web_packages=(emscripten cmake make pkg-config zip dpkg-dev xz-utils bzip2 gzip gcc libc6-dev node-pako)
# The page's "Delen" draws its QR code with Debian's QR code generator, whose browser script
# the site carries: node-qrcode-generator on Debian 12, or libjs-qrcode-generator where a
# release names it so.
qr_package=node-qrcode-generator
if ! apt-cache show "$qr_package" > /dev/null 2>&1 && apt-cache show libjs-qrcode-generator > /dev/null 2>&1; then
  qr_package=libjs-qrcode-generator
fi
web_packages+=("$qr_package")
# What configuring and compiling the test suite needs: GoogleTest, Xlib to read the
# program's window, libpng and FreeType, against which the tests build the Windows and
# browser builds' picture and text code on Linux too, to compare it with SDL_image and
# SDL_ttf; and the SDL 1.2 compatibility library on SDL 2, on which the tests run a second
# time (on Debian 12 this package puts it beside the original library; on Debian 13, whose
# SDL 1.2 already is that library, the name only points there).
test_build_packages=(libgtest-dev libx11-dev libpng-dev libfreetype-dev libsdl1.2-compat)
# What the tests in real X windows use, and the installation's and Media's checks, which the
# test command runs beside them: installed first, so that they can start while the browsers
# and Wine still install.
window_test_packages=(
  # A system font stands in for the program's own in the few tests that run without it.
  fonts-dejavu-core
  # The window tests: a virtual X server, a real input tool, and valgrind to run the
  # program under memcheck.
  xvfb xdotool valgrind
  # The installation's checks: the validators of the desktop entry, the AppStream data and
  # the manual page, and lintian for the Debian package.
  desktop-file-utils appstream man-db lintian
  # The media test remakes Media with tools/make_media.py (Debian's Python).
  python3-pil python3-fonttools fonts-dejavu-extra
)
test_packages=(
  "${window_test_packages[@]}"
  # The Windows build runs under Wine (64-bit only); its zip is checked with unzip.
  wine wine64 unzip
  # The browser build runs in headless Chromium, driven by its WebDriver from Python.
  chromium chromium-driver python3-selenium
  # Its "Delen" QR code is read back from a screenshot with zbarimg.
  zbar-tools
  # ... and in the two other engines: Firefox, driven over the WebDriver BiDi it has built in
  # (Debian has no geckodriver) with a WebSocket client, and WebKit, WebKitGTK's MiniBrowser
  # driven by its WebDriver (under Xvfb, above).
  firefox-esr python3-websocket webkit2gtk-driver
  # (The accessibility test's axe-core comes from npm, pinned in tests/web/package-lock.json;
  # Debian's npm is unpacked for it into the build, not installed: tests/web/debian_npm.py.)
)
# The README's picture: the program in a virtual X server, clicked with a real input tool,
# its window read and written as a PNG by Debian's Python with PIL.
picture_packages=(xvfb xdotool python3-pil)

packages=("${run_packages[@]}")
for option in "$@"; do
  case $option in
    --package) packages+=("${package_packages[@]}") ;;
    --windows) packages+=("${windows_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --test-build) packages+=("${test_build_packages[@]}") ;;
    --picture) packages+=("${picture_packages[@]}") ;;
    --window-tests) packages+=("${package_packages[@]}" "${test_build_packages[@]}" "${window_test_packages[@]}") ;;
    --tests)
      packages+=("${package_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${test_build_packages[@]}"
        "${test_packages[@]}")
      ;;
    *)
      echo "usage: scripts/setup.sh [--package] [--windows] [--web] [--test-build] [--window-tests] [--tests] [--picture]" >&2
      exit 2
      ;;
  esac
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
# apt never asks (debconf's questions take their defaults). The variable goes to apt through
# env, after sudo: sudo resets the environment it was given (env_reset), so set in front of
# sudo it would never reach apt.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt_get[@]}" update -qq
dpkg_options=()
# The test command's own installs (TARVO_QUICK_INSTALL=1, scripts/test.sh) are made for a
# test run: dpkg skips its sync after every file, and man-db does not rebuild its index for
# each package's manual pages (its trigger runs only while this file exists). Installs for
# running the program keep dpkg's and man-db's usual care.
man_db_flag=/var/lib/man-db/auto-update
if [ "${TARVO_QUICK_INSTALL:-0}" = 1 ]; then
  dpkg_options=(-o Dpkg::Options::=--force-unsafe-io)
  if [ -e "$man_db_flag" ]; then
    "${as_root[@]}" rm -f "$man_db_flag"
    trap '"${as_root[@]}" touch "$man_db_flag"' EXIT
  fi
fi
"${apt_get[@]}" install -y -qq --no-install-recommends "${dpkg_options[@]}" "${missing[@]}"
