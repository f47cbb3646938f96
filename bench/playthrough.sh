#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/playthrough.sh GAME SHIM WxH OUT: a child's whole road through the game in a real
# window under Xvfb + openbox at one display shape, driven with real pointer events and
# watched by the preloaded present shim: the splash, the language popup, the main menu, the
# credits in and out, level and game choice, one exercise of each game with its fade and the
# end popup, and the settings popup behind the gate. Leaves in OUT: shim.log (every present
# and frame end), err (the trace lines), hwm_kb (peak memory at the end of the road).
# With HASH=1 the shim also notes a hash of every picture and the wall clock stands still (the
# same exercises every run), and a screenshot of every still screen is kept as OUT/still-N.png:
# for comparing pictures between builds, not for timing.
set -u
GAME=$1 SHIM=$2 SIZE=$3 OUT=$4
HASH=${HASH:-0}
mkdir -p "$OUT"
source "$(dirname "$0")/../tests/xvfb.sh"
start_xvfb "$SIZE" wm
game=
trap 'kill $game $WM_PID $XVFB_PID 2>/dev/null' EXIT
W=${SIZE%x*} H=${SIZE#*x}

data=$OUT/data
mkdir -p "$data/centjes"
# No language yet (the popup comes), game 1 asks for exactly 1 euro, one exercise a series.
# Comparing pictures, the sound is off: the speaker lights while the voice speaks, which takes
# as long as the voice takes, not a fixed number of frames.
muziek=1
[ "$HASH" = 1 ] && muziek=0
printf '[settings]\ntot34=1\ntot56=500\ntot78=2500\ncenten34=0\ncenten56=1\ncenten78=1\nmuziek=%s\npopup=1\nopdrachten=1\ntaal=4\n' "$muziek" \
    >"$data/centjes/savevostrelin.ini"
(
    export XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy LD_PRELOAD=$SHIM
    export CENTJES_SHIM_OUT=$OUT/shim.map CENTJES_SHIM_LOG=$OUT/shim.log CENTJES_SHIM_HASH=$HASH
    export CENTJES_SHIM_FIXED_SEED=$HASH
    exec "$GAME"
) 2>"$OUT/err" &
game=$!

# Layout point to display pixel, through the camera view the game makes for this display.
at() {
    awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
        r = h / w
        if (r < 0.5625) { vw = 1080 / r; l = -(vw - 1920) / 2; t = 0 } else { vw = 1920; l = 0; t = -(1920 * r - 1080) / 2 }
        s = w / vw
        printf "%d %d", (x - l) * s, (y - t) * s }'
}
tap() {
    local xy
    xy=$(at "$1" "$2")
    # shellcheck disable=SC2086
    xdotool mousemove $xy mousedown 1 sleep 0.05 mouseup 1
}
presents() { sed -n 's/.*presents=0*\([0-9][0-9]*\).*/\1/p' "$OUT/shim.map" 2>/dev/null; }
frames() { sed -n 's/.*frames=0*\([0-9][0-9]*\).*/\1/p' "$OUT/shim.map" 2>/dev/null; }
stills=0
# Waits until the screen stands (at most 20 s): no present and no frame for 0.5 s, the game
# asleep. A picture unchanged is not enough: the game may hold one while its frames run on
# to a timer (the splash holds its last picture 0.7 s before the language popup comes), and
# a tap then lands on the screen below. With the sound on the game may keep its frames
# running, so a picture unchanged for 2.5 s counts as standing too.
still() {
    local a b fa fb n=0 m=0
    a=$(presents) fa=$(frames)
    for _ in $(seq 200); do
        sleep 0.1
        b=$(presents) fb=$(frames)
        if [ "$a" = "$b" ]; then n=$((n + 1)); else n=0; a=$b; fi
        if [ $n -gt 0 ] && [ "$fa" = "$fb" ]; then m=$((m + 1)); else m=0; fi
        fa=$fb
        [ $m -ge 5 ] || [ $n -ge 25 ] && break
    done
    if [ "$HASH" = 1 ]; then
        stills=$((stills + 1))
        import -window root "$OUT/still-$stills.png" 2>/dev/null
    fi
}
lines() { grep -c -x "$1" "$OUT/err" 2>/dev/null; }
# Waits until the trace line has appeared more than N times (at most 20 s).
trace_after() {
    for _ in $(seq 200); do
        [ "$(lines "$1")" -gt "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

for _ in $(seq 200); do [ -n "$(presents)" ] && [ "$(presents)" != 0 ] && break; sleep 0.05; done
# The splash, then the language popup standing: the main menu stands still a moment before
# the popup rises, so twice.
sleep 1; still; sleep 1; still
tap 960 540; still                 # Nederlands
tap 1120 640; still                # credits in
tap 960 200; still                 # credits out
tap 480 640; still                 # play: level choice
tap 800 640; still                 # groups 3 and 4: game choice
tiles=("614 303" "1084 303" "1554 777" "1554 303" "1084 777" "614 777")
answers=("" "590 880 850 880 1110 880 1370 880" "624 860 848 860 1072 860 1296 860"
         "624 800 848 800 1072 800 1296 800" "1056 716 1268 716 1480 716 1692 716"
         "324 790 554 790 784 790 1014 790")
for g in 0 1 2 3 4 5; do
    ends=$(lines "Create popup end")
    done_before=$(lines "Gehaald")
    # shellcheck disable=SC2086
    tap ${tiles[$g]}; still
    if [ $g -eq 0 ]; then
        tap 1585 680               # one euro: the asked amount
    else
        read -r -a xy <<<"${answers[$g]}"
        for i in 0 2 4 6; do
            tap "${xy[$i]}" "${xy[$((i + 1))]}"
            sleep 0.4
            [ "$(lines "Gehaald")" -gt "$done_before" ] && break
        done
    fi
    trace_after "Create popup end" "$ends"; still   # the fade, then the end popup standing
    tap 1160 690; still            # close: back to the game choice
done
tap 220 175; still                 # back: level choice
tap 480 640; still                 # back: main menu
oks=("530 190" "960 190" "1390 190" "1390 440" "1390 690" "960 690" "530 690" "530 440")
# The gate names a random OK each time it opens: try them in turn until one is right.
for try in $(seq 0 31); do
    k=$((try % 8))
    goed=$(lines "Goed")
    tap 800 640; still             # settings: the gate
    # shellcheck disable=SC2086
    tap ${oks[$k]}; sleep 0.3
    if [ "$(lines "Goed")" -gt "$goed" ]; then
        still                      # the settings popup standing
        tap 960 100; still         # and out
        break
    fi
done
awk '/^VmHWM:/ { print $2 }' /proc/$game/status >"$OUT/hwm_kb" 2>/dev/null
kill -TERM $game 2>/dev/null
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
wait $game 2>/dev/null
# A road that went astray (a tap that missed its screen) measures something else: say so.
solved=$(lines "Gehaald")
if [ "${solved:-0}" -lt 6 ] || [ "$(lines "Goed")" -lt 1 ]; then
    echo "playthrough $SIZE: the road went astray: ${solved:-0} of 6 games solved, settings $( [ "$(lines "Goed")" -ge 1 ] && echo opened || echo "not opened")" >&2
    exit 1
fi
