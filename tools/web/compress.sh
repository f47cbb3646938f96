#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compress.sh SITE: a .br and a .gz sibling of every file of the browser build worth
# compressing, as servers that serve precompressed files (nginx's gzip_static and
# brotli_static, Caddy's precompressed, make serve) send them to browsers that accept them.
# A sibling is made again only when its file changed.
set -euo pipefail
site=$1
for f in "$site"/*.js "$site"/*.wasm "$site"/*.data "$site"/*.html "$site"/*.css "$site"/*.svg "$site"/*.webmanifest; do
  [ -f "$f" ] || continue
  [ "$(stat -c %s "$f")" -ge 1024 ] || { rm -f "$f.br" "$f.gz"; continue; }
  if [ ! -f "$f.br" ] || [ "$f" -nt "$f.br" ]; then brotli -f -q 11 -o "$f.br" "$f"; touch -r "$f" "$f.br"; fi
  if [ ! -f "$f.gz" ] || [ "$f" -nt "$f.gz" ]; then gzip -9 -n -c "$f" > "$f.gz.tmp" && mv "$f.gz.tmp" "$f.gz"; touch -r "$f" "$f.gz"; fi
done
