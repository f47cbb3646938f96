#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary when things are missing: no display, a missing, broken, cut-short or
# folder-shaped image. Each must end with a clear message naming the cause and a non-zero
# status, never a crash or a hang.
set -u
BIN=${1:?binary}
dir=$(dirname "$BIN")
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${XVFB_PID:-}" ] && kill $XVFB_PID 2>/dev/null' EXIT
source "$(dirname "$0")/xvfb.sh"
ok=1
fail() { echo "FAIL: $*"; ok=0; }
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy

# No display at all.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$BIN" 2>"$work/err1"; st=$?
[ $st -ne 0 ] && [ $st -lt 124 ] || fail "no display: status $st"
grep -q "no display" "$work/err1" || fail "no display: message: $(cat "$work/err1")"

# No display and no driver asked for: SDL would fall back to a driver that shows nothing and
# the game would run unseen. It must say so and end with status 1; asked for on purpose, that
# driver plays (as the tests' own runs do).
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$BIN" 2>"$work/err1"; st=$?
[ $st -eq 1 ] || fail "no display, no driver asked: status $st"
grep -qx "Centjes: no display" "$work/err1" || fail "no display, no driver asked: message: $(cat "$work/err1")"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 4 "$BIN" 2>"$work/err1"; st=$?
[ $st -eq 124 ] || fail "offscreen asked for: status $st: $(cat "$work/err1")"
rm -rf "$work/data"

# A copy of the game whose image is missing, and one whose image is garbage.
start_xvfb 1280x720
mkdir -p "$work/game"
cp "$BIN" "$work/game/"
cp -r "$dir/assets" "$work/game/"
rm "$work/game/assets/img/spr_2euro.svg"
timeout 20 "$work/game/$(basename "$BIN")" 2>"$work/err2"; st=$?
[ $st -ne 0 ] && [ $st -lt 124 ] || fail "missing image: status $st"
grep -q "spr_2euro.svg" "$work/err2" || fail "missing image: message: $(cat "$work/err2")"

cp "$dir/assets/img/spr_2euro.svg" "$work/game/assets/img/"
printf '\x00\x01garbage' > "$work/game/assets/img/bg_1.svg"
printf '[settings]\ntaal=0\nopdrachten=5\n' > "$work/seed.ini"
mkdir -p "$work/data/centjes" && cp "$work/seed.ini" "$work/data/centjes/savevostrelin.ini"
timeout 30 "$work/game/$(basename "$BIN")" 2>"$work/err3"; st=$?
[ $st -ne 0 ] && [ $st -lt 124 ] || fail "broken image: status $st"
grep -q "bg_1.svg" "$work/err3" || fail "broken image: message: $(cat "$work/err3")"

# A folder where an image should be, a menu button cut short (it would draw without its
# face) and a picture of no size: each is a broken install, named once (also a file that several images or font sizes
# share), with a non-zero status.
broken() {  # what, file, how to break it
    local what=$1 f=$2
    rm -rf "$work/game/assets" && cp -r "$dir/assets" "$work/game/"
    eval "$3"
    timeout 30 "$work/game/$(basename "$BIN")" 2>"$work/err"; st=$?
    [ $st -ne 0 ] && [ $st -lt 124 ] || fail "$what: status $st"
    [ "$(grep -c "$f" "$work/err")" -eq 1 ] || fail "$what: not named once: $(cat "$work/err")"
}
broken "folder for an image" spr_2euro.svg \
    'rm "$work/game/assets/img/spr_2euro.svg" && mkdir "$work/game/assets/img/spr_2euro.svg"'
broken "cut-short image" spr_button_menu_0.svg \
    'head -c 300 "$dir/assets/img/spr_button_menu_0.svg" > "$work/game/assets/img/spr_button_menu_0.svg"'
broken "cut-short shared image" bg_spel.svg \
    'head -c 300 "$dir/assets/img/bg_spel.svg" > "$work/game/assets/img/bg_spel.svg"'
broken "picture of no size" spr_5cent.svg \
    'printf "%s" "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>" > "$work/game/assets/img/spr_5cent.svg"'
broken "folder for a font" Andika-Regular.ttf \
    'rm "$work/game/assets/fonts/Andika-Regular.ttf" && mkdir "$work/game/assets/fonts/Andika-Regular.ttf"'

# A picture that takes minutes to make (a valid SVG with many thousands of points): a broken
# install too, named once within seconds, never a frozen frame.
slow_svg() {  # a zigzag of 400000 points across the picture: each row crosses every edge
    awk 'BEGIN { printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"340\" viewBox=\"0 0 420 340\"><polygon fill=\"#3a6\" points=\"";
                 for (i = 0; i < 400000; i++) printf "%.4f,%d ", i * 420 / 400000, (i % 2) ? 0 : 340; print "\"/></svg>" }'
}
broken "picture too slow to make" spr_splash_pig.svg 'slow_svg > "$work/game/assets/img/spr_splash_pig.svg"'
grep -q "spr_splash_pig.svg: it takes more than 2 s" "$work/err" || fail "picture too slow to make: message: $(cat "$work/err")"
# SIGTERM while that picture is being made ends the game at once, with its settings saved.
export XDG_DATA_HOME=$work/slow
mkdir -p "$work/slow/centjes" && printf '[settings]\ntaal=2\n' >"$work/slow/centjes/savevostrelin.ini"
"$work/game/$(basename "$BIN")" 2>"$work/err" & game=$!
for _ in $(seq 100); do grep -q "^game_height=" "$work/err" && break; sleep 0.05; done
sleep 0.3
kill -TERM $game
for _ in $(seq 40); do kill -0 $game 2>/dev/null || break; sleep 0.05; done
if kill -0 $game 2>/dev/null; then fail "SIGTERM while a picture is made: still running 2 s later"; kill -9 $game; fi
wait $game; st=$?
[ $st -eq 0 ] || fail "SIGTERM while a picture is made: status $st: $(cat "$work/err")"
[ "$(tail -n 1 "$work/slow/centjes/savevostrelin.ini")" = taal=2 ] &&
    [ "$(wc -l <"$work/slow/centjes/savevostrelin.ini")" -eq 11 ] || fail "SIGTERM while a picture is made: not saved"

[ $ok -eq 1 ] && { echo "failures: ok"; exit 0; }
exit 1
