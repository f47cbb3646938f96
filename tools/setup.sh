#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One set-up step for `make run`, `make test` and `make bench`: installs what is missing,
# unpacks the pinned picture set, configures the build. Quick when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every Debian package the game, its tests, its benchmarks and its .deb need, in one place.
PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libinih-dev libsqlite3-dev
  fonts-sil-andika
  libespeak-ng-dev espeak-ng-data
  googletest libgtest-dev libbenchmark-dev
  xvfb openbox xdotool wmctrl x11-utils imagemagick
  librsvg2-bin desktop-file-utils appstream dpkg-dev fakeroot lintian debhelper
  emscripten python3 chromium tcl
  fonttools brotli
)
TWEMOJI_VERSION=15.0.0

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# Twemoji pictures (flags, products): pinned package, only the files we use.
TW=build/twemoji
twemoji_complete() {
  [ -f "$TW/.version-$TWEMOJI_VERSION" ] || return 1
  while read -r f; do
    [ -z "$f" ] || [ "${f#\#}" != "$f" ] && continue
    [ -f "$TW/$f.svg" ] || return 1
  done < assets/twemoji.txt
}
if ! twemoji_complete; then
  rm -rf "$TW" && mkdir -p "$TW"
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "@twemoji/svg@$TWEMOJI_VERSION" >/dev/null)
  tar -xzf "$tmp"/twemoji-svg-*.tgz -C "$tmp"
  while read -r f; do
    [ -z "$f" ] || [ "${f#\#}" != "$f" ] && continue
    cp "$tmp/package/$f.svg" "$TW/"
  done < assets/twemoji.txt
  cp "$tmp/package/LICENSE"* "$TW/" 2>/dev/null || true
  rm -rf "$tmp"
  touch "$TW/.version-$TWEMOJI_VERSION"
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
