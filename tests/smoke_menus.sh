#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child's road through the menus in the real window under Xvfb (1920 x 1080, with a small
# window manager), with real pointer events: past the splash, play, groups 3 and 4, the
# game-1 tile, and game 1 is on the screen; then back the same way, each menu showing the very
# picture it showed before (the images of screens left are let go and made again). A settings
# file with a chosen language keeps the language popup away.
set -u
BIN=${1:?binary}
work=$(mktemp -d)
game=
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1920x1080 wm
trap 'kill $game $WM_PID $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/data/centjes"
printf '[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=1\npopup=1\nopdrachten=5\ntaal=0\n' \
  >"$work/data/centjes/savevostrelin.ini"
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
"$BIN" 2>"$work/err" & game=$!
ok=1
fail() { echo "FAIL: $*"; ok=0; }

shot() { import -window root "$work/shot.png" 2>/dev/null; }
# "r g b" of one pixel of the last screenshot.
pixel() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info: 2>/dev/null; }
is_orange() { read -r r g b <<<"$(pixel "$1" "$2")"; [ "${r:-0}" -gt 220 ] && [ "${g:-0}" -gt 120 ] && [ "${g:-0}" -lt 220 ] && [ "${b:-255}" -lt 130 ]; }
# The white of tiles and buttons; the wooden table is darker and yellower (about 232 211 175).
is_white() { read -r r g b <<<"$(pixel "$1" "$2")"; [ "${r:-0}" -gt 236 ] && [ "${g:-0}" -gt 230 ] && [ "${b:-0}" -gt 215 ]; }
tap() { xdotool mousemove "$1" "$2" mousedown 1 mouseup 1; sleep 0.4; }

# Keeps the picture as NAME once two screenshots in a row agree, the pointer out of the way.
still_shot() {
  local i
  xdotool mousemove 5 5
  for i in $(seq 30); do
    sleep 0.3
    import -window root "$work/a.png" 2>/dev/null; sleep 0.3; import -window root "$work/b.png" 2>/dev/null
    if [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = 0 ]; then mv "$work/b.png" "$work/$1.png"; return 0; fi
  done
  return 1
}
# The screen shows exactly the picture kept as NAME.
shows_again() {
  still_shot "$1-again" || return 1
  [ "$(compare -metric AE "$work/$1.png" "$work/$1-again.png" null: 2>&1)" = 0 ] || { cp "$work/$1-again.png" /tmp/smoke_menus_last.png; return 1; }
}
# Polls the screen until a check holds (a slow machine may take a while to change screens).
wait_for() {
  local i
  for i in $(seq 50); do
    shot && "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The level choice: green hills in the lower left, where the main menu has a grey pavement.
level_choice() { read -r r g b <<<"$(pixel 100 900)"; [ "${g:-0}" -gt 160 ] && [ "${r:-255}" -lt 170 ]; }
game_choice() { is_white 614 390 && ! is_white 245 650; }
game_one() { local p; for p in "245 650" "245 700" "150 870" "150 930"; do is_white $p || return 1; done; }

# The main menu comes after the splash: the play button's orange face left of its icon.
wait_for is_orange 400 600 || fail "no main menu after the splash"
still_shot menu || fail "the main menu does not stand still"
tap 480 640   # play
wait_for level_choice || fail "no level choice after play ($(pixel 100 900))"
still_shot levels || fail "the level choice does not stand still"
tap 800 640   # groups 3 and 4
# The game choice: the game-1 tile is white where the wooden table shows left of it.
wait_for game_choice || fail "no game choice after play and a level ($(pixel 614 390) / $(pixel 245 650))"
still_shot games || fail "the game choice does not stand still"
tap 614 303   # the game-1 tile
# Game 1: its denomination buttons stand where the table was.
wait_for game_one || fail "no game 1 ($(pixel 245 650) $(pixel 150 870))"

tap 220 175   # back: the game choice
shows_again games || fail "the game choice looks otherwise after game 1"
tap 220 175   # back: the level choice
shows_again levels || fail "the level choice looks otherwise after the game choice"
tap 480 640   # back: the main menu
shows_again menu || fail "the main menu looks otherwise after the level choice"

grep -qx "Play" "$work/err" || fail "no trace line 'Play'"

if [ $ok -eq 1 ]; then echo "smoke menus: ok"; exit 0; fi
cp "$work/shot.png" /tmp/smoke_menus_last.png 2>/dev/null
echo "--- stderr"; cat "$work/err"
exit 1
