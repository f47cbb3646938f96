#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game in a real window, killed (SIGKILL) again and again just as it saves its
# settings: at the first start, where it creates the file, and at the end of the splash. After
# every kill the file is either still missing (killed while creating it) or whole: exactly the
# ten keys in order, as the game wrote them. Usage: kill_save.sh BINARY [COUNT]
set -u
BIN=$(realpath "${1:?binary}")
COUNT=${2:-20}
KILLER=$(dirname "$BIN")/centjes_kill_on_save
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${XVFB_PID:-}" ] && kill $XVFB_PID 2>/dev/null' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb 640x360
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
data=$work/data/centjes
mkdir -p "$data"
defaults=$'[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=1\npopup=1\nopdrachten=5\ntaal=4'
chosen=$'[settings]\ntot34=12.5\ntot56=500\ntot78=19000\ncenten34=0\ncenten56=1\ncenten78=0\nmuziek=0\npopup=0\nopdrachten=7\ntaal=2'
kills=0 mid=0 bad=0
for i in $(seq "$COUNT"); do
    # Odd rounds start without a file and hit its creation or the save after the splash; even
    # rounds start with a chosen language and hit the save after the splash.
    missing_ok=0
    case $((i % 4)) in
        1) rm -f "$data/savevostrelin.ini"; want=$defaults; nth=1; missing_ok=1 ;;
        3) rm -f "$data/savevostrelin.ini"; want=$defaults; nth=2 ;;
        *) printf '%s\n' "$chosen" > "$data/savevostrelin.ini"; want=$chosen; nth=1 ;;
    esac
    out=$(timeout 60 "$KILLER" "$data" "$nth" 3000 "$i" -- "$BIN" 2>"$work/err"); st=$?
    if [ $st -ne 0 ]; then
        echo "FAIL: round $i: the game was not killed at its save (status $st): $(tail -3 "$work/err")"
        bad=$((bad + 1)); continue
    fi
    kills=$((kills + 1))
    [ "$out" = mid-save ] && mid=$((mid + 1))
    if [ -e "$data/savevostrelin.ini" ]; then
        got=$(cat "$data/savevostrelin.ini")
        [ "$got" = "$want" ] || { echo "FAIL: round $i: settings file after the kill:"; echo "$got"; bad=$((bad + 1)); }
    elif [ $missing_ok -eq 0 ]; then
        echo "FAIL: round $i: the settings file is gone"; bad=$((bad + 1))
    fi
done
echo "kill test: $kills kills, $mid of them in the middle of a save, $bad broken"
[ $bad -eq 0 ] && [ $kills -eq "$COUNT" ]
