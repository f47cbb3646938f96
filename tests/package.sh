#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: built from this build tree, checked by lintian,
# unpacked into a temporary root (no installation on this machine), and the unpacked game
# started through the real-window smoke test, finding its pictures from its own folder.
set -u
BUILD=${1:?build folder}
VERSION=${2:?version}
SRC=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ok=1
fail() { echo "FAIL: $*"; ok=0; }

cpack --config "$BUILD/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb made"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = centjes ] || fail "package name $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version), not $VERSION"
[ "$(field Section)" = games ] || fail "section $(field Section)"
# Our own dependency, and the libraries dpkg-shlibdeps found in the binary.
for dep in fonts-sil-andika libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libc6; do
  field Depends | tr ',' '\n' | grep -q "^ *$dep\( (\|$\)" || fail "no dependency on $dep: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 2 ] || fail "no long description"

lintian "$deb" >"$work/lintian" 2>&1
grep "^E:" "$work/lintian" && fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
data=$root/usr/share/games/centjes
[ -x "$root/usr/games/centjes" ] || fail "no binary in /usr/games"
[ "$(ls "$data/img" | sort)" = "$(ls "$SRC/assets/img" | grep '\.svg$' | sort)" ] || fail "pictures differ from assets/img"
# Only the Twemoji pictures the game uses.
used=$(grep -v '^#' "$SRC/assets/twemoji.txt" | grep . | sed 's/$/.svg/' | sort)
[ "$(ls "$data/twemoji" | sort)" = "$used" ] || fail "Twemoji pictures differ from assets/twemoji.txt: $(ls "$data/twemoji" | tr '\n' ' ')"
grep -q "CC-BY 4.0" "$data/LICENSE-ART.md" 2>/dev/null || fail "no CC-BY 4.0 notice in LICENSE-ART.md"
[ -z "$(find "$root" -name '*.ttf' -o -name '*.otf')" ] || fail "fonts copied into the package"
grep -q "^License: CC-BY-4.0" "$root/usr/share/doc/centjes/copyright" 2>/dev/null || fail "copyright file"
zcat "$root/usr/share/doc/centjes/changelog.gz" 2>/dev/null | head -1 | grep -q "^centjes ($VERSION)" || fail "changelog"
zcat "$root/usr/share/man/man6/centjes.6.gz" 2>/dev/null | grep -qF -- '.B \-\-window' || fail "manual page"
appstreamcli validate-tree --no-net --strict "$root" >"$work/tree" 2>&1 || { cat "$work/tree"; fail "appstream tree"; }
icons=$root/usr/share/icons/hicolor
[ -f "$icons/scalable/apps/nl.centjes.centjes.svg" ] || fail "no scalable icon"
for png in "$icons"/*x*/apps/nl.centjes.centjes.png; do
  want=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "$want" ] || fail "icon $png is not $want"
done
[ "$(ls -d "$icons"/*x*/apps/nl.centjes.centjes.png 2>/dev/null | wc -l)" -ge 6 ] || fail "too few icon sizes"

# The unpacked game, away from the build tree, as the smoke test starts the real one.
bash "$SRC/tests/smoke.sh" "$root/usr/games/centjes" || fail "unpacked game failed the smoke test"

if [ $ok -eq 1 ]; then echo "package: ok ($(du -k "$deb" | cut -f1) KiB, $(grep -c '^[EWI]:' "$work/lintian") lintian notes)"; exit 0; fi
echo "--- lintian"; cat "$work/lintian"
exit 1
