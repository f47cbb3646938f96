#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real window under Xvfb (1920 x 1080, or the 16:9 size given second,
# such as a classroom whiteboard's 3840 x 2160; with a small window manager):
# it reports the display set-up, draws a picture that is not black, creates the settings file
# with the ten defaults, and exits with status 0 when its window is closed.
set -u
BIN=${1:?binary}
SIZE=${2:-1920x1080}
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$SIZE" wm
trap 'kill $WM_PID $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

# No school's defaults.ini of this machine: the file must hold the game's own defaults.
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy XDG_CONFIG_DIRS=$work/config
"$BIN" 2>"$work/err" & game=$!
ok=1
fail() { echo "FAIL: $*"; ok=0; }

for i in $(seq 100); do [ -f "$work/data/centjes/savevostrelin.ini" ] && break; sleep 0.1; done
sleep 2.5   # past the splash, on the main menu
import -window root "$work/shot.png" 2>/dev/null || fail "no screenshot"
mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || fail "picture is black (mean $mean)"
size=$(identify -format '%wx%h' "$work/shot.png" 2>/dev/null)
[ "$size" = "$SIZE" ] || fail "screenshot size $size"

# Made smaller than the display, the window keeps the view computed at start: the picture
# is letterboxed (black bands above and below), not stretched, and the set-up is not redone.
wmctrl -r Centjes -b remove,fullscreen
sleep 0.3
wid=$(xdotool search --name Centjes | head -1)
xdotool windowsize "$wid" 1280 1024
sleep 1
import -window "$wid" "$work/small.png" 2>/dev/null || fail "no screenshot of the resized window"
band=$(convert "$work/small.png" -crop 1280x100+0+10 -colorspace Gray -format '%[fx:maxima]' info: 2>/dev/null || echo 1)
middle=$(convert "$work/small.png" -crop 1280x400+0+300 -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
awk -v b="$band" -v m="$middle" 'BEGIN { exit !(b < 0.05 && m > 0.05) }' || fail "resized window: band $band, middle $middle"
[ "$(grep -c '^game_width=' "$work/err")" -eq 1 ] || fail "display set-up ran more than once"

wmctrl -c Centjes
for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then fail "still running after its window was closed"; kill -9 $game; fi
wait $game; status=$?
[ $status -eq 0 ] || fail "exit status $status"

for line in "Landscape: Other Resolution" "game_width=1920" "game_height=1080"; do
  grep -qx "$line" "$work/err" || fail "no trace line '$line'"
done
expected=$'[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=1\npopup=1\nopdrachten=5\ntaal=4'
[ "$(cat "$work/data/centjes/savevostrelin.ini" 2>/dev/null)" = "$expected" ] || fail "settings file: $(cat "$work/data/centjes/savevostrelin.ini" 2>/dev/null)"
if [ $ok -eq 1 ]; then echo "smoke: ok (mean grey $mean)"; exit 0; fi
echo "--- stderr"; cat "$work/err"
exit 1
