#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make bench: every figure of the game as one `name: value` line on stdout (notes go to
# stderr). The headless figures come from centjes_bench (Google Benchmark); the real-window
# figures from build/centjes and the minimal SDL2 program build/centjes_baseline, both in a
# real window under Xvfb 1920 x 1080 with openbox, in the same run, so the ratios hold on a
# busy machine. The game is watched from outside: bench/present_shim.c is preloaded into
# both programs and notes the first present, the presents and the frames.
# Beside them the bare program (centjes_baseline mode 3: a plain full-screen window showing one
# small image, then waiting for events) is the yardstick for the first picture and for a still
# screen's CPU, and the same with its whole window painted (mode 4) for memory, at each
# display shape; a scripted play-through
# (bench/playthrough.sh) at each shape, the 3840 x 2160 of a classroom's whiteboard among them,
# gives the late frames and the peak memory.
set -u
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
GAME=$BUILD/centjes
BASE=$BUILD/centjes_baseline
BENCH=$BUILD/centjes_bench
BG_SVG=assets/img/bg_1.svg
STARTUP_RUNS=${STARTUP_RUNS:-7}   # per program; the median counts
FRAME_WINDOW=5                    # seconds of frame-cost measuring
FRAME_ROUNDS=${FRAME_ROUNDS:-3}   # drawn-frame windows per program; the median counts
IDLE_WINDOW=10                    # seconds of the still main menu
MENU_WAIT=3                       # seconds from the first present until the main menu stands
OTHER_SHAPES="2048x1536 3840x2160"  # first picture measured here too, beside 1920 x 1080
PLAY_SHAPES="1920x1080 2048x1536 2340x1080 1280x800 3840x2160"

work=$(mktemp -d /tmp/centjes-bench-XXXXXX)
started=()   # every process this script starts, ended by pid at exit
cleanup() {
    local p
    for p in "${started[@]}"; do kill -TERM "$p" 2>/dev/null; done
    sleep 0.2
    for p in "${started[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

note() { echo "# $*" >&2; }
line() { echo "$1: $2"; }
# Floating-point arithmetic and formatting: calc FORMAT EXPRESSION.
calc() { awk "BEGIN { v = $2; printf \"$1\", v }"; }
median() { sort -g | awk 'NF { v[++n] = $1 } END { if (n == 0) print "nan"; else if (n % 2) print v[(n + 1) / 2]; else print (v[n / 2] + v[n / 2 + 1]) / 2 }'; }

# ---------------------------------------------------------------- headless (centjes_bench)
if [ -x "$BENCH" ]; then
    timeout 600 "$BENCH" --benchmark_color=false >"$work/bench.out" 2>"$work/bench.err"
    status=$?
    # One line per figure; a figure printed more than once keeps its last value.
    grep -E '^[a-z][a-z0-9_]*: ' "$work/bench.out" |
        awk -F': ' '{ if (!($1 in v)) order[++n] = $1; v[$1] = $2 } END { for (i = 1; i <= n; ++i) print order[i] ": " v[order[i]] }'
    if [ $status -ne 0 ]; then
        note "centjes_bench ended with status $status"
        tail -n 20 "$work/bench.err" >&2
    fi
else
    note "no $BENCH (Google Benchmark not found at configure time): headless figures left out"
fi

# ---------------------------------------------------------------- real window
for f in "$GAME" "$BASE"; do
    [ -x "$f" ] || { note "missing $f; build first (make bench builds it)"; exit 1; }
done
SHIM=$work/present_shim.so
# shellcheck disable=SC2046
if ! timeout 120 cc -shared -fPIC -O2 -Wall -o "$SHIM" bench/present_shim.c $(pkg-config --cflags sdl2) -ldl 2>"$work/shim.err"; then
    note "cannot build the present shim:"; cat "$work/shim.err" >&2; exit 1
fi

disp=""
for n in $(seq 150 250); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=$n; break; }; done
[ -n "$disp" ] || { note "no free X display number"; exit 1; }
timeout 1800 Xvfb :$disp -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
export DISPLAY=:$disp
for _ in $(seq 100); do timeout 5 xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
timeout 5 xdpyinfo >/dev/null 2>&1 || { note "Xvfb did not start"; exit 1; }
timeout 1800 openbox >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do timeout 5 wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

export SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data
mkfifo "$work/never"   # a watchdog sleeps on it without starting a process of its own
settings() {
    # Dutch chosen, so the main menu shows no language popup; the music on unless told (0).
    mkdir -p "$XDG_DATA_HOME/centjes"
    printf '[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=%s\npopup=1\nopdrachten=5\ntaal=0\n' \
        "${1:-1}" >"$XDG_DATA_HOME/centjes/savevostrelin.ini"
}

# launch TAG EXPOSE CMD...: starts CMD with the shim; sets $pid. $work/TAG.start holds the
# wall-clock time taken just before the exec, $work/TAG.shim what the shim saw.
pid="" dog=""
launch() {
    local tag=$1 expose=$2
    shift 2
    rm -f "$work/$tag.start" "$work/$tag.shim"
    (
        export LD_PRELOAD=$SHIM CENTJES_SHIM_OUT=$work/$tag.shim CENTJES_SHIM_EXPOSE=$expose
        echo "$EPOCHREALTIME" >"$work/$tag.start"
        exec "$@"
    ) 2>>"$work/$tag.err" &
    pid=$!
    started+=($pid)
    local victim=$pid
    ( read -r -t 120 <>"$work/never"; kill -KILL "$victim" 2>/dev/null ) &
    dog=$!
    started+=($dog)
}
# stop PID: SIGTERM is a closed window to SDL; the game ends as it does then.
stop() {
    kill -TERM "$1" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    kill -TERM "$dog" 2>/dev/null
    wait "$dog" 2>/dev/null
}
# A field of what the shim saw, without the zeros it pads with (awk would read them as octal).
shim_field() { sed -n "s/.*$2=0*\([0-9][0-9.]*\).*/\1/p" "$work/$1.shim" 2>/dev/null; }
# Waits until the first frame is presented; prints start-to-present in ms ("" on a timeout).
first_present_ms() {
    local tag=$1 f
    for _ in $(seq 2000); do
        f=$(shim_field "$tag" first)
        if [ -n "$f" ] && [ "$f" != "0.000000" ]; then
            calc '%.1f' "($f - $(cat "$work/$tag.start")) * 1000"
            return
        fi
        kill -0 "$pid" 2>/dev/null || return
        sleep 0.01
    done
}
# CPU time of every thread of the process, in ns (the scheduler's own count, finer than
# the 10 ms ticks of utime + stime).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' /proc/"$1"/status 2>/dev/null; }
# Waits until the main menu stands: MENU_WAIT seconds after the first present, then until
# the presents stop (at most 5 s more, for a menu that moves).
wait_menu() {
    local tag=$1 a b
    sleep $MENU_WAIT
    for _ in $(seq 10); do
        a=$(shim_field "$tag" presents); sleep 0.5; b=$(shim_field "$tag" presents)
        [ "$a" = "$b" ] && return
    done
}
# cpu_per_frame TAG PID SECONDS: CPU ns per frame over the window.
cpu_per_frame() {
    local c0 f0 c1 f1
    c0=$(cpu_ns "$2"); f0=$(shim_field "$1" frames)
    sleep "$3"
    c1=$(cpu_ns "$2"); f1=$(shim_field "$1" frames)
    if [ "$((f1 - f0))" -gt 0 ]; then calc '%.0f' "($c1 - $c0) / ($f1 - $f0)"; else echo nan; fi
    note "$1: $((f1 - f0)) frames in $3 s"
}

# Start-up: game, baseline and bare program by turns, after one unmeasured run of each (cold
# caches), on the 1920 x 1080 display; then game and bare program by turns on a display of
# each other shape.
: >"$work/startup.game"; : >"$work/startup.base"; : >"$work/startup.bare"
for i in $(seq 0 "$STARTUP_RUNS"); do
    settings
    launch game_start$i 0 "$GAME"
    ms=$(first_present_ms game_start$i); stop $pid
    [ "$i" -gt 0 ] && [ -n "$ms" ] && echo "$ms" >>"$work/startup.game"
    launch base_start$i 0 "$BASE" "$BG_SVG" 1
    ms=$(first_present_ms base_start$i); stop $pid
    [ "$i" -gt 0 ] && [ -n "$ms" ] && echo "$ms" >>"$work/startup.base"
    launch bare_start$i 0 "$BASE" "$BG_SVG" 3
    ms=$(first_present_ms bare_start$i); stop $pid
    [ "$i" -gt 0 ] && [ -n "$ms" ] && echo "$ms" >>"$work/startup.bare"
done
note "startup runs (ms) game: $(tr '\n' ' ' <"$work/startup.game")"
note "startup runs (ms) baseline: $(tr '\n' ' ' <"$work/startup.base")"
note "startup runs (ms) bare program: $(tr '\n' ' ' <"$work/startup.bare")"
note "$(grep -h 'renderer' "$work"/base_start1.err 2>/dev/null | head -1)"
sg=$(median <"$work/startup.game"); sb=$(median <"$work/startup.base"); sbare=$(median <"$work/startup.bare")
[ -s "$work/startup.game" ] || { note "the game never presented a frame:"; cat "$work"/game_start*.err >&2; }
declare -A first_vs_bare
first_vs_bare[1920x1080]=$(calc '%.2f' "$sg / $sbare")
for shape in $OTHER_SHAPES; do
    (
        source tests/xvfb.sh
        start_xvfb "$shape" wm
        : >"$work/startup.game.$shape"; : >"$work/startup.bare.$shape"
        for i in $(seq 0 "$STARTUP_RUNS"); do
            settings
            launch game_start_$shape$i 0 "$GAME"
            ms=$(first_present_ms game_start_$shape$i); stop $pid
            [ "$i" -gt 0 ] && [ -n "$ms" ] && echo "$ms" >>"$work/startup.game.$shape"
            launch bare_start_$shape$i 0 "$BASE" "$BG_SVG" 3
            ms=$(first_present_ms bare_start_$shape$i); stop $pid
            [ "$i" -gt 0 ] && [ -n "$ms" ] && echo "$ms" >>"$work/startup.bare.$shape"
        done
        kill $WM_PID $XVFB_PID 2>/dev/null
    )
    note "startup runs (ms) at $shape, game: $(tr '\n' ' ' <"$work/startup.game.$shape")bare program: $(tr '\n' ' ' <"$work/startup.bare.$shape")"
    first_vs_bare[$shape]=$(calc '%.2f' "$(median <"$work/startup.game.$shape") / $(median <"$work/startup.bare.$shape")")
done

# The game on its main menu: memory, CPU per frame, then 10 s standing still with the music
# on; then, with the music off, 10 s more, beside the bare program waiting for events.
idle_pct() {  # idle_pct PID SECONDS: the share of one core the process took meanwhile
    local c0 c1 t0 t1
    c0=$(cpu_ns "$1"); t0=$EPOCHREALTIME
    sleep "$2"
    c1=$(cpu_ns "$1"); t1=$EPOCHREALTIME
    calc '%.3f' "($c1 - $c0) / (($t1 - $t0) * 1e9) * 100"
}
settings
launch game_menu 0 "$GAME"
first_present_ms game_menu >/dev/null
wait_menu game_menu
rss_game=$(hwm_kb $pid)
p0=$(shim_field game_menu presents)
cpf_game=$(cpu_per_frame game_menu $pid $FRAME_WINDOW)
idle_music=$(idle_pct $pid $IDLE_WINDOW)
p1=$(shim_field game_menu presents)
note "game_menu: $((p1 - p0)) presents in $((FRAME_WINDOW + IDLE_WINDOW)) s on the still main menu"
kill -0 $pid 2>/dev/null || { note "the game ended early:"; cat "$work/game_menu.err" >&2; }
stop $pid
settings 0
launch game_quiet 0 "$GAME"
first_present_ms game_quiet >/dev/null
wait_menu game_quiet
f0=$(shim_field game_quiet frames)
idle=$(idle_pct $pid $IDLE_WINDOW)
note "game_quiet: $(( $(shim_field game_quiet frames) - f0 )) frames run in $IDLE_WINDOW s on the still main menu, music off"
stop $pid
launch bare_idle 0 "$BASE" "$BG_SVG" 3
first_present_ms bare_idle >/dev/null
sleep 1
idle_bare=$(idle_pct $pid $IDLE_WINDOW)
stop $pid

# The baseline's memory after its one present.
launch base_once 0 "$BASE" "$BG_SVG" 1
first_present_ms base_once >/dev/null
sleep 1
rss_base=$(hwm_kb $pid)
stop $pid

# A drawn frame against the baseline's, by turns: the game's main menu drawn and presented
# every frame (exposed each frame), then the baseline drawing its background every frame.
# The GL rasteriser's threads make one window noisy, so the median of a few counts.
: >"$work/cpf.redraw"; : >"$work/cpf.base"
for i in $(seq "$FRAME_ROUNDS"); do
    settings
    launch game_redraw$i 1 "$GAME"
    first_present_ms game_redraw$i >/dev/null
    sleep $MENU_WAIT
    [ "$i" -eq 1 ] && grep -q libLLVM /proc/$pid/maps 2>/dev/null &&
        note "the renderer here is OpenGL rasterised on the CPU (Mesa llvmpipe)"
    cpu_per_frame game_redraw$i $pid $FRAME_WINDOW >>"$work/cpf.redraw"; echo >>"$work/cpf.redraw"
    stop $pid
    launch base_frames$i 0 "$BASE" "$BG_SVG" 2
    first_present_ms base_frames$i >/dev/null
    sleep 1
    cpu_per_frame base_frames$i $pid $FRAME_WINDOW >>"$work/cpf.base"; echo >>"$work/cpf.base"
    stop $pid
done
cpf_redraw=$(median <"$work/cpf.redraw"); cpf_base=$(median <"$work/cpf.base")
note "CPU us per drawn frame, game: $(awk '{ printf "%.0f ", $1 / 1000 }' "$work/cpf.redraw")baseline: $(awk '{ printf "%.0f ", $1 / 1000 }' "$work/cpf.base")"

# The play-through at every display shape: the late animated frames (a present more than 20 ms
# after the one in the frame before), the longest frame beyond one sixtieth of a second (a
# screen change that holds the picture), and the peak memory at its end,
# against the bare program's in a display of that size, its whole window painted.
declare -A late worst_at rss_over rasterised raster_ms made_again
worst=0
for shape in $PLAY_SHAPES; do
    HASH=0 CENTJES_SHIM_RASTER=$work/play_$shape/raster.log \
        timeout 600 bash bench/playthrough.sh "$GAME" "$SHIM" "$shape" "$work/play_$shape" 2>>"$work/play.err" ||
            note "$(tail -n 1 "$work/play.err")"
    # A sleep on a still screen ("s" to "w") is neither a late frame nor a long one: the
    # frames after it are measured from the moment it woke.
    read -r pct w < <(awk '
        $1 == "s" { havep = 0; havef = 0 }
        $1 == "w" { ft = $3; havef = 1 }
        $1 == "p" { if (havep && $2 == pf + 1) { anim++; if ($3 - pt > 20) late++ } pf = $2; pt = $3; havep = 1 }
        $1 == "f" { if (havep && havef) { d = $3 - ft - 1000 / 60; if (d > worst) worst = d } ft = $3; havef = 1 }
        END { printf "%.2f %.1f\n", anim ? 100 * late / anim : 100, worst }' "$work/play_$shape/shim.log" 2>/dev/null)
    late[$shape]=${pct:-nan}
    worst_at[$shape]=${w:-nan}
    # Every SVG rasterised on the road: how many, the CPU they took, and how many of them were
    # made again at a size made before (the goal: none).
    read -r n_img ms_img again < <(awk '{ n++; ms += $3; k = $1 " " $2; if (k in seen) again++; seen[k] = 1 }
        END { printf "%d %.0f %d\n", n, ms, again }' "$work/play_$shape/raster.log" 2>/dev/null)
    rasterised[$shape]=${n_img:-nan}; raster_ms[$shape]=${ms_img:-nan}; made_again[$shape]=${again:-nan}
    note "play-through $shape made again: $(awk '{ k = $1 " " $2; if (k in seen) print k; seen[k] = 1 }' "$work/play_$shape/raster.log" 2>/dev/null | sed 's|.*/||' | sort | uniq -c | sort -rn | head -8 | tr '\n' ';')"
    worst=$(calc '%.1f' "(${w:-0} > $worst) ? ${w:-0} : $worst")
    note "play-through $shape: $(grep -c -x Gehaald "$work/play_$shape/err" 2>/dev/null) exercises solved, $pct % late, longest frame +${w} ms"
    # The peak memory at the road's end against the bare program's in a display of that size.
    (
        source tests/xvfb.sh
        start_xvfb "$shape" wm
        SDL_AUDIODRIVER=dummy "$BASE" "$BG_SVG" 4 2>/dev/null & b=$!
        sleep 1.5
        awk '/^VmHWM:/ { print $2 }' /proc/$b/status >"$work/bare_hwm_kb.$shape"
        kill $b; wait $b 2>/dev/null
        kill $WM_PID $XVFB_PID 2>/dev/null
    )
    rss_play=$(cat "$work/play_$shape/hwm_kb" 2>/dev/null); rss_bare=$(cat "$work/bare_hwm_kb.$shape" 2>/dev/null)
    rss_over[$shape]=$(calc '%.1f' "(${rss_play:-0} - ${rss_bare:-0}) / 1024")
done

# From a tap on game 1's speaker to the first samples of the voice in the mix: the real game
# in a real window under Xvfb, espeak-ng, SDL's disk driver as the device
# (tests/speech_audio.cpp), three runs of the three languages; the median counts.
: >"$work/voice.ms"
if [ -x "$BUILD/centjes_speech_audio" ]; then
    for _ in 1 2 3; do
        timeout 120 bash tests/speech_audio.sh "$BUILD/centjes_speech_audio" 2>/dev/null |
            sed -n 's/.*tap to speak() within \([0-9.]*\) ms.*first samples in the mix \([0-9.-]*\) ms.*/\1 \2/p' |
            awk '$2 >= 0 { print $1 + $2 }' >>"$work/voice.ms"
    done
fi
note "tap to voice (ms): $(tr '\n' ' ' <"$work/voice.ms")"
voice=$(median <"$work/voice.ms")

line load_avg_1min "$(cut -d' ' -f1 /proc/loadavg)"   # the machine is shared: timings are as noisy as this
line startup_ms "$sg"
line startup_baseline_ms "$sb"
line startup_vs_baseline "$(calc '%.2f' "$sg / $sb")"
# On a still menu the game builds no frame at all now: no CPU per frame to give.
if [ "$cpf_game" = nan ]; then line frame_cpu_us nan; else line frame_cpu_us "$(calc '%.1f' "$cpf_game / 1000")"; fi
line frame_cpu_baseline_us "$(calc '%.1f' "$cpf_base / 1000")"
if [ "$cpf_game" = nan ]; then line frame_cpu_vs_baseline nan; else line frame_cpu_vs_baseline "$(calc '%.3f' "$cpf_game / $cpf_base")"; fi
line frame_cpu_redraw_us "$(calc '%.1f' "$cpf_redraw / 1000")"
line frame_cpu_redraw_vs_baseline "$(calc '%.2f' "$cpf_redraw / $cpf_base")"
line rss_mb "$(calc '%.1f' "${rss_game:-0} / 1024")"
line rss_baseline_mb "$(calc '%.1f' "${rss_base:-0} / 1024")"
line rss_vs_baseline_mb "$(calc '%.1f' "(${rss_game:-0} - ${rss_base:-0}) / 1024")"
line idle_cpu_pct "$idle"
line idle_cpu_music_pct "$idle_music"
line idle_cpu_bare_pct "$idle_bare"
for shape in $PLAY_SHAPES; do line late_frames_pct_$shape "${late[$shape]}"; done
line worst_screen_change_ms "$worst"
for shape in $PLAY_SHAPES; do line worst_screen_change_ms_$shape "${worst_at[$shape]}"; done
for shape in 1920x1080 $OTHER_SHAPES; do line first_frame_vs_bare_$shape "${first_vs_bare[$shape]}"; done
for shape in $PLAY_SHAPES; do line rss_over_bare_mb_$shape "${rss_over[$shape]}"; done
for shape in $PLAY_SHAPES; do
    line rasterised_images_per_playthrough_$shape "${rasterised[$shape]}"
    line raster_cpu_ms_per_playthrough_$shape "${raster_ms[$shape]}"
    line rasterised_again_per_playthrough_$shape "${made_again[$shape]}"
done
line speech_tap_to_voice_ms "$voice"
