#!/usr/bin/env bash
# Builds Tarvo for the browser on Debian 12 or 13 with Debian's Emscripten and writes a
# static site to build-web/site/ (plus build-web/tarvo-<version>-web.zip of it): index.html
# and its script, Emscripten's glue tarvo.js, the program in tarvo.wasm.js and its Media in
# tarvo.data.js (each wrapped in a script, so that index.html opened from disk runs too),
# the manifest and service worker that make it installable and usable offline when served
# over https, the icons and the licences of everything inside. Any static file server
# serves it, for example
#   python3 -m http.server -d build-web/site
#
# The program is the desktop program over Debian 12's own SDL 1.2 with its dummy video
# driver, so every pixel is drawn by SDL's C code as on Linux, and the program's own picture
# and text code over libpng and FreeType, as in the Windows build; a small platform layer
# (src/app/web) copies what the program presents into the page's canvas and feeds the page's
# pointer events into SDL's mouse state. Every library comes from Debian's source packages,
# fetched and cross-built by the code the Windows build uses too
# (scripts/lib/debian-sources.sh) into a cache outside the repository, one folder per set of
# source versions and Emscripten version: a second run reuses it and only builds Tarvo.
#
#   TARVO_WEB_CACHE   the libraries' cache (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-web)
#   TARVO_SOURCES_CACHE the sources' cache, shared with the Windows build
#                     (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-sources)
#   TARVO_WEB_BUILD   the build folder (default: build-web in the repository)
#   TARVO_FACTS_TOOL  a tarvo_facts already built for this machine (default: built in
#                     the build folder's facts-tool/)
#   TARVO_FACTS_READY a file that appears once TARVO_FACTS_TOOL is built (the page's facts
#                     are read last, so a build beside this one may still be making it)
#   TARVO_FACTS_PRODUCER the process that makes TARVO_FACTS_READY: should it end without
#                     the file, the build stops rather than wait (default: none to watch)
#   TARVO_FACTS_WAIT  how long to wait for TARVO_FACTS_READY at the most, in seconds
#                     (default 3600)
#   TARVO_JOBS        parallel compile jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

cache="${TARVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-web}"
build="${TARVO_WEB_BUILD:-$repo/build-web}"
jobs="${TARVO_JOBS:-2}"
# Raised whenever the way a library is built below changes, so the cache is built anew.
recipe=3

debsrc_caller="build-web"
debsrc_cache=$cache
# shellcheck source=scripts/lib/debian-sources.sh
. "$repo/scripts/lib/debian-sources.sh"
# shellcheck source=scripts/lib/await-file.sh
. "$repo/scripts/lib/await-file.sh"

# --- What the build needs from Debian ---------------------------------------------------
"$repo/scripts/setup.sh" --web

# Emscripten's tools are Python and Node.js programs that need Debian's own: its Python
# (another python3 may come first on PATH) and Node.js's modules from Debian's packages
# (acorn and others, in /usr/share/nodejs, which a node not from Debian does not search).
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emscripten_version=$(emcc -dumpversion)

# --- The source packages ----------------------------------------------------------------
# The same as the Windows build's: SDL 1.2 is the original library's source "libsdl1.2";
# SDL_image and SDL_ttf are answered by the program's own code (src/gfx/standins).
sdl_source=libsdl1.2
sources=(zlib libpng1.6 freetype "$sdl_source")
debsrc_prepare
debsrc_fetch "${sources[@]}"

# --- The libraries ----------------------------------------------------------------------
# By the recipes the Windows build uses too (scripts/lib/debian-sources.sh).
debsrc_choose_prefix "recipe $recipe; emcc $emscripten_version" "${sources[@]}"
prefix=$debsrc_prefix

export CFLAGS="-O2"
debsrc_cc=emcc debsrc_ar=emar debsrc_ranlib=emranlib
debsrc_configure=(emconfigure)
debsrc_make=(emmake make)
debsrc_cmake=(emcmake cmake -DCMAKE_FIND_ROOT_PATH="$prefix")

# SDL 1.2's configuration, as its configure finds it under Emscripten (host
# i686-pc-linux-gnu, the C library's headers and functions, and every subsystem and driver
# off but the events, the Unix timer on clock_gettime and the dummy video driver), written
# out: SDL_config.h.in with these names defined.
sdl_defines=(
  HAVE_LIBC STDC_HEADERS HAVE_ALLOCA_H HAVE_SYS_TYPES_H HAVE_STDIO_H HAVE_STDLIB_H HAVE_STDARG_H
  HAVE_MALLOC_H HAVE_MEMORY_H HAVE_STRING_H HAVE_STRINGS_H HAVE_INTTYPES_H HAVE_STDINT_H
  HAVE_CTYPE_H HAVE_MATH_H HAVE_ICONV_H HAVE_SIGNAL_H HAVE_MALLOC HAVE_CALLOC HAVE_REALLOC
  HAVE_FREE HAVE_ALLOCA HAVE_GETENV HAVE_PUTENV HAVE_UNSETENV HAVE_QSORT HAVE_ABS HAVE_BCOPY
  HAVE_MEMSET HAVE_MEMCPY HAVE_MEMMOVE HAVE_STRLEN HAVE_STRLCPY HAVE_STRLCAT HAVE_STRDUP
  HAVE_STRCHR HAVE_STRRCHR HAVE_STRSTR HAVE_STRTOL HAVE_STRTOUL HAVE_STRTOLL HAVE_STRTOULL
  HAVE_ATOI HAVE_ATOF HAVE_STRCMP HAVE_STRNCMP HAVE_STRCASECMP HAVE_STRNCASECMP HAVE_SSCANF
  HAVE_SNPRINTF HAVE_VSNPRINTF HAVE_ICONV HAVE_SIGACTION HAVE_SA_SIGACTION HAVE_NANOSLEEP
  HAVE_MPROTECT HAVE_CLOCK_GETTIME SDL_HAS_64BIT_TYPE
  SDL_AUDIO_DISABLED SDL_CDROM_DISABLED SDL_JOYSTICK_DISABLED SDL_LOADSO_DISABLED
  SDL_THREADS_DISABLED SDL_TIMER_UNIX SDL_VIDEO_DRIVER_DUMMY SDL_VIDEO_DISABLE_SCREENSAVER
)
# The sources those parts are made of (configure's list for the same configuration).
sdl_sources="src/*.c src/audio/*.c src/cdrom/*.c src/cpuinfo/*.c src/events/*.c src/file/*.c
  src/stdlib/*.c src/thread/*.c src/timer/*.c src/video/*.c src/video/dummy/*.c
  src/timer/unix/*.c src/cdrom/dummy/*.c src/thread/generic/*.c src/loadso/dummy/*.c"

debsrc_build_libraries zlib libpng freetype sdl

# --- Tarvo ------------------------------------------------------------------------------
say "Tarvo"
# The build folder remembers the libraries it found: new libraries need a new search.
if [ "$(cat "$build/cmake/libraries" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$build/cmake/CMakeCache.txt" "$build/cmake/libraries"
fi
# CMake finds SDL through SDLDIR, libpng, zlib and FreeType under the prefix.
SDLDIR="$prefix" emcmake cmake -S "$repo" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF -DTARVO_WINDOW_TESTS=OFF > /dev/null
printf '%s\n' "$prefix" > "$build/cmake/libraries"
cmake --build "$build/cmake" -j "$jobs" --target tarvo

project_version=$(debsrc_project_version "$repo")
name="tarvo-$project_version-web"
site="$build/site"
rm -rf "$site" "${build:?}/$name" "$build/$name.zip"
# The page's files, as its list names them (src/app/web/page/page-files.json): the page's own,
# Emscripten's output, the icons and what comes from Debian packages, with their licences.
/usr/bin/python3 "$repo/scripts/lib/web-site.py" gather "$site" "$build/cmake"

# The licences of everything inside, with where each source came from.
lic="$site/licences"
debsrc_write_licences "$lic" tarvo.wasm.js scripts/build-web.sh "$sdl_source"
{
  emscripten_package=$(dpkg-query -W -f '${Version}' emscripten 2>/dev/null || echo "$emscripten_version")
  printf 'tarvo.js and the C and C++ run-time libraries inside tarvo.wasm.js (musl, libc++, libc++abi,\n'
  printf 'compiler-rt, dlmalloc) come with Emscripten, from the Debian package emscripten, version %s.\n' \
    "$emscripten_package"
  printf 'Their copyright and licences, as that package states them:\n\n'
  cat /usr/share/doc/emscripten/copyright
} > "$lic/emscripten.txt"
cp "$repo/Media/LICENSE-font.txt" "$lic/font.txt"
debsrc_check_licences "$lic"/*.txt

# --- The program's facts ----------------------------------------------------------------
# The page's texts for the start-up failures come from the program's own table, as its facts
# tool (tarvo_facts, tools/ProgramFacts.cpp) prints it as JSON. The tool runs here, so it is
# built for this machine, not with Emscripten: that one target of a plain build in a folder
# of its own (the setup above installs what it needs with the build's packages).
facts_tool="${TARVO_FACTS_TOOL:-}"
if [ -n "${TARVO_FACTS_READY:-}" ]; then
  # The tool comes from a build running beside this one (the test command's normal build).
  say "waiting for $TARVO_FACTS_READY"
  await_file "$TARVO_FACTS_READY" "${TARVO_FACTS_PRODUCER:-}" "${TARVO_FACTS_WAIT:-3600}" \
    || die "no facts tool: the build that makes $TARVO_FACTS_TOOL did not finish (see above)"
fi
if [ -z "$facts_tool" ]; then
  say "the program's facts (tarvo_facts, built for this machine)"
  cmake -S "$repo" -B "$build/facts-tool" -DCMAKE_BUILD_TYPE=Release \
    -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF -DTARVO_WINDOW_TESTS=OFF > /dev/null
  cmake --build "$build/facts-tool" -j "$jobs" --target tarvo_facts
  facts_tool="$build/facts-tool/tarvo_facts"
fi
"$facts_tool" > "$build/facts.json" || die "the facts tool $facts_tool failed"

# The start-up failures' texts from the program's facts, the version, the program and its
# data wrapped for pages opened from disk, the version and the list of files written into the
# page and the service worker.
version=$(/usr/bin/python3 "$repo/scripts/lib/web-site.py" "$site" "$build/facts.json")

debsrc_zip "$site" "$build/$name.zip"
say "$site (version $version, $(du -sb "$site" | cut -f1) bytes), $build/$name.zip ($(stat -c %s "$build/$name.zip") bytes)"
