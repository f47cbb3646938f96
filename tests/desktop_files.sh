#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu entry and the AppStream data pass Debian's validators and name the game's
# categories (a game, for education, for children) and its icon.
set -u
DIST=${1:?folder of the built desktop files}
ID=${2:?the app id}
ok=1
fail() { echo "FAIL: $*"; ok=0; }
# By the id: a build folder may still hold the files of an earlier id.
id=$ID
desktop=$DIST/$id.desktop
meta=$DIST/$id.metainfo.xml

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$meta" >"$DIST/validate.out" 2>&1 || fail "appstreamcli validate"
grep -E "^[EWIP]: " "$DIST/validate.out" && fail "appstreamcli validate --pedantic has remarks"
cats=$(sed -n 's/^Categories=//p' "$desktop")
for c in Game Education KidsGame; do
  [[ ";$cats" == *";$c;"* ]] || fail "category $c missing: $cats"
done
grep -qx "Icon=$id" "$desktop" || fail "icon is not named $id"
grep -qx "Exec=centjes" "$desktop" || fail "Exec: $(grep ^Exec= "$desktop")"
grep -q "<id>$id</id>" "$meta" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo does not launch $id.desktop"
# The menu entry speaks the game's three languages.
for k in Comment Keywords; do
  for l in nl fr; do grep -q "^$k\[$l\]=." "$desktop" || fail "no $k[$l]"; done
done
# The store page: every screenshot it names is kept in dist/screenshots at 1920 x 1080, in
# each language; the languages, a release with notes, the licences and a content rating.
SRC=$(cd "$(dirname "$0")/.." && pwd)
shots=$(grep -o '<image[^>]*>[^<]*' "$meta" | sed 's/.*>//')
[ "$(echo "$shots" | grep -c .)" -ge 3 ] || fail "fewer than three screenshots"
for url in $shots; do
  f=$SRC/dist/screenshots/$(basename "$url")
  [ "$(identify -format '%wx%h' "$f" 2>/dev/null)" = 1920x1080 ] || fail "screenshot $url: no 1920x1080 file $f"
done
for l in nl en fr; do
  grep -q "<lang percentage=\"100\">$l</lang>" "$meta" || fail "language $l not listed"
  echo "$shots" | grep -q -- "-$l\.png$" || fail "no screenshot in $l"
done
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0 AND CC-BY-4.0</project_license>" "$meta" || fail "project_license"
grep -q '<content_rating type="oars-1.1"' "$meta" || fail "no content rating"
sed -n '/<release /,/<\/release>/p' "$meta" | grep -q "<li>" || fail "no release notes"
# The web addresses are named once (cmake/install.cmake); the Debian files say the same.
home=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$meta")
bugs=$(sed -n 's|.*<url type="bugtracker">\(.*\)</url>.*|\1|p' "$meta")
[ -n "$home" ] && [ -n "$bugs" ] || fail "no homepage or bugtracker URL"
grep -qx "Homepage: $home" "$SRC/debian/control" || fail "debian/control's Homepage is not $home"
grep -qx "Bug-Database: $bugs" "$SRC/debian/upstream/metadata" || fail "debian/upstream/metadata's Bug-Database is not $bugs"
grep -q "^$home" "$SRC/debian/watch" || fail "debian/watch does not look under $home"
[ $ok -eq 1 ] && { echo "desktop files: ok"; exit 0; }
exit 1
