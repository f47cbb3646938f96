#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make web: the browser build in build-web/game/site (a folder of static files), with the
# libraries built once (tools/web/libs.sh) and the game rebuilt only where it changed.
set -euo pipefail
cd "$(dirname "$0")/../.."
JOBS=${JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn); Debian's own node finds
# them by itself, another node on PATH may not.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
JOBS=$JOBS bash tools/web/libs.sh
if [ ! -f build-web/game/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web/game -j"$JOBS"
echo "web: build-web/game/site"
