#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target for a while from the seeds kept here, on a copy (new finds stay out
# of the repository), and prints its executions and coverage. Usage: run.sh BUILD_DIR SECONDS
set -u
BUILD=${1:?build folder}
SECONDS_EACH=${2:-180}
here=$(cd "$(dirname "$0")" && pwd)
# The settings target saves twice per input; a folder in memory keeps the flushes cheap.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ok=1
for target in settings numeric; do
    mkdir -p "$work/$target"
    cp "$here/corpus/$target/"* "$work/$target/"
    echo "fuzz: $target for $SECONDS_EACH s"
    (cd "$work" && "$OLDPWD/$BUILD/fuzz_$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -max_len=4096 -timeout=10 -rss_limit_mb=4096 "$work/$target" >"$work/$target.log" 2>&1)
    st=$?
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')
    cov=$(grep -oE '(#[0-9]+\s+(DONE|pulse|NEW|REDUCE)\s+cov: [0-9]+ ft: [0-9]+)' "$work/$target.log" | tail -1 |
          grep -oE 'cov: [0-9]+ ft: [0-9]+')
    echo "fuzz: $target: ${execs:-?} executions, ${cov:-coverage ?}, corpus $(ls "$work/$target" | wc -l) inputs"
    if [ $st -ne 0 ]; then
        ok=0
        echo "fuzz: $target FAILED (status $st):"
        grep -v '^#\|^INFO\|^MERGE' "$work/$target.log" | tail -30
        for f in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
            [ -e "$f" ] || continue
            mkdir -p "$BUILD/fuzz-finds" && cp "$f" "$BUILD/fuzz-finds/"
            echo "fuzz: the input is kept in $BUILD/fuzz-finds/$(basename "$f")"
        done
    fi
done
[ $ok -eq 1 ] && echo "fuzz: ok"
[ $ok -eq 1 ]
