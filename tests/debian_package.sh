#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package as a distribution builds it: the tarball of `make dist`, unpacked
# and built by `dpkg-buildpackage -us -uc` with no network at all (a network namespace of its
# own), checked by lintian; then the .deb installed by dpkg into a throwaway root (an overlay
# over this machine's root, in a mount namespace of its own, gone afterwards), where the
# autopkgtests of debian/tests run as autopkgtest runs them: from the source tree, against
# the installed game.
set -u
SRC=$(cd "$(dirname "$0")/.." && pwd)
TW=${1:?unpacked Twemoji folder}
[ "$(id -u)" -eq 0 ] || { echo "debian package: needs root for the throwaway root; skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ok=1
fail() { echo "FAIL: $*"; ok=0; }

TWEMOJI_DIR=$TW bash "$SRC/tools/dist.sh" "$work/out" >/dev/null || { echo "FAIL: make dist"; exit 1; }
tarball=$(ls "$work"/out/centjes-*.tar.gz)
tar -tzf "$tarball" | grep -q '^centjes-[0-9.]*/twemoji/1f1f3-1f1f1\.svg$' || fail "no Twemoji pictures in the tarball"
tar -xzf "$tarball" -C "$work/out"
tree=$(ls -d "$work"/out/centjes-*/)
# Without the build-time run of the headless tests (make test runs them already): nocheck.
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=8 nocheck" DEB_BUILD_PROFILES=nocheck unshare -n dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log"; echo "FAIL: dpkg-buildpackage"; exit 1; }
deb=$(ls "$work"/out/centjes_*_*.deb)
ls "$work"/out/centjes_*.dsc "$work"/out/centjes_*.debian.tar.* >/dev/null || fail "no source package"
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian on the .deb"; }
dpkg-deb -f "$deb" Depends | grep -q fonts-sil-andika || fail "no dependency on the fonts"

# The throwaway root; what this machine has of the game before, to compare after.
host_state() { dpkg-query -W -f='${Status} ${Version}' centjes 2>/dev/null; ls -d /usr/games/centjes /usr/share/games/centjes 2>/dev/null; }
before=$(host_state)
root=$work/root
mkdir -p "$root" "$work/upper" "$work/ovl"
cp "$deb" "$work/centjes.deb"
deps=$(sed -n 's/^Depends: *//p' "$tree/debian/tests/control" | tr ',' '\n' | sed 's/ //g' | grep -v '^centjes$' | tr '\n' ' ')
unshare --mount --fork bash -c '
  set -e
  root=$1 work=$2 tree=$3 deps=$4
  mount --make-rprivate /
  mount -t overlay overlay -o lowerdir=/,upperdir=$work/upper,workdir=$work/ovl "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  mkdir -p "$root/tmp/src"
  cp -a "$tree/." "$root/tmp/src/"
  cp "$work/centjes.deb" "$root/tmp/"
  chroot "$root" /bin/bash -c "
    set -e
    for p in $deps; do dpkg-query -W -f=\"\\\${Status}\" \$p 2>/dev/null | grep -q \"install ok installed\" || { echo \"test dependency \$p missing\"; exit 1; }; done
    dpkg -i /tmp/centjes.deb >/dev/null
    cd /tmp/src
    for t in \$(sed -n \"s/^Tests: *//p\" debian/tests/control); do
      AUTOPKGTEST_TMP=\$(mktemp -d) AUTOPKGTEST_ARTIFACTS=\$(mktemp -d) debian/tests/\$t || { echo \"autopkgtest \$t failed\"; exit 1; }
    done
    dpkg --purge centjes >/dev/null
    [ ! -e /usr/games/centjes ] && [ ! -e /usr/share/games/centjes ]
  "
' _ "$root" "$work" "$tree" "$deps" >"$work/root.log" 2>&1 || { cat "$work/root.log"; fail "autopkgtest in the throwaway root"; }
grep -q "smoke: ok" "$work/root.log" || fail "the smoke test did not run: $(cat "$work/root.log")"
[ "$(host_state)" = "$before" ] || fail "the install reached this machine: $(host_state)"

[ $ok -eq 1 ] && { echo "debian package: ok ($(du -k "$deb" | cut -f1) KiB)"; exit 0; }
exit 1
