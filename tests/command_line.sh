#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game's command line: --help and --version answer and exit without a window,
# an unknown option prints the usage on stderr and exits with 2, and --window plays in an
# ordinary resizable window that fits the desktop, frame included, filled by the picture.
set -u
BIN=${1:?binary}
VERSION=${2:?version}
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/xvfb.sh"
ok=1
fail() { echo "FAIL: $*"; ok=0; }
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy

# arguments | status | stdout (grep -x pattern, empty: nothing) | stderr (same)
# No display here: an option that started the game would fail with status 1.
while IFS='|' read -r args status out err; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$BIN" $args >"$work/out" 2>"$work/err"; st=$?
  [ "$st" -eq "$status" ] || fail "'$args': status $st"
  for stream in out err; do
    want=${!stream}
    if [ -z "$want" ]; then
      [ ! -s "$work/$stream" ] || fail "'$args': std$stream not empty: $(cat "$work/$stream")"
    else
      grep -qx -- "$want" "$work/$stream" || fail "'$args': no line '$want' on std$stream: $(cat "$work/$stream")"
    fi
  done
  [ "$status" -ne 2 ] || grep -qx "Usage: centjes \[--window\] \[--kiosk\]" "$work/err" || fail "'$args': no usage on stderr"
done <<TABLE
--help|0|Usage: centjes \[--window\] \[--kiosk\]|
--help --kiosk|0|  --kiosk     for a shared school computer: no end button, and the window closes|
-h|0|  --version   show the version and exit|
--version|0|Centjes $VERSION|
--bogus|2||centjes: unknown option '--bogus'
--window --fullscreen|2||centjes: unknown option '--fullscreen'
play|2||centjes: unknown option 'play'
-|2||centjes: unknown option '-'
TABLE
# An answer that cannot be written (a full disk, a closed output) is a failure.
for args in --help --version; do
  "$BIN" $args >/dev/full 2>"$work/err"; st=$?
  [ $st -eq 1 ] || fail "'$args >/dev/full': status $st"
  grep -qx "centjes: cannot write the answer: No space left on device" "$work/err" || fail "'$args >/dev/full': $(cat "$work/err")"
  "$BIN" $args >&- 2>/dev/null; st=$?
  [ $st -eq 1 ] || fail "'$args >&-': status $st"
done
[ ! -e "$work/data/centjes" ] || fail "an option that only answers wrote the settings folder"

# --window on a desktop with a window manager.
start_xvfb 1600x1000 wm
"$BIN" --window 2>"$work/err" & game=$!
for _ in $(seq 100); do [ -f "$work/data/centjes/savevostrelin.ini" ] && break; sleep 0.1; done
sleep 2.5   # past the splash
wid=$(xdotool search --name Centjes | head -1)
if [ -z "$wid" ]; then
  fail "no window"
else
  read -r wx wy ww wh < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
  read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | tr -d ',' | awk '{print $3, $4, $5, $6}')
  # The whole window, frame included, is the usable area.
  [ "$((wx - fl))" -eq "$ax" ] && [ "$((wy - ft))" -eq "$ay" ] && [ "$((ww + fl + fr))" -eq "$aw" ] && [ "$((wh + ft + fb))" -eq "$ah" ] ||
    fail "window ${ww}x${wh}+${wx}+${wy} with frame $fl $fr $ft $fb is not the usable area ${aw}x${ah}+${ax}+${ay}"
  xprop -id "$wid" _NET_WM_STATE | grep -q FULLSCREEN && fail "the window is full screen"
  # The view is made for the window's own shape: no black bands along any edge.
  import -window "$wid" "$work/win.png" 2>/dev/null || fail "no screenshot of the window"
  for crop in "${ww}x4+0+0" "${ww}x4+0+$((wh - 4))" "4x${wh}+0+0" "4x${wh}+$((ww - 4))+0"; do
    m=$(convert "$work/win.png" -crop "$crop" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
    awk -v m="$m" 'BEGIN { exit !(m > 0.05) }' || fail "black edge $crop (mean $m)"
  done
  # Resizable: made smaller, it sets its view up again for the new shape (once; the view
  # itself is checked by window_follows.sh).
  xdotool windowsize "$wid" 800 700
  sleep 1
  read -r nw nh < <(xwininfo -id "$wid" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  [ "$nw" = 800 ] && [ "$nh" = 700 ] || fail "window not resized: ${nw}x${nh}"
  wmctrl -c Centjes
fi
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then fail "still running after its window was closed"; kill -9 $game; fi
wait $game; st=$?
[ $st -eq 0 ] || fail "--window: exit status $st"
[ "$(grep -c '^game_width=1920$' "$work/err")" -eq 2 ] || fail "--window: display set-up not run at the start and once for the new shape"
grep -qx "Landscape: Other Resolution" "$work/err" || fail "--window: no display set-up trace line"
[ -s "$work/data/centjes/savevostrelin.ini" ] || fail "--window: no settings file"

if [ $ok -eq 1 ]; then echo "command line: ok"; exit 0; fi
echo "--- stderr"; cat "$work/err"
exit 1
