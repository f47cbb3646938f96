#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries the browser build links against (SDL2, SDL2_image, SDL2_ttf with
# freetype, SQLite) from Debian's own source packages with Emscripten, once, into
# build-web/prefix. Debian's Emscripten has no SDL ports, and its port download cannot work
# offline, so we build exactly the pinned sources of this release and nothing else.
#
# The built prefix is also kept in a cache outside the clone, keyed by every pinned version,
# the compiler and this script, so a fresh clone on the same machine skips the build; without
# the cache the build is the same, only slower.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
WEB=$ROOT/build-web
PREFIX=$WEB/prefix
JOBS=${JOBS:-$(nproc)}

# Source package, Debian version, sha256 of its .dsc (which in turn names every file's sum).
PINS=(
  "libsdl2 2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "libsdl2-image 2.6.3+dfsg-1 185eaaba97a90b71f2c951a60c61b7ea400129b0fefe5b9272cabd709ec0c7ed"
  "freetype 2.12.1+dfsg-5+deb12u4 eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389"
  "libsdl2-ttf 2.20.1+dfsg-2 46a54b380c3a81ddda5a62d31204621411276cafdebd97011b4ad2c0f085e64b"
  "sqlite3 3.40.1-2+deb12u2 ee3459ae9d00939741c7708fc1b8ce1bde12d8c3fb1dfa005bbbc8651d884e23"
)

emver=$(emcc --version | sed -n 1p)  # sed reads it all: head would close the pipe on emcc
key=$( { printf '%s\n' "${PINS[@]}"; echo "$emver"; cat "$0"; } | sha256sum | cut -c1-16)
CACHE=${CENTJES_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/centjes-web}/libs-$key

if [ -f "$PREFIX/.built-$key" ]; then exit 0; fi
if [ -f "$CACHE/.built-$key" ]; then
  rm -rf "$PREFIX" && mkdir -p "$WEB" && cp -a "$CACHE" "$PREFIX"
  echo "web libs: reused $CACHE"
  exit 0
fi

# --- fetch: a private apt state with deb-src lines made from this machine's own sources.
APT=$WEB/apt
rm -rf "$APT" && mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/parts" "$WEB/src"
: > "$APT/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$APT/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -nE 's/^deb (.*)$/deb-src \1/p' /etc/apt/sources.list > "$APT/sources.list"
fi
AOPT=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/parts"
      -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1")

need=()
for pin in "${PINS[@]}"; do
  read -r name ver sum <<<"$pin"
  dsc=$WEB/src/${name}_${ver#*:}.dsc
  if [ ! -f "$dsc" ] || ! echo "$sum  $dsc" | sha256sum -c --quiet - 2>/dev/null; then need+=("$name=$ver"); fi
done
if [ ${#need[@]} -gt 0 ]; then
  echo "web libs: fetching ${need[*]}"
  apt-get -qq "${AOPT[@]}" update
  (cd "$WEB/src" && apt-get -qq "${AOPT[@]}" source --download-only "${need[@]}")
fi

# --- verify and unpack: the pinned .dsc, then every file it lists (dpkg-source checks them).
rm -rf "$WEB/unpacked" && mkdir -p "$WEB/unpacked"
for pin in "${PINS[@]}"; do
  read -r name ver sum <<<"$pin"
  dsc=$WEB/src/${name}_${ver#*:}.dsc
  echo "$sum  $dsc" | sha256sum -c --quiet - || { echo "web libs: $dsc does not match its pin" >&2; exit 1; }
  (cd "$WEB/unpacked" && dpkg-source --no-copy --require-strong-checksums -x "$dsc" "$name" >/dev/null 2>"$WEB/unpacked/$name.log") \
    || { cat "$WEB/unpacked/$name.log" >&2; exit 1; }
done

# --- build. Each library's configure step would run hundreds of compiler probes (minutes under
# Emscripten); the sources ship their Emscripten settings, so we compile the files we need
# directly, in parallel, and archive them.
rm -rf "$PREFIX" "$WEB/obj" && mkdir -p "$PREFIX/include/SDL2" "$PREFIX/lib" "$WEB/obj"
U=$WEB/unpacked
CFLAGS=(-O2 -DNDEBUG -w)
archive() {  # name, cflags array name, source files...
  local name=$1 flags=$2; shift 2
  local out=$WEB/obj/$name; mkdir -p "$out"
  local -n fl=$flags
  printf '%s\n' "$@" | awk -v o="$out" '{ f=$0; gsub("/", "_", f); print $0 "\t" o "/" f ".o" }' > "$out/list"
  printf '%s\n' "${fl[@]}" > "$out/flags.rsp"
  # shellcheck disable=SC2016
  tr '\t' '\n' < "$out/list" | xargs -P "$JOBS" -n 2 sh -c 'emcc @"$0" -c "$1" -o "$2"' "$out/flags.rsp" \
    >"$out.log" 2>&1 || true
  local missing=0
  while IFS=$'\t' read -r src obj; do
    [ -f "$obj" ] || { echo "web libs: $name: $src did not compile" >&2; missing=1; }
  done < "$out/list"
  if [ $missing -ne 0 ]; then
    # once more, in the open, for the message
    while IFS=$'\t' read -r src obj; do [ -f "$obj" ] || emcc "${fl[@]}" -c "$src" -o "$obj" || true; done < "$out/list"
    exit 1
  fi
  emar rcs "$PREFIX/lib/lib$name.a" $(cut -f2 "$out/list")
  echo "web libs: built $name ($# files)"
}

# SDL2: the core with its Emscripten video, audio, timer and filesystem parts (no threads).
S=$U/libsdl2/src
SDL_SRC=( "$S"/*.c "$S"/atomic/*.c "$S"/audio/*.c "$S"/audio/emscripten/*.c "$S"/audio/dummy/*.c
  "$S"/audio/disk/*.c "$S"/cpuinfo/*.c "$S"/dynapi/*.c "$S"/events/*.c "$S"/file/*.c
  "$S"/filesystem/emscripten/*.c "$S"/haptic/*.c "$S"/haptic/dummy/*.c "$S"/joystick/*.c
  "$S"/joystick/emscripten/*.c "$S"/loadso/dlopen/*.c "$S"/locale/*.c "$S"/locale/emscripten/*.c
  "$S"/misc/*.c "$S"/misc/emscripten/*.c "$S"/power/*.c "$S"/power/emscripten/*.c "$S"/render/*.c
  "$S"/render/opengles2/*.c "$S"/render/software/*.c "$S"/sensor/*.c "$S"/sensor/dummy/*.c
  "$S"/stdlib/*.c "$S"/thread/*.c "$S"/thread/generic/*.c "$S"/timer/*.c "$S"/timer/unix/*.c
  "$S"/video/*.c "$S"/video/emscripten/*.c "$S"/video/yuv2rgb/*.c "$S"/libm/*.c )
SDL_FLAGS=("${CFLAGS[@]}" -I"$U/libsdl2/include" -I"$S")
archive SDL2 SDL_FLAGS "${SDL_SRC[@]}"
cp "$U/libsdl2/include/"*.h "$PREFIX/include/SDL2/"

# SDL2_image: SVG only, through its built-in nanosvg (every other loader compiles to a stub).
I=$U/libsdl2-image
IMG_FLAGS=("${CFLAGS[@]}" -I"$PREFIX/include/SDL2" -DLOAD_SVG)
archive SDL2_image IMG_FLAGS $(ls "$I"/IMG*.c | grep -v -e IMG_WIC)
cp "$I/SDL_image.h" "$PREFIX/include/SDL2/"

# freetype: TrueType outlines, hinting and the smooth renderer, which is all SDL2_ttf needs.
F=$U/freetype
mkdir -p "$WEB/obj/ftconfig"
cat > "$WEB/obj/ftconfig/centjes_ftmodule.h" <<'H'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
H
FT_FLAGS=("${CFLAGS[@]}" -DFT2_BUILD_LIBRARY "-DFT_CONFIG_MODULES_H=<centjes_ftmodule.h>"
  -I"$WEB/obj/ftconfig" -I"$F/include")
archive freetype FT_FLAGS "$F"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbitmap,ftglyph,ftstroke,ftsynth,ftmm}.c \
  "$F"/src/{autofit/autofit,truetype/truetype,psnames/psnames,sfnt/sfnt,smooth/smooth,gzip/ftgzip}.c
cp -r "$F/include/"* "$PREFIX/include/"

# SDL2_ttf
T=$U/libsdl2-ttf
TTF_FLAGS=("${CFLAGS[@]}" -I"$PREFIX/include/SDL2" -I"$F/include")
archive SDL2_ttf TTF_FLAGS "$T/SDL_ttf.c"
cp "$T/SDL_ttf.h" "$PREFIX/include/SDL2/"

# SQLite, for each child's progress: its one-file form, made from the source tree by SQLite's
# own tool (tclsh, with the host's compiler), then compiled without threads or extensions.
Q=$WEB/obj/sqlite3-tree
mkdir -p "$Q"
(cd "$Q" && "$U/sqlite3/configure" --disable-tcl >"$Q.log" 2>&1 && make sqlite3.c >>"$Q.log" 2>&1) \
  || { tail -20 "$Q.log" >&2; exit 1; }
SQL_FLAGS=("${CFLAGS[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0)
archive sqlite3 SQL_FLAGS "$Q/sqlite3.c"
cp "$Q/sqlite3.h" "$PREFIX/include/"

touch "$PREFIX/.built-$key"
rm -rf "$WEB/unpacked" "$WEB/obj"
# Into the cache by a rename, so a build that reads it at the same time sees all or nothing.
if mkdir -p "$(dirname "$CACHE")" 2>/dev/null; then
  tmp=$(mktemp -d "$CACHE.XXXXXX") && cp -a "$PREFIX/." "$tmp/" && rm -rf "$CACHE" && mv "$tmp" "$CACHE" \
    || { rm -rf "$tmp"; echo "web libs: not kept in $CACHE (the next clone builds them again)"; }
fi
echo "web libs: built in $PREFIX"
