#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make package` in two fresh clones of this commit, at paths of different lengths and a few
# seconds apart, gives the same .deb, bit for bit (its times are the last commit's).
set -u
SRC=$(cd "$(dirname "$0")/.." && pwd)
TW=${1:?unpacked Twemoji folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rev=$(git -C "$SRC" rev-parse HEAD)
for d in a clone-b; do
  git clone -q --shared "$SRC" "$work/$d" && git -C "$work/$d" checkout -q --detach "$rev" || { echo "FAIL: clone"; exit 1; }
  mkdir -p "$work/$d/build" && cp -a "$TW" "$work/$d/build/twemoji"  # what the set-up step would fetch
done
(cd "$work/a" && make package JOBS=4 >"$work/a.log" 2>&1) & first=$!
sleep 3
(cd "$work/clone-b" && make package JOBS=4 >"$work/b.log" 2>&1); second=$?
wait $first; first=$?
[ $first -eq 0 ] && [ $second -eq 0 ] || { tail -20 "$work/a.log" "$work/b.log"; echo "FAIL: make package"; exit 1; }
a=$(ls "$work"/a/build/package/centjes_*.deb) b=$(ls "$work"/clone-b/build/package/centjes_*.deb)
if cmp -s "$a" "$b"; then
  echo "reproducible package: ok ($(sha256sum < "$a" | cut -c1-16))"
  exit 0
fi
echo "FAIL: the two .deb files differ"
for m in control.tar data.tar; do
  diff <(dpkg-deb --fsys-tarfile "$a" | tar -tv --full-time) <(dpkg-deb --fsys-tarfile "$b" | tar -tv --full-time) | head -20
  break
done
exit 1
