#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in an ordinary window (--window) under Xvfb: resized, the window gets the
# display set-up again for its new shape (the same trace lines), fills it without black
# bands, and the game goes on; closed, it exits with status 0.
set -u
BIN=${1:?binary}
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1920x1080 wm
trap 'kill $WM_PID $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
"$BIN" --window 2>"$work/err" & game=$!
ok=1
fail() { echo "FAIL: $*"; ok=0; }
setups() { grep -c '^game_width=1920$' "$work/err"; }

for i in $(seq 100); do [ -f "$work/data/centjes/savevostrelin.ini" ] && break; sleep 0.1; done
sleep 2.5   # past the splash, on the main menu
wid=$(xdotool search --name Centjes | head -1)
[ -n "$wid" ] || fail "no window"
before=$(setups)
# 4:3, then wider than 16:9: each shape its own case of the set-up.
for shape in "1024 768 Landscape: Other Resolution" "1400 600 Landscape: iPhone X Resolution"; do
  read -r w h line <<<"$shape"
  n=$(setups)
  xdotool windowsize "$wid" "$w" "$h"
  for i in $(seq 50); do [ "$(setups)" -gt "$n" ] && break; sleep 0.1; done
  [ "$(setups)" -gt "$n" ] || fail "$w x $h: no display set-up for the new shape"
  tail -n 3 "$work/err" | head -n 1 | grep -qx "$line" || fail "$w x $h: the set-up's case is not '$line'"
  sleep 1
  import -window "$wid" "$work/shot.png" 2>/dev/null || fail "no screenshot at $w x $h"
  # No black band at any edge: the view has the window's shape.
  for crop in "${w}x8+0+0" "${w}x8+0+$((h - 8))" "8x${h}+0+0" "8x${h}+$((w - 8))+0"; do
    m=$(convert "$work/shot.png" -crop "$crop" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
    awk -v m="$m" 'BEGIN { exit !(m > 0.05) }' || fail "$w x $h: black band at $crop (mean $m)"
  done
done
[ "$before" -ge 1 ] || fail "no display set-up at the start"

wmctrl -c Centjes
for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then fail "still running after its window was closed"; kill -9 $game; fi
wait $game; status=$?
[ $status -eq 0 ] || fail "exit status $status"
grep -q '^taal=4$' "$work/data/centjes/savevostrelin.ini" 2>/dev/null || fail "settings file: $(cat "$work/data/centjes/savevostrelin.ini" 2>/dev/null)"
if [ $ok -eq 1 ]; then echo "window follows: ok"; exit 0; fi
echo "--- stderr"; cat "$work/err"
exit 1
