#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The voice in the real game, in a real window under Xvfb: SDL's disk driver writes what is
# played to a file, which the check reads back (tests/speech_audio.cpp).
set -u
bin=${1:?binary}
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x720
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" "$bin" 2>"$work/err"
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: status $rc"; cat "$work/err"; }
exit $rc
