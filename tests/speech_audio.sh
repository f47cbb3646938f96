#!/usr/bin/env bash
# The voice through the real sound device: SDL's disk driver writes what is played to a file,
# which the check reads back (tests/speech_audio.cpp).
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/played.raw" "$bin"
