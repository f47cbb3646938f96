#!/usr/bin/env bash
# tools/shot.sh OUT.png WxH SCREEN [TAAL] [seconds] [xdotool commands...]: a screenshot of the
# real window under Xvfb, started on SCREEN (0..10).
set -u
out=$1; size=$2; screen=$3; taal=${4:-0}; secs=${5:-1.5}; shift 5 2>/dev/null || shift $#
BIN=${BIN:-build/centjes_shots}
for n in $(seq 150 250); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { d=$n; break; }; done
Xvfb :$d -screen 0 ${size}x24 -nolisten tcp >/dev/null 2>&1 & xv=$!
export DISPLAY=:$d
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_DATA_HOME=$(mktemp -d) SDL_AUDIODRIVER=dummy CENTJES_SCREEN=$screen CENTJES_TAAL=$taal
"$BIN" 2>/dev/null & g=$!
sleep "$secs"
[ $# -gt 0 ] && { xdotool "$@"; sleep 0.5; }
import -window root "$out"
kill $g; wait $g 2>/dev/null; kill $xv
