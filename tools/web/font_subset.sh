#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# font_subset.sh IN OUT: the typeface cut down to the characters the game draws, for the
# browser build's first load (Andika's two faces are most of the data file otherwise). Every
# text of the game is Dutch, English or French: Latin letters with their accents, digits, the
# euro sign and punctuation. tests/font_subset_test.cpp checks every text of the game against
# the result. Hinting and layout features are kept: the text looks as on the desktop.
set -euo pipefail
in=$1 out=$2
CHARS="U+0020-007E,U+00A0-017F,U+2010-2015,U+2018-201E,U+2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122,U+2212"
mkdir -p "$(dirname "$out")"
# Debian's subsetter, whatever python3 comes first on PATH. It drops Andika's Graphite tables
# (the game's text is drawn by FreeType, which does not read them) and says so: not worth a line.
pyftsubset "$in" --output-file="$out.tmp" --unicodes="$CHARS" --layout-features='*' --notdef-outline \
  2> >(grep -v "NOT subset" >&2)
mv "$out.tmp" "$out"
