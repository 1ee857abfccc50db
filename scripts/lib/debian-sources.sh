# shellcheck shell=bash disable=SC2154 # the caller sets the debsrc_* and sdl_* variables below
# Fetching Debian source packages and cross-building libraries from them, shared by the
# Windows build (scripts/build-windows.sh) and the browser build (scripts/build-web.sh), and
# the steps both take to pack what they made (the licences, the zip).
# Sourced, not run. The caller sets, before calling anything here:
#
#   debsrc_caller   its name, which begins every message (build-windows, build-web)
#   debsrc_cache    its cache folder for the libraries, one folder per set of source
#                   versions and build recipe (prefix-<hash>/)
#
# apt's source list and index (apt/) and the unpacked sources (sources/) are shared by both
# builds, in TARVO_SOURCES_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-sources): the
# test command runs both builds at once, and the second waits for the first's fetch and then
# finds everything there.
#
# Every source is Debian 12's, on every machine: it is the last release with the original
# SDL 1.2 (Debian 13 has only sdl12-compat, a layer over SDL 2), and one set of versions
# makes the same program everywhere. apt reads them through a source list and index of its
# own in the cache, on the archive the machine's apt already uses; the machine's apt setup is
# left as it is.
#
# The functions:
#   debsrc_prepare                   finds the archive and fetches the source index
#   debsrc_fetch PACKAGE...          picks the newest version of each and unpacks it, Debian's
#                                    patches applied (an older one where the newest fails)
#   debsrc_src PACKAGE               the unpacked source folder
#   debsrc_origin PACKAGE            the line naming the package and version, for licences
#   debsrc_choose_prefix KEY PACKAGE...
#                                    sets debsrc_prefix, the folder for KEY (how the
#                                    libraries are built) and the packages' versions
#   debsrc_build_libraries STEP...   builds the libraries into debsrc_prefix by calling
#                                    debsrc_build_STEP for each step (zlib, libpng,
#                                    freetype, sdl), or reuses the folder when complete
#   debsrc_work_copy PACKAGE         a fresh copy of the source to build in
#   debsrc_build_zlib, debsrc_build_libpng, debsrc_build_freetype, debsrc_build_sdl
#                                    the libraries' recipes (see below), the same for every
#                                    target
#   debsrc_write_licences FOLDER BINARY SCRIPT SDL_PACKAGE
#                                    the four libraries' licences, each with its origin
#   debsrc_check_licences FILE...    stops unless every licence file has something in it
#   debsrc_zip FOLDER ZIP            packs FOLDER as ZIP, under one folder named as ZIP

debsrc_say() { printf '== %s\n' "$*"; }
debsrc_die() { printf '%s: %s\n' "$debsrc_caller" "$*" >&2; exit 1; }
# The same, for the caller's own messages.
say() { debsrc_say "$@"; }
die() { debsrc_die "$@"; }

debsrc_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

debsrc_release=bookworm
declare -A debsrc_version

# The archive's address as the machine's apt names it (the first Debian release entry).
debsrc_archive() {
  # shellcheck disable=SC2016 # apt's own $(...) fields, not the shell's
  apt-get indextargets --format '$(TARGET_OF) $(SITE) $(RELEASE)' 2>/dev/null \
    | awk '$1 == "deb" && $3 ~ /^[a-z]+$/ { print $2; exit }'
}

debsrc_prepare() {
  local shared="${TARVO_SOURCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-sources}"
  debsrc_apt_dir="$shared/apt"
  debsrc_sources_dir="$shared/sources"
  # One build at a time fetches (until debsrc_fetch is done).
  mkdir -p "$shared"
  exec {debsrc_lock}> "$shared/.lock"
  flock "$debsrc_lock"
  local archive
  archive=$(debsrc_archive)
  if [ -z "$archive" ]; then
    debsrc_as_root apt-get update -qq
    archive=$(debsrc_archive)
  fi
  [ -n "$archive" ] || debsrc_die "apt names no Debian archive to take the sources from"
  local keyring="" k
  for k in /usr/share/keyrings/debian-archive-keyring.pgp /usr/share/keyrings/debian-archive-keyring.gpg; do
    if [ -e "$k" ]; then
      keyring=$k
      break
    fi
  done
  [ -n "$keyring" ] || debsrc_die "Debian's archive keyring is missing (package debian-archive-keyring)"
  mkdir -p "$debsrc_apt_dir/lists/partial" "$debsrc_apt_dir/parts" "$debsrc_apt_dir/cache/archives/partial" \
    "$debsrc_sources_dir"
  local entry="deb-src [signed-by=$keyring] $archive $debsrc_release main"
  debsrc_apt=(
    -o "Dir::Etc::SourceList=$debsrc_apt_dir/sources.list" -o "Dir::Etc::SourceParts=$debsrc_apt_dir/parts"
    -o "Dir::State::Lists=$debsrc_apt_dir/lists" -o "Dir::Cache=$debsrc_apt_dir/cache"
    -o "APT::Sandbox::User=$(id -un)"
  )
  if [ "$(cat "$debsrc_apt_dir/sources.list" 2>/dev/null)" != "$entry" ] \
     || [ -z "$(find "$debsrc_apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 -print -quit)" ]; then
    debsrc_say "source index of Debian 12 from $archive"
    printf '%s\n' "$entry" > "$debsrc_apt_dir/sources.list"
    apt-get "${debsrc_apt[@]}" update -qq || debsrc_die "the source index could not be fetched"
  fi
}

# All versions apt offers of a source package, newest first.
debsrc_versions_of() {
  apt-cache "${debsrc_apt[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u \
    | debsrc_newest_first
}

# dpkg's order, which sort -V only approximates (epochs, tildes).
debsrc_newest_first() {
  local list=() v
  while read -r v; do list+=("$v"); done
  local i j t
  for ((i = 0; i < ${#list[@]}; i++)); do
    for ((j = i + 1; j < ${#list[@]}; j++)); do
      if dpkg --compare-versions "${list[j]}" gt "${list[i]}"; then
        t=${list[i]}; list[i]=${list[j]}; list[j]=$t
      fi
    done
  done
  if [ ${#list[@]} -gt 0 ]; then
    printf '%s\n' "${list[@]}"
  fi
}

debsrc_folder_of() { printf '%s/%s_%s' "$debsrc_sources_dir" "$1" "${2//:/_}"; }
debsrc_src() { printf '%s/src' "$(debsrc_folder_of "$1" "${debsrc_version[$1]}")"; }

debsrc_origin() {
  printf 'Built from the Debian source package %s, version %s (apt-get source %s=%s).\n\n' \
    "$1" "${debsrc_version[$1]}" "$1" "${debsrc_version[$1]}"
}

# Writes the licences of the four libraries linked into BINARY (tarvo.exe, tarvo.wasm) into
# FOLDER, each with where its source came from; SCRIPT is the build script that made BINARY.
debsrc_write_licences() {
  local folder=$1 binary=$2 script=$3 sdl=$4
  { debsrc_origin zlib; cat "$(debsrc_src zlib)/LICENSE"; } > "$folder/zlib.txt"
  { debsrc_origin libpng1.6; cat "$(debsrc_src libpng1.6)/LICENSE"; } > "$folder/libpng.txt"
  {
    debsrc_origin freetype
    echo "FreeType is used under the FreeType License (FTL), one of its two licences."
    echo
    cat "$(debsrc_src freetype)/docs/FTL.TXT"
  } > "$folder/freetype.txt"
  {
    debsrc_origin "$sdl"
    echo "SDL 1.2 is linked statically into $binary under the GNU Lesser General Public"
    echo "License 2.1. Its complete source, with Debian's changes, is the Debian source package"
    echo "named above; the way it was built is $script in Tarvo's source."
    echo "To relink $binary with another SDL 1.2, build Tarvo from its source with"
    echo "that script against the other library."
    echo
    cat "$(debsrc_src "$sdl")/COPYING"
  } > "$folder/SDL.txt"
}

# Stops the build when a licence file is missing or empty (a source without its licence file).
debsrc_check_licences() {
  local f
  for f in "$@"; do
    [ -s "$f" ] || debsrc_die "empty licence file $f"
  done
}

# Fetches and unpacks one source package into $debsrc_sources_dir/<package>_<version>;
# tries older versions when the newest cannot be fetched.
debsrc_fetch_one() {
  local s=$1 v dir tried=()
  while read -r v; do
    dir=$(debsrc_folder_of "$s" "$v")
    if [ -e "$dir/.unpacked" ]; then
      debsrc_version[$s]=$v
      return 0
    fi
    tried+=("$v")
    rm -rf "$dir.tmp"
    mkdir -p "$dir.tmp"
    if (cd "$dir.tmp" && apt-get "${debsrc_apt[@]}" source -qq --only-source "$s=$v" > fetch.log 2>&1); then
      rm -rf "$dir"
      local unpacked
      unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | sed -n 1p)
      [ -n "$unpacked" ] || debsrc_die "apt-get source $s=$v left no folder"
      mv "$dir.tmp" "$dir"
      ln -sfn "$(basename "$unpacked")" "$dir/src"
      touch "$dir/.unpacked"
      debsrc_version[$s]=$v
      return 0
    fi
    printf '%s: apt-get source %s=%s failed:\n' "$debsrc_caller" "$s" "$v" >&2
    grep -E '^(E|W):' "$dir.tmp/fetch.log" | sed 's/^/  /' >&2 || true
    rm -rf "$dir.tmp"
  done < <(debsrc_versions_of "$s")
  printf '%s: no version of the source package %s could be fetched (tried: %s)\n' \
    "$debsrc_caller" "$s" "${tried[*]}" >&2
  return 1
}

debsrc_fetch() {
  local s v unfetched=()
  for s in "$@"; do
    # (sed reads to the end: a reader that stops early would fail the pipeline)
    v=$(debsrc_versions_of "$s" | sed -n 1p)
    [ -n "$v" ] || debsrc_die "apt offers no source package $s"
    debsrc_version[$s]=$v
  done
  for s in "$@"; do
    debsrc_say "source $s"
    debsrc_fetch_one "$s" || unfetched+=("$s")
  done
  [ ${#unfetched[@]} -eq 0 ] || debsrc_die "the archive did not serve the sources of: ${unfetched[*]}"
  flock -u "$debsrc_lock"
}

# The key names what the libraries are built from and how; the sources' versions are added.
debsrc_key_of() {
  local key=$1 s
  shift
  for s in "$@"; do
    key="$key; $s ${debsrc_version[$s]}"
  done
  printf '%s' "$key"
}

# Sets debsrc_prefix for KEY and the versions of the given source packages.
debsrc_choose_prefix() {
  debsrc_key=$(debsrc_key_of "$@")
  debsrc_prefix="$debsrc_cache/prefix-$(printf '%s' "$debsrc_key" | sha256sum | cut -c1-16)"
}

# Builds in a copy of the source folder, so the unpacked sources stay clean. Debian's
# patches may be newer than the generated build files; those are made newer again, so that
# make uses them as they are rather than calling for the autotools.
debsrc_work_copy() {
  local dir="$debsrc_prefix.work/$1"
  rm -rf "$dir"
  mkdir -p "$debsrc_prefix.work"
  cp -a "$(debsrc_src "$1")/." "$dir"
  find "$dir" -name aclocal.m4 -exec touch {} +
  find "$dir" \( -name configure -o -name Makefile.in -o -name 'config.h.in' -o -name '*_config.h.in' \) \
    -exec touch {} +
  printf '%s' "$dir"
}

# Runs debsrc_build_<step> for every step into $debsrc_prefix, each with its log there, unless
# an earlier run completed that folder. Libraries of other source versions are removed.
debsrc_build_libraries() {
  local step
  if [ -e "$debsrc_prefix/.complete" ]; then
    debsrc_say "libraries: reusing $debsrc_prefix"
    return 0
  fi
  debsrc_say "libraries: building into $debsrc_prefix ($debsrc_key)"
  rm -rf "$debsrc_prefix" "$debsrc_prefix.work"
  mkdir -p "$debsrc_prefix"
  for step in "$@"; do
    debsrc_say "building $step"
    if ! "debsrc_build_$step" > "$debsrc_prefix/build-$step.log" 2>&1; then
      tail -n 40 "$debsrc_prefix/build-$step.log" >&2
      debsrc_die "building $step failed; the whole log is $debsrc_prefix/build-$step.log"
    fi
  done
  printf '%s\n' "$debsrc_key" > "$debsrc_prefix/.complete"
  rm -rf "$debsrc_prefix.work"
  find "$debsrc_cache" -mindepth 1 -maxdepth 1 -name 'prefix-*' ! -name "$(basename "$debsrc_prefix")" \
    -exec rm -rf {} +
}

# --- The libraries' recipes, one for every target ---------------------------------------
# Each library is built with its own build files, but not through autoconf where another
# way is given: configure's checks are a compile or a whole link each (about a second each
# under Emscripten), and starting their shells and libtool's was most of the Windows
# libraries' time. zlib's own configure is short (debsrc_build_zlib runs it); libpng has a plain
# makefile (scripts/makefile.std, with libpng's own pnglibconf.h), FreeType a CMake build,
# and SDL 1.2 a minimal makefile (Makefile.minimal) for a written-out configuration, the way
# its README.Porting describes. The caller sets, for its target:
#
#   debsrc_cc, debsrc_ar, debsrc_ranlib   the C compiler and the archive tools
#   debsrc_configure (array)              what runs zlib's configure script for the target:
#                                         (env CHOST=x86_64-w64-mingw32), (emconfigure)
#   debsrc_make (array)                   make, as the target runs it: (make), (emmake make)
#   debsrc_cmake (array)                  cmake configuring for the target
#   sdl_source, sdl_defines, sdl_sources, sdl_main_sources, sdl_cflags
#                                         SDL 1.2's source package and configuration (at
#                                         debsrc_build_sdl)
#   CFLAGS, jobs
#
# and the libraries go into $debsrc_prefix (include/, lib/).

# zlib, the static library alone, by its own configure script for the target.
debsrc_build_zlib() {
  local dir
  dir=$(debsrc_work_copy zlib)
  (cd "$dir" && "${debsrc_configure[@]}" ./configure --static --prefix="$debsrc_prefix" \
    && "${debsrc_make[@]}" -j "$jobs" libz.a && "${debsrc_make[@]}" install)
}

# libpng, every processor-specific path off (the makefile's NOHWOPT): plain C throughout.
debsrc_build_libpng() {
  local dir
  dir=$(debsrc_work_copy libpng1.6)
  (cd "$dir" && "${debsrc_make[@]}" -f scripts/makefile.std -j "$jobs" libpng.a CC="$debsrc_cc" \
      AR_RC="$debsrc_ar rc" RANLIB="$debsrc_ranlib" CFLAGS="$CFLAGS" \
      ZLIBINC="$debsrc_prefix/include" DFNFLAGS="-I$debsrc_prefix/include" \
    && mkdir -p "$debsrc_prefix/include" "$debsrc_prefix/lib" \
    && cp png.h pngconf.h pnglibconf.h "$debsrc_prefix/include/" && cp libpng.a "$debsrc_prefix/lib/")
}

# FreeType without PNG glyphs, bzip2 or shaping; its gzip module on the zlib in the prefix
# (with FreeType's own copy of zlib both would end up in the program). Debian's own options
# (its patched ftoption.h) hold as in its Linux library.
debsrc_build_freetype() {
  local dir
  dir=$(debsrc_work_copy freetype)
  (cd "$dir" && "${debsrc_cmake[@]}" -S . -B build-lib -DCMAKE_INSTALL_PREFIX="$debsrc_prefix" \
      -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    && cmake --build build-lib -j "$jobs" && cmake --install build-lib)
}

# SDL 1.2 from the source package sdl_source: the configuration is SDL_config.h.in with the
# names in the array sdl_defines defined, the library (libSDL.a) is made of sdl_sources (SDL's
# source globs, as its configure lists them for that configuration) and, where
# sdl_main_sources is set, libSDLmain.a of those; sdl_cflags, where set, are the flags its
# configure adds for the options chosen.
debsrc_build_sdl() {
  local dir name edits=(-e 's/^#undef SDL_BYTEORDER$/#define SDL_BYTEORDER 1234/')
  dir=$(debsrc_work_copy "$sdl_source")
  for name in "${sdl_defines[@]}"; do
    edits+=(-e "s/^#undef $name\$/#define $name 1/")
  done
  sed "${edits[@]}" "$dir/include/SDL_config.h.in" > "$dir/include/SDL_config.h"
  for name in "${sdl_defines[@]}"; do
    grep -q "^#define $name " "$dir/include/SDL_config.h" || { echo "SDL_config.h.in has no $name"; return 1; }
  done
  # SDL's own flags besides the caller's, as its configure sets them.
  local flags="$CFLAGS -I./include -D_GNU_SOURCE=1${sdl_cflags:+ $sdl_cflags}"
  # (Makefile.minimal archives the configuration header with the objects: it is taken out.)
  (cd "$dir" && "${debsrc_make[@]}" -f Makefile.minimal -j "$jobs" CC="$debsrc_cc" AR="$debsrc_ar" \
      RANLIB="$debsrc_ranlib" CFLAGS="$flags" SOURCES="$sdl_sources" \
    && "$debsrc_ar" d libSDL.a SDL_config.h && "$debsrc_ranlib" libSDL.a \
    && mkdir -p "$debsrc_prefix/include/SDL" "$debsrc_prefix/lib" \
    && find include -maxdepth 1 -name '*.h' ! -name 'SDL_config_*' -exec cp {} "$debsrc_prefix/include/SDL/" \; \
    && cp libSDL.a "$debsrc_prefix/lib/") || return 1
  if [ -n "${sdl_main_sources:-}" ]; then
    (cd "$dir" && "${debsrc_make[@]}" -f Makefile.minimal -j "$jobs" TARGET=libSDLmain.a CC="$debsrc_cc" \
        AR="$debsrc_ar" RANLIB="$debsrc_ranlib" CFLAGS="$flags" SOURCES="$sdl_main_sources" \
      && "$debsrc_ar" d libSDLmain.a SDL_config.h && "$debsrc_ranlib" libSDLmain.a \
      && cp libSDLmain.a "$debsrc_prefix/lib/")
  fi
}

# Packs FOLDER as the zip file ZIP (NAME.zip), replacing an older one: FOLDER's files under
# one folder NAME, as a user unpacks them; without the files' extra attributes (zip -X), only
# their times.
debsrc_zip() {
  local folder=$1 zip=$2 top parent copy=""
  top=$(basename "$zip" .zip)
  parent=$(dirname "$zip")
  rm -f "$zip"
  # (A folder of another name is packed from a copy of that name beside the zip.)
  if ! [ "$folder" -ef "$parent/$top" ]; then
    copy=$parent/$top
    rm -rf "$copy"
    cp -a "$folder" "$copy"
  fi
  (cd "$parent" && zip -q -r -X "$top.zip" "$top")
  [ -z "$copy" ] || rm -rf "$copy"
}

# Tarvo's version, from CMakeLists.txt.
debsrc_project_version() {
  local repo=$1 v
  v=$(sed -n 's/^project(Tarvo[[:space:]]\{1,\}VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
  printf '%s' "${v:-$(git -C "$repo" describe --always 2> /dev/null || echo 0)}"
}
