#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A package's build: -DBUILD_TESTING=OFF configures without GoogleTest, and its default build
# holds the game alone, without the tests, benchmarks or developer tools.
set -u
SRC=$(cd "$(dirname "$0")/.." && pwd)
TWEMOJI=${1:?Twemoji folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ok=1
fail() { echo "FAIL: $*"; ok=0; }
cmake -S "$SRC" -B "$work/b" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DTWEMOJI_DIR="$TWEMOJI" >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: configure without GoogleTest"; exit 1; }
targets=$(cmake --build "$work/b" --target help 2>/dev/null | sed -n 's/^\.\.\. //p' | cut -d' ' -f1)
echo "$targets" | grep -qx centjes || fail "no game target"
echo "$targets" | grep -qx package || fail "no package target"
for t in centjes_tests centjes_bench centjes_baseline centjes_shots; do
  echo "$targets" | grep -qx "$t" && fail "$t is in the package's build"
done
[ $ok -eq 1 ] && { echo "build options: ok"; exit 0; }
exit 1
