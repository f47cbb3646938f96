#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make dist: the source tarball a distribution builds from, OUT/centjes-VERSION.tar.gz (and
# the same file as centjes_VERSION.orig.tar.gz, as dpkg-source looks for it). It holds the
# committed tree (with what is changed but not yet committed, for a developer's try) and, in
# twemoji/, the Twemoji pictures the game uses, so a build needs no network. The same commit
# gives the same bytes: names sorted, times set to the commit's, no owners.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-build/dist}
TW=${TWEMOJI_DIR:-build/twemoji}
version=$(sed -n 's/^project(centjes VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
commit=$(git stash create 2>/dev/null || true)
commit=${commit:-HEAD}
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
name=centjes-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive --format=tar --prefix="$name/" "$commit" | tar -x -C "$work"
mkdir -p "$work/$name/twemoji"
while read -r f; do
  [ -z "$f" ] || [ "${f#\#}" != "$f" ] && continue
  [ -f "$TW/$f.svg" ] || { echo "dist: $TW/$f.svg missing (run make setup)" >&2; exit 1; }
  cp "$TW/$f.svg" "$work/$name/twemoji/"
done < assets/twemoji.txt
mkdir -p "$OUT"
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=go-w \
    --format=gnu -C "$work" -cf - "$name" | gzip -9n > "$OUT/$name.tar.gz"
cp "$OUT/$name.tar.gz" "$OUT/centjes_$version.orig.tar.gz"
echo "$OUT/$name.tar.gz"
