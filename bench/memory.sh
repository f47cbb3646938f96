#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/memory.sh [SHAPE...]: only the memory part of `make bench`, for a quick look after a
# change: at each display shape (all five when none is named) the child's whole road
# (bench/playthrough.sh) and the bare program in a display of that size, its whole window
# painted (centjes_baseline mode 4), with their peak memory; prints `rss_over_bare_mb_SHAPE`
# lines as the bench does, and beside them the images rasterised and those made again.
# BUILD names the build folder (build/).
set -u
cd "$(dirname "$0")/.." || exit 1
BUILD=${BUILD:-build}
GAME=$BUILD/centjes BASE=$BUILD/centjes_baseline
SHAPES=${*:-1920x1080 2048x1536 2340x1080 1280x800 3840x2160}
work=$(mktemp -d /tmp/centjes-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
SHIM=$work/present_shim.so
# shellcheck disable=SC2046
cc -shared -fPIC -O2 -o "$SHIM" bench/present_shim.c $(pkg-config --cflags sdl2) -ldl || exit 1
for shape in $SHAPES; do
    CENTJES_SHIM_RASTER=$work/play_$shape/raster.log timeout 600 bash bench/playthrough.sh "$GAME" "$SHIM" "$shape" \
        "$work/play_$shape" 2>>"$work/play.err" || tail -n 1 "$work/play.err" >&2
    (
        source tests/xvfb.sh
        start_xvfb "$shape" wm
        SDL_AUDIODRIVER=dummy "$BASE" assets/img/bg_1.svg 4 2>/dev/null & b=$!
        sleep 1.5
        awk '/^VmHWM:/ { print $2 }' /proc/$b/status >"$work/bare_hwm_kb.$shape"
        kill $b; wait $b 2>/dev/null
        kill "$WM_PID" "$XVFB_PID" 2>/dev/null
    )
    play=$(cat "$work/play_$shape/hwm_kb" 2>/dev/null) bare=$(cat "$work/bare_hwm_kb.$shape" 2>/dev/null)
    read -r n again < <(awk '{ n++; k = $1 " " $2; if (k in seen) again++; seen[k] = 1 } END { printf "%d %d\n", n, again }' \
        "$work/play_$shape/raster.log" 2>/dev/null)
    awk -v s="$shape" -v p="${play:-0}" -v b="${bare:-0}" -v n="${n:-0}" -v a="${again:-0}" 'BEGIN {
        printf "rss_over_bare_mb_%s: %.1f (game %.1f MB, bare %.1f MB; %d images rasterised, %d made again)\n",
            s, (p - b) / 1024, p / 1024, b / 1024, n, a }'
done
