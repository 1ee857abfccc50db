#!/usr/bin/env bash
# Builds Tarvo for 64-bit Windows on Debian 12 or 13 and packs it as
# build-win64/tarvo-<version>-win64.zip: tarvo.exe (linked statically, so no DLL goes with
# it), Media and the licences of everything inside; and the same files as the Windows
# Installer package build-win64/tarvo-<version>-x64.msi for school IT (made with wixl).
#
# Every library comes from Debian's own source packages, fetched with `apt-get source` from
# the archive apt already uses, and is cross-built with Debian's MinGW-w64 compilers into a
# cache outside the repository, one folder per set of source versions: a second run with the
# same versions reuses it and only builds Tarvo. How sources are fetched, cached and built is
# shared with the browser build (scripts/lib/debian-sources.sh).
#
#   TARVO_WIN64_CACHE   the libraries' cache (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-win64)
#   TARVO_SOURCES_CACHE the sources' cache, shared with the browser build
#                       (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-sources)
#   TARVO_WIN64_BUILD   Tarvo's build folder (default: build-win64 in the repository)
#   TARVO_JOBS          parallel compile jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

cache="${TARVO_WIN64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-win64}"
build="${TARVO_WIN64_BUILD:-$repo/build-win64}"
jobs="${TARVO_JOBS:-2}"
host=x86_64-w64-mingw32
# Raised whenever the way a library is built below changes, so the cache is built anew.
recipe=6

# The fetching, caching and building of Debian's sources, shared with the browser build.
debsrc_caller="build-windows"
debsrc_cache=$cache
# shellcheck source=scripts/lib/debian-sources.sh
. "$repo/scripts/lib/debian-sources.sh"

# --- What the build needs from Debian ---------------------------------------------------
"$repo/scripts/setup.sh" --windows

# --- The source packages ----------------------------------------------------------------
# SDL 1.2 itself: the original library's source "libsdl1.2", with its Windows backends.
sdl_source=libsdl1.2
# SDL_image and SDL_ttf are not among them: the program reads its PNG pictures with libpng and
# draws its text with FreeType itself in this build (src/gfx/standins), because the archive
# does not serve those two sources to build from.
sources=(zlib libpng1.6 freetype "$sdl_source")
debsrc_prepare
debsrc_fetch "${sources[@]}"

# --- The libraries ----------------------------------------------------------------------
compiler_version=$("$host-gcc-posix" -dumpfullversion 2>/dev/null || "$host-gcc-posix" -dumpversion)
debsrc_choose_prefix "recipe $recipe; $host-gcc-posix $compiler_version" "${sources[@]}"
prefix=$debsrc_prefix

export PATH="$prefix/bin:$PATH"
export CC="$host-gcc-posix" CXX="$host-g++-posix" AR="$host-ar" RANLIB="$host-ranlib"
export RC="$host-windres" WINDRES="$host-windres" STRIP="$host-strip"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export CFLAGS="-O2"
debsrc_cc=$CC debsrc_ar=$AR debsrc_ranlib=$RANLIB
debsrc_configure=(env CHOST="$host")
debsrc_make=(make)
debsrc_cmake=(cmake -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DTARVO_WIN64_PREFIX="$prefix")

# SDL 1.2's configuration, as its configure finds it for this host with the window (GDI),
# its events and the timer, and no sound, CD, joystick or DirectX (Tarvo uses none of
# them), written out: SDL_config.h.in with these names defined.
sdl_defines=(
  SDL_HAS_64BIT_TYPE HAVE_LIBC HAVE_SYS_TYPES_H HAVE_STDIO_H STDC_HEADERS HAVE_STDLIB_H
  HAVE_STDARG_H HAVE_MALLOC_H HAVE_MEMORY_H HAVE_STRING_H HAVE_STRINGS_H HAVE_INTTYPES_H
  HAVE_STDINT_H HAVE_CTYPE_H HAVE_MATH_H HAVE_SIGNAL_H HAVE_MALLOC HAVE_CALLOC HAVE_REALLOC
  HAVE_FREE HAVE_GETENV HAVE_PUTENV HAVE_QSORT HAVE_ABS HAVE_MEMSET HAVE_MEMCPY HAVE_MEMMOVE
  HAVE_STRLEN HAVE_STRDUP HAVE__STRREV HAVE__STRUPR HAVE__STRLWR HAVE_STRCHR HAVE_STRRCHR
  HAVE_STRSTR HAVE_ITOA HAVE__LTOA HAVE__ULTOA HAVE_STRTOL HAVE_STRTOUL HAVE__I64TOA
  HAVE__UI64TOA HAVE_STRTOLL HAVE_STRTOULL HAVE_ATOI HAVE_ATOF HAVE_STRCMP HAVE_STRNCMP
  HAVE__STRICMP HAVE_STRCASECMP HAVE__STRNICMP HAVE_STRNCASECMP HAVE_SSCANF HAVE_SNPRINTF
  HAVE_VSNPRINTF HAVE_SETJMP HAVE_NANOSLEEP
  SDL_AUDIO_DISABLED SDL_CDROM_DISABLED SDL_JOYSTICK_DISABLED SDL_LOADSO_WIN32
  SDL_THREAD_WIN32 SDL_TIMER_WIN32 SDL_VIDEO_DRIVER_DUMMY SDL_VIDEO_DRIVER_WINDIB
  SDL_VIDEO_OPENGL SDL_VIDEO_OPENGL_WGL SDL_VIDEO_DISABLE_SCREENSAVER SDL_ASSEMBLY_ROUTINES
)
# The sources those parts are made of (configure's list for the same configuration; its
# version resource only goes into SDL's DLL).
sdl_sources="src/*.c src/audio/*.c src/cdrom/*.c src/cpuinfo/*.c src/events/*.c src/file/*.c
  src/stdlib/*.c src/thread/*.c src/timer/*.c src/video/*.c src/video/dummy/*.c
  src/video/wincommon/*.c src/video/windib/*.c src/thread/win32/SDL_sysmutex.c
  src/thread/win32/SDL_syssem.c src/thread/win32/SDL_systhread.c
  src/thread/generic/SDL_syscond.c src/timer/win32/*.c src/loadso/win32/*.c src/cdrom/dummy/*.c"
# SDLmain: the WinMain that calls the program's main. Built as configure's
# --disable-stdio-redirect builds it: it does not send standard output and error to
# stdout.txt and stderr.txt beside tarvo.exe, which the program never writes to. In a folder
# the user can write (an unpacked zip, or Program Files for an administrator) it made the two
# files for as long as the program ran, and a run that did not end normally (ended in the task
# manager, the computer switched off) left them there, keeping the install folder after the
# MSI's removal.
sdl_main_sources="src/main/win32/*.c"
sdl_cflags="-DNO_STDIO_REDIRECT"

debsrc_build_libraries zlib libpng freetype sdl

# --- Tarvo ------------------------------------------------------------------------------
say "Tarvo"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DTARVO_WIN64_PREFIX="$prefix" \
  -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF -DTARVO_WINDOW_TESTS=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target tarvo
"$host-strip" "$build/tarvo.exe"

project_version=$(debsrc_project_version "$repo")
name="tarvo-$project_version-win64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/Media" "$stage/licences"
cp "$build/tarvo.exe" "$stage/"
cp "$repo"/Media/*.ttf "$repo"/Media/*.png "$stage/Media/"
# The about picture that credits what tarvo.exe contains (libpng, zlib, FreeType) rather than
# SDL_image and SDL_ttf, under the name the program opens (cmake/TarvoMedia.cmake).
cp "$repo"/Media/standins/*.png "$stage/Media/"
cp "$repo/Media/LICENSE-font.txt" "$stage/Media/"

# The licences of everything linked into tarvo.exe, with where each source came from.
lic="$stage/licences"
debsrc_write_licences "$lic" tarvo.exe scripts/build-windows.sh "$sdl_source"
debsrc_check_licences "$lic"/*.txt "$stage/Media/LICENSE-font.txt"

debsrc_zip "$stage" "$build/$name.zip"
say "$build/$name.zip ($(stat -c %s "$build/$name.zip") bytes)"

# The Windows Installer package for school IT, of the same files (scripts/lib/windows-msi.sh).
msi="$build/tarvo-$project_version-x64.msi"
"$repo/scripts/lib/windows-msi.sh" "$stage" "$project_version" "$msi"
say "$msi ($(stat -c %s "$msi") bytes)"
