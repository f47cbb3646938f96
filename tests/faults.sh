#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game under faults from outside: ended by a hangup, a quit signal, an interrupt or a
# terminate; started with its standard streams closed; under a file size limit of 0; started
# twice at once; without a folder for its settings; with a settings file it cannot use; played
# by a user who may not read or write what is there; its X server gone. Each time it ends within two seconds of being asked, its settings file is whole
# or left exactly as it was, and what went wrong is said once. Usage: faults.sh BINARY
set -u
BIN=$(realpath "${1:?binary}")
work=$(mktemp -d)
trap 'kill ${XVFB_PID:-} ${FIRST_XVFB:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb 640x360
FIRST_XVFB=$XVFB_PID
export SDL_AUDIODRIVER=dummy
ok=1
fail() { echo "FAIL: $*"; ok=0; }

seed=$'[settings]\ntaal=1\nopdrachten=7\ntot34=12.5'
saved=$'[settings]\ntot34=12.5\ntot56=0\ntot78=0\ncenten34=0\ncenten56=0\ncenten78=0\nmuziek=0\npopup=0\nopdrachten=7\ntaal=1'

# fresh NAME: a data home of its own holding the seed file; sets $data and $file.
fresh() {
    export XDG_DATA_HOME=$work/$1
    data=$XDG_DATA_HOME/centjes
    file=$data/savevostrelin.ini
    mkdir -p "$data"
    printf '%s\n' "$seed" >"$file"
}
# The splash's end has written the file (at most 40 s: a start on a machine busy with other
# builds has been seen to take more than 15).
until_saved() {
    for _ in $(seq 400); do [ "$(cat "$file" 2>/dev/null)" = "$saved" ] && return 0; sleep 0.1; done
    return 1
}
# ends PID WHAT: the game ends within 2 s; its status in $st.
ends() {
    for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then fail "$2: still running 2 s later"; kill -9 "$1"; fi
    wait "$1"
    st=$?
}
is_saved() { [ "$(cat "$file" 2>/dev/null)" = "$saved" ] || fail "$1: settings not saved: $(cat "$file" 2>/dev/null)"; }
said_once() {  # WHAT PATTERN FILE
    [ "$(grep -c -- "$2" "$3")" -eq 1 ] || fail "$1: not said once ('$2'): $(cat "$3")"
}

# Each signal that ends a session saves what was chosen since the last screen end: the file is
# removed after the splash's save, so only the save at the signal can bring it back. (A script
# starts its background jobs with interrupts ignored; env gives them back their default.)
for sig in HUP QUIT INT TERM; do
    fresh "sig-$sig"
    env --default-signal "$BIN" 2>"$work/err" & game=$!
    until_saved || fail "SIG$sig: the splash's end did not save"
    rm -f "$file"
    kill -s "$sig" $game
    ends $game "SIG$sig"
    [ $st -eq 0 ] || fail "SIG$sig: exit status $st"
    is_saved "SIG$sig"
done
# Started with hangups ignored (nohup), the game keeps ignoring them.
fresh nohup
( trap '' HUP; exec "$BIN" ) 2>"$work/err" & game=$!
until_saved || fail "nohup: the splash's end did not save"
kill -HUP $game
sleep 0.5
kill -0 $game 2>/dev/null || fail "nohup: a hangup ended the game"
kill -TERM $game
ends $game nohup

# Standard error closed, or all three standard streams, as some launchers start programs: the
# game plays, saves and ends on SIGTERM (its X connection never takes the place of its error
# output, where the trace lines would go into the X protocol and freeze it).
for how in "error closed" "all closed"; do
    fresh "${how% *}"
    if [ "$how" = "error closed" ]; then "$BIN" 2>&- & game=$!
    else "$BIN" 0<&- 1>&- 2>&- & game=$!; fi
    until_saved || fail "$how: the splash's end did not save"
    rm -f "$file"
    kill -TERM $game
    ends $game "$how"
    [ $st -eq 0 ] || fail "$how: exit status $st"
    is_saved "$how"
done

# No file may grow (ulimit -f 0): each save fails, said once, and the old file stays. The
# error output is a pipe: a file could not take the message either.
fresh fsize
( ulimit -f 0; exec "$BIN" ) 2> >(cat >"$work/err") & game=$!
for _ in $(seq 150); do grep -q "cannot write" "$work/err" && break; sleep 0.1; done
sleep 0.5
kill -TERM $game
ends $game "ulimit -f 0"
[ $st -eq 0 ] || fail "ulimit -f 0: exit status $st (killed by the limit?)"
sleep 0.2
said_once "ulimit -f 0" "^Centjes: cannot write $file: File too large$" "$work/err"
[ "$(cat "$file")" = "$seed" ] || fail "ulimit -f 0: the old file changed: $(cat "$file")"
[ "$(ls "$data")" = savevostrelin.ini ] || fail "ulimit -f 0: left beside the settings: $(ls "$data")"

# Two copies started at once (a double click) save over each other at the splash's end and
# when both are ended at the same moment: neither fails, the file is whole, nothing is left.
for round in 1 2 3; do
    fresh "twice-$round"
    "$BIN" 2>"$work/err1" & a=$!
    "$BIN" 2>"$work/err2" & b=$!
    until_saved || fail "twice $round: the splash's end did not save"
    sleep 1
    kill -TERM $a $b
    ends $a "twice $round, first"
    ends $b "twice $round, second"
    is_saved "twice $round"
    cat "$work/err1" "$work/err2" | grep "cannot" && fail "twice $round: a copy could not save"
    [ "$(ls -A "$data")" = savevostrelin.ini ] || fail "twice $round: left beside the settings: $(ls -A "$data")"
done

# No folder for the settings: a file where the data home should be, or no home at all. The
# game says so once, plays, and writes nothing anywhere (not in the folder it was started in).
mkdir -p "$work/here"
for how in "a file" "no home"; do
    export XDG_DATA_HOME=$work/not-a-folder
    : >"$XDG_DATA_HOME"
    if [ "$how" = "a file" ]; then
        ( cd "$work/here" && exec "$BIN" ) 2>"$work/err" & game=$!
    else
        ( cd "$work/here" && exec env -u HOME -u XDG_DATA_HOME "$BIN" ) 2>"$work/err" & game=$!
    fi
    sleep 3
    kill -TERM $game
    ends $game "$how"
    [ $st -eq 0 ] || fail "$how: exit status $st"
    said_once "$how" "^Centjes: no folder for the settings (.*): they last until the game ends$" "$work/err"
    [ -z "$(ls -A "$work/here")" ] || fail "$how: written where it was started: $(ls -A "$work/here")"
    [ ! -s "$XDG_DATA_HOME" ] || fail "$how: wrote into the data home's place"
done

# A settings file that cannot be used (larger than 64 KiB, a pipe): played with the defaults,
# said once, left exactly as it was.
for how in large pipe; do
    fresh "unusable-$how"
    if [ $how = large ]; then
        { printf '%s\n' "$seed"; head -c 70000 /dev/zero | tr '\0' ';'; } >"$file"
    else
        rm "$file" && mkfifo "$file"
    fi
    before=$(ls -l --time-style=+%s.%N "$file"; [ $how = large ] && md5sum <"$file")
    "$BIN" 2>"$work/err" & game=$!
    sleep 3
    kill -TERM $game
    ends $game "$how file"
    [ $st -eq 0 ] || fail "$how file: exit status $st"
    said_once "$how file" "^Centjes: cannot read $file (.*): playing with the default settings; the file is left as it is$" "$work/err"
    after=$(ls -l --time-style=+%s.%N "$file"; [ $how = large ] && md5sum <"$file")
    [ "$before" = "$after" ] || fail "$how file: changed: $before / $after"
done

# Played by another user than the one who owns the files (as root, the test plays as nobody):
# a parent's file the child cannot read is left as it is; a folder the child cannot write
# keeps its file, each save failing, said once; a data home where no folder can be made means
# settings in memory; another user's stale temporary file is not in the way.
# The build itself must be reachable by nobody (not in a folder only its owner may enter).
reach() { setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$BIN"; }
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && ! reach; then
    echo "faults: the cases of another user left out: nobody cannot run $BIN"
fi
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && reach; then
    chmod 755 "$work"
    as_child() {  # DATA_HOME: plays 3 s as nobody, then SIGTERM
        ( cd / && exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent XDG_DATA_HOME="$1" "$BIN" ) \
            2>"$work/err" & game=$!
        sleep 3
        kill -TERM $game
        ends $game "as nobody"
        [ $st -eq 0 ] || fail "as nobody: exit status $st"
    }
    # The parent's file, theirs alone, in a folder the child may write.
    fresh others-file
    chmod 600 "$file" && chmod 777 "$data"
    as_child "$XDG_DATA_HOME"
    said_once "another's file" "^Centjes: cannot read $file (Permission denied): playing with the default settings; the file is left as it is$" "$work/err"
    [ "$(cat "$file")" = "$seed" ] && [ "$(stat -c %U "$file")" = root ] || fail "another's file: changed"
    [ "$(ls -A "$data")" = savevostrelin.ini ] || fail "another's file: left beside it: $(ls -A "$data")"
    # A folder the child may read, not write.
    fresh read-only-folder
    chmod 644 "$file" && chmod 755 "$data"
    as_child "$XDG_DATA_HOME"
    said_once "read-only folder" "^Centjes: cannot write $file: Permission denied$" "$work/err"
    [ "$(cat "$file")" = "$seed" ] || fail "read-only folder: the file changed"
    # A data home where the game's folder cannot be made.
    mkdir -p "$work/read-only-home" && chmod 755 "$work/read-only-home"
    as_child "$work/read-only-home"
    said_once "read-only data home" "^Centjes: no folder for the settings (.*): they last until the game ends$" "$work/err"
    [ -z "$(ls -A "$work/read-only-home")" ] || fail "read-only data home: written: $(ls -A "$work/read-only-home")"
    # Another user's temporary file, at the name older versions used, where the child saves.
    fresh stale
    chown 65534 "$data" "$file"
    printf 'not yours\n' >"$file.tmp" && chmod 600 "$file.tmp"
    as_child "$XDG_DATA_HOME"
    is_saved "another's stale temporary file"
    grep -q "cannot" "$work/err" && fail "another's stale temporary file: $(cat "$work/err")"
    [ "$(cat "$file.tmp")" = "not yours" ] || fail "another's stale temporary file: written"
fi

# The X server goes away (a logout): the game saves as it ends.
start_xvfb 640x360
fresh xloss
"$BIN" 2>"$work/err" & game=$!
until_saved || fail "X server gone: the splash's end did not save"
rm -f "$file"
kill $XVFB_PID
ends $game "X server gone"
is_saved "X server gone"

if [ $ok -eq 1 ]; then echo "faults: ok"; exit 0; fi
exit 1
