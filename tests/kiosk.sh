#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game as a kiosk on a shared school computer, started by --kiosk and by a school's
# defaults.ini: the window manager's close and Alt+F4 leave it running; the end of the
# session (SIGTERM) still ends it normally, with the settings saved.
set -u
BIN=${1:?binary}
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x800 wm
trap 'kill $WM_PID $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ok=1
fail() { echo "FAIL: $*"; ok=0; }
mkdir -p "$work/school/centjes" "$work/none"
printf '[settings]\ntaal=1\nopdrachten=7\n[locked]\nopdrachten\n[school]\nkiosk=1\n' > "$work/school/centjes/defaults.ini"

# how | arguments | configuration folder
while IFS='|' read -r how args conf; do
  export XDG_DATA_HOME=$work/data-$how XDG_CONFIG_DIRS=$work/$conf
  # shellcheck disable=SC2086
  "$BIN" $args 2>"$work/err" & game=$!
  for _ in $(seq 100); do [ -f "$XDG_DATA_HOME/centjes/savevostrelin.ini" ] && break; sleep 0.1; done
  sleep 2.5  # on the main menu
  wid=$(xdotool search --name Centjes | head -1)
  [ -n "$wid" ] || fail "$how: no window"
  wmctrl -c Centjes
  xdotool windowactivate --sync "$wid" key alt+F4 2>/dev/null
  sleep 1.5
  kill -0 $game 2>/dev/null || fail "$how: closed by the window manager"
  [ "$(grep -c '^Close refused$' "$work/err")" -ge 1 ] || fail "$how: no refused close"
  kill -TERM $game
  for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
  kill -0 $game 2>/dev/null && { fail "$how: still running after SIGTERM"; kill -9 $game; }
  wait $game; st=$?
  [ $st -eq 0 ] || fail "$how: status $st after SIGTERM"
  [ -s "$XDG_DATA_HOME/centjes/savevostrelin.ini" ] || fail "$how: no settings file"
done <<TABLE
option|--kiosk|none
school|--window|school
TABLE
grep -qx "opdrachten=7" "$work/data-school/centjes/savevostrelin.ini" || fail "school: file does not keep the school's value"
grep -qx "taal=1" "$work/data-school/centjes/savevostrelin.ini" || fail "school: the preset language is not taken"

[ $ok -eq 1 ] && { echo "kiosk: ok"; exit 0; }
echo "--- stderr"; cat "$work/err"
exit 1
