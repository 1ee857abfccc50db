#!/usr/bin/env bash
# Builds Tarvo for 64-bit Windows on Debian 12 or 13 and packs it as
# build-win64/tarvo-<version>-win64.zip: tarvo.exe (linked statically, so no DLL goes with
# it), Media and the licences of everything inside.
#
# Every library comes from Debian's own source packages, fetched with `apt-get source` from
# the archive apt already uses, and is cross-built with Debian's MinGW-w64 compilers into a
# cache outside the repository, one folder per set of source versions: a second run with the
# same versions reuses it and only builds Tarvo.
#
#   TARVO_WIN64_CACHE   the cache (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-win64)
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
recipe=3

say() { printf '== %s\n' "$*"; }
die() { printf 'build-windows: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# --- What the build needs from Debian ---------------------------------------------------
"$repo/scripts/setup.sh" --windows
updated=no

# --- Source entries ---------------------------------------------------------------------
# The sources are Debian 12's on every machine: it is the last release with the original SDL
# 1.2 (Debian 13 has only sdl12-compat, a layer over SDL 2), and one set of versions makes the
# same tarvo.exe everywhere. apt reads them through a source list and index of its own in the
# cache, on the archive the machine's apt already uses; the machine's apt setup is left as
# it is.
source_release=bookworm
apt_dir="$cache/apt"
archive=$(apt-get indextargets --format '$(TARGET_OF) $(SITE) $(RELEASE)' 2>/dev/null \
  | awk '$1 == "deb" && $3 ~ /^[a-z]+$/ { print $2; exit }')
if [ -z "$archive" ]; then
  if [ "$updated" = no ]; then
    as_root apt-get update -qq
    updated=yes
  fi
  archive=$(apt-get indextargets --format '$(TARGET_OF) $(SITE) $(RELEASE)' 2>/dev/null \
    | awk '$1 == "deb" && $3 ~ /^[a-z]+$/ { print $2; exit }')
fi
[ -n "$archive" ] || die "apt names no Debian archive to take the sources from"
keyring=""
for k in /usr/share/keyrings/debian-archive-keyring.pgp /usr/share/keyrings/debian-archive-keyring.gpg; do
  if [ -e "$k" ]; then
    keyring=$k
    break
  fi
done
[ -n "$keyring" ] || die "Debian's archive keyring is missing (package debian-archive-keyring)"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
entry="deb-src [signed-by=$keyring] $archive $source_release main"
apt_private=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)
if [ "$(cat "$apt_dir/sources.list" 2>/dev/null)" != "$entry" ] \
   || [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 -print -quit)" ]; then
  say "source index of Debian 12 from $archive"
  printf '%s\n' "$entry" > "$apt_dir/sources.list"
  apt-get "${apt_private[@]}" update -qq || die "the source index could not be fetched"
fi

# --- The source packages ----------------------------------------------------------------
# SDL 1.2 itself: the original library's source "libsdl1.2", with its Windows backends.
sdl_source=libsdl1.2
# SDL_image and SDL_ttf are not among them: the program reads its PNG pictures with libpng and
# draws its text with FreeType itself in this build (src/gfx/standins), because the archive
# does not serve those two sources to build from.
sources=(zlib libpng1.6 freetype "$sdl_source")

# All versions apt offers of a source package, newest first.
versions_of() {
  apt-cache "${apt_private[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u
}
# dpkg's order, which sort -V only approximates (epochs, tildes).
newest_first() {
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

declare -A version
for s in "${sources[@]}"; do
  # (sed reads to the end: a reader that stops early would fail the pipeline)
  v=$(versions_of "$s" | newest_first | sed -n 1p)
  if [ -z "$v" ]; then
    die "apt offers no source package $s"
  fi
  version[$s]=$v
done

sources_dir="$cache/sources"
mkdir -p "$sources_dir"
# Fetches and unpacks one source package (Debian's patches applied) into
# $sources_dir/<package>_<version>; tries older versions when the newest cannot be fetched.
fetch_source() {
  local s=$1 v dir tried=()
  while read -r v; do
    dir="$sources_dir/${s}_${v//:/_}"
    if [ -e "$dir/.unpacked" ]; then
      version[$s]=$v
      return 0
    fi
    tried+=("$v")
    rm -rf "$dir.tmp"
    mkdir -p "$dir.tmp"
    if (cd "$dir.tmp" && apt-get "${apt_private[@]}" source -qq --only-source "$s=$v" > fetch.log 2>&1); then
      rm -rf "$dir"
      local unpacked
      unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | sed -n 1p)
      [ -n "$unpacked" ] || die "apt-get source $s=$v left no folder"
      mv "$dir.tmp" "$dir"
      ln -sfn "$(basename "$unpacked")" "$dir/src"
      touch "$dir/.unpacked"
      version[$s]=$v
      return 0
    fi
    printf 'build-windows: apt-get source %s=%s failed:\n' "$s" "$v" >&2
    grep -E '^(E|W):' "$dir.tmp/fetch.log" | sed 's/^/  /' >&2 || true
    rm -rf "$dir.tmp"
  done < <(versions_of "$s" | newest_first)
  printf 'build-windows: no version of the source package %s could be fetched (tried: %s)\n' \
    "$s" "${tried[*]}" >&2
  return 1
}
unfetched=()
for s in "${sources[@]}"; do
  say "source $s"
  fetch_source "$s" || unfetched+=("$s")
done
[ ${#unfetched[@]} -eq 0 ] || die "the archive did not serve the sources of: ${unfetched[*]}"

# --- The libraries ----------------------------------------------------------------------
compiler_version=$("$host-gcc-posix" -dumpfullversion 2>/dev/null || "$host-gcc-posix" -dumpversion)
key="recipe $recipe; $host-gcc-posix $compiler_version"
for s in "${sources[@]}"; do
  key="$key; $s ${version[$s]}"
done
key_hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
prefix="$cache/prefix-$key_hash"

src_of() { local v=${version[$1]}; printf '%s/%s_%s/src' "$sources_dir" "$1" "${v//:/_}"; }

export PATH="$prefix/bin:$PATH"
export CC="$host-gcc-posix" CXX="$host-g++-posix" AR="$host-ar" RANLIB="$host-ranlib"
export RC="$host-windres" WINDRES="$host-windres" STRIP="$host-strip"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export CFLAGS="-O2"
# The configure scripts and the libtool they make run under dash rather than bash: the same
# results, with a quarter less of the processor time (most of it is starting shells).
export CONFIG_SHELL=/bin/dash
configure_static=(--host="$host" --prefix="$prefix" --disable-shared --enable-static)

# Builds in a copy of the source folder, so the unpacked sources stay clean. Debian's
# patches may be newer than the generated build files; those are made newer again, so that
# make uses them as they are rather than calling for the autotools.
work_copy() {
  local dir="$prefix.work/$1"
  rm -rf "$dir"
  mkdir -p "$prefix.work"
  cp -a "$(src_of "$1")/." "$dir"
  find "$dir" -name aclocal.m4 -exec touch {} +
  find "$dir" \( -name configure -o -name Makefile.in -o -name 'config.h.in' -o -name '*_config.h.in' \) \
    -exec touch {} +
  printf '%s' "$dir"
}

build_zlib() {
  local dir
  dir=$(work_copy zlib)
  (cd "$dir" && CHOST="$host" ./configure --static --prefix="$prefix" \
    && make -j "$jobs" libz.a && make install)
}

build_libpng() {
  local dir
  dir=$(work_copy libpng1.6)
  (cd "$dir" && ./configure "${configure_static[@]}" --disable-maintainer-mode --disable-tools \
      --without-binconfigs \
    && make -j "$jobs" && make install)
}

build_freetype() {
  local dir
  dir=$(work_copy freetype)
  # No PNG glyphs, no bzip2, no shaping. Its gzip module uses the zlib built above: with
  # FreeType's own copy of zlib both would end up in the program.
  (cd "$dir" && ./configure "${configure_static[@]}" --with-zlib=yes --without-bzip2 --without-png \
      --without-harfbuzz --without-brotli --enable-freetype-config \
    && make -j "$jobs" && make install)
}

build_sdl() {
  local dir
  dir=$(work_copy "$sdl_source")
  # The window (GDI), its events and the timer; no sound, CD, joystick or DirectX: Tarvo
  # uses none of them.
  (cd "$dir" && ./configure "${configure_static[@]}" --disable-audio --disable-cdrom \
      --disable-joystick --disable-directx --enable-video-windib \
    && make -j "$jobs" && make install)
}

if [ -e "$prefix/.complete" ]; then
  say "libraries: reusing $prefix"
else
  say "libraries: building into $prefix ($key)"
  rm -rf "$prefix" "$prefix.work"
  mkdir -p "$prefix"
  for step in zlib libpng freetype sdl; do
    say "building $step"
    if ! "build_$step" > "$prefix/build-$step.log" 2>&1; then
      tail -n 40 "$prefix/build-$step.log" >&2
      die "building $step failed; the whole log is $prefix/build-$step.log"
    fi
  done
  printf '%s\n' "$key" > "$prefix/.complete"
  rm -rf "$prefix.work"
  # Libraries of other source versions are not used again.
  find "$cache" -mindepth 1 -maxdepth 1 -name 'prefix-*' ! -name "$(basename "$prefix")" -exec rm -rf {} +
fi

# --- Tarvo ------------------------------------------------------------------------------
say "Tarvo"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DTARVO_WIN64_PREFIX="$prefix" \
  -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF -DTARVO_WINDOW_TESTS=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target tarvo
"$host-strip" "$build/tarvo.exe"

project_version=$(sed -n 's/^project(Tarvo[[:space:]]\{1,\}VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
project_version=${project_version:-$(git -C "$repo" describe --always 2> /dev/null || echo 0)}
name="tarvo-$project_version-win64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/Media" "$stage/licences"
cp "$build/tarvo.exe" "$stage/"
cp "$repo"/Media/*.ttf "$repo"/Media/*.png "$stage/Media/"
cp "$repo/Media/LICENSE-font.txt" "$stage/Media/"

# The licences of everything linked into tarvo.exe, with where each source came from.
lic="$stage/licences"
origin() {
  printf 'Built from the Debian source package %s, version %s (apt-get source %s=%s).\n\n' \
    "$1" "${version[$1]}" "$1" "${version[$1]}"
}
{ origin zlib; cat "$(src_of zlib)/LICENSE"; } > "$lic/zlib.txt"
{ origin libpng1.6; cat "$(src_of libpng1.6)/LICENSE"; } > "$lic/libpng.txt"
{
  origin freetype
  echo "FreeType is used under the FreeType License (FTL), one of its two licences."
  echo
  cat "$(src_of freetype)/docs/FTL.TXT"
} > "$lic/freetype.txt"
{
  origin "$sdl_source"
  echo "SDL 1.2 is linked statically into tarvo.exe under the GNU Lesser General Public"
  echo "License 2.1. Its complete source, with Debian's changes, is the Debian source package"
  echo "named above; the way it was built is scripts/build-windows.sh in Tarvo's source."
  echo "To relink tarvo.exe with another SDL 1.2, build Tarvo from its source with"
  echo "that script against the other library."
  echo
  cat "$(src_of "$sdl_source")/COPYING"
} > "$lic/SDL.txt"
for f in "$lic"/*.txt "$stage/Media/LICENSE-font.txt"; do
  [ -s "$f" ] || die "empty licence file $f"
done

(cd "$build" && zip -q -r -X "$name.zip" "$name")
say "$build/$name.zip ($(stat -c %s "$build/$name.zip") bytes)"
