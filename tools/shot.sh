#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/shot.sh OUT.png WxH SCREEN [TAAL] [seconds] [xdotool commands...]: a screenshot of the
# real window under Xvfb, started on SCREEN (0..10).
set -u
out=$1; size=$2; screen=$3; taal=${4:-0}; secs=${5:-1.5}; shift 5 2>/dev/null || shift $#
BIN=${BIN:-build/centjes_shots}
source "$(dirname "$0")/../tests/xvfb.sh"
start_xvfb "$size"
export XDG_DATA_HOME=$(mktemp -d) SDL_AUDIODRIVER=dummy CENTJES_SCREEN=$screen CENTJES_TAAL=$taal
"$BIN" 2>/dev/null & g=$!
sleep "$secs"
[ $# -gt 0 ] && { xdotool "$@"; sleep 0.5; }
import -window root "$out"
kill $g; wait $g 2>/dev/null; kill $XVFB_PID
