#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu entry and the AppStream data pass Debian's validators and name the game's
# categories (a game, for education, for children) and its icon.
set -u
DIST=${1:?folder of the built desktop files}
ok=1
fail() { echo "FAIL: $*"; ok=0; }
desktop=$(ls "$DIST"/*.desktop | head -1)
meta=$(ls "$DIST"/*.metainfo.xml | head -1)
id=$(basename "$desktop" .desktop)

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$meta" || fail "appstreamcli validate"
cats=$(sed -n 's/^Categories=//p' "$desktop")
for c in Game Education KidsGame; do
  [[ ";$cats" == *";$c;"* ]] || fail "category $c missing: $cats"
done
grep -qx "Icon=$id" "$desktop" || fail "icon is not named $id"
grep -qx "Exec=centjes" "$desktop" || fail "Exec: $(grep ^Exec= "$desktop")"
grep -q "<id>$id</id>" "$meta" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo does not launch $id.desktop"
[ $ok -eq 1 ] && { echo "desktop files: ok"; exit 0; }
exit 1
