#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The store page's screenshots in dist/screenshots: three games at 1920 x 1080 in each
# language, made by the game's own screenshot tool (tools/shot.sh) with a fixed exercise.
# Run after `make build`; the metainfo names these files under the homepage.
set -euo pipefail
cd "$(dirname "$0")/.."
export BIN=${BIN:-build/centjes_shots} CENTJES_SEED=3
export XDG_CONFIG_DIRS=$(mktemp -d)  # no school's defaults of this machine
mkdir -p dist/screenshots
langs=(nl en fr)
for game in 1:5 4:8 6:10; do
  for taal in 0 1 2; do
    bash tools/shot.sh "dist/screenshots/game${game%%:*}-${langs[$taal]}.png" 1920x1080 "${game##*:}" "$taal" 2.5
  done
done
rmdir "$XDG_CONFIG_DIRS"
ls dist/screenshots
