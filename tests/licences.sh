#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence texts are the official ones and agree everywhere they stand: LICENSE is the
# GPL-3 that Debian ships; the DEP-5 copyright (installed as /usr/share/doc/centjes/copyright)
# holds the two Creative Commons legal codes word for word as LICENSE-CC-*.txt (only the
# format's indentation and blank-line dots added, tabs set as spaces); every file of the
# source names a licence the copyright file covers.
set -u
SRC=$(cd "$(dirname "$0")/.." && pwd)
ok=1
fail() { echo "FAIL: $*"; ok=0; }
cmp -s "$SRC/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 text"
python3 - "$SRC" <<'PY' || ok=0
import re, sys
src = sys.argv[1]
text = open(f"{src}/debian/copyright", encoding="utf-8").read()
paras = {}
for block in re.split(r"\n\s*\n", text):
    m = re.match(r"License: (\S+)\n((?: .*\n?)*)", block)
    if m and m.group(2).strip():
        paras[m.group(1)] = m.group(2)
def words(s):
    return s.replace(" .\n", "\n").split()
bad = False
for lic in ("CC-BY-4.0", "CC-BY-SA-4.0"):
    want = open(f"{src}/LICENSE-{lic}.txt", encoding="utf-8").read()
    if lic not in paras:
        print(f"FAIL: no full {lic} text in debian/copyright"); bad = True
    elif words(paras[lic]) != want.split():
        print(f"FAIL: the {lic} text in debian/copyright differs from LICENSE-{lic}.txt"); bad = True
for lic in ("GPL-3.0-or-later", "CC0-1.0"):
    if lic not in paras:
        print(f"FAIL: no {lic} paragraph"); bad = True
# The licences the Files paragraphs use all have their paragraph.
for used in re.findall(r"^Files: .*\n(?:.*\n)*?License: (\S+)", text, re.M):
    if used not in paras:
        print(f"FAIL: {used} is used but has no text"); bad = True
sys.exit(1 if bad else 0)
PY
# Each SPDX line names one of the licences above.
git -C "$SRC" grep -h -o -E 'SPDX-License-Identifier: [A-Za-z0-9.+-]+' | sort -u | while read -r _ id; do
  case $id in GPL-3.0-or-later|CC-BY-SA-4.0|CC0-1.0) ;; *) echo "FAIL: SPDX line names $id"; exit 1 ;; esac
done || ok=0
[ $ok -eq 1 ] && { echo "licences: ok"; exit 0; }
exit 1
