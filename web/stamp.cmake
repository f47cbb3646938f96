# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SITE/sw.js from TEMPLATE: the files it keeps with their SHA-256, and a cache name
# made of them.
set(sum "")
set(files "")
foreach(f index.html storage.js page.js page.css centjes.js centjes.wasm centjes.data manifest.webmanifest icon.svg icon-192.png icon-512.png
          apple-touch-icon.png)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND sum ${h})
  string(APPEND files "\n  '${f}': '${h}',")
endforeach()
string(SHA256 version "${sum}")
string(SUBSTRING ${version} 0 16 CENTJES_SITE_VERSION)
set(CENTJES_SITE_FILES "{${files}\n}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
