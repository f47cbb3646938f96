# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's page: build-web/game/site holds every file a web server needs.
set(SITE ${CMAKE_BINARY_DIR}/site)
set(ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(ANDIKA_DIR /usr/share/fonts/truetype/andika)
set(TWEMOJI_DIR ${CMAKE_SOURCE_DIR}/build/twemoji CACHE PATH "unpacked Twemoji files (tools/setup.sh)")

# The images and the font, packed into one file the page loads with the game.
add_custom_command(OUTPUT ${ASSET_OUT}/.packed
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASSET_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/img ${ASSET_OUT}/img
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}/fonts
  # The typeface cut down to the characters the game draws: most of the first load otherwise.
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/font_subset.sh ${ANDIKA_DIR}/Andika-Regular.ttf ${ASSET_OUT}/fonts/Andika-Regular.ttf
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/font_subset.sh ${ANDIKA_DIR}/Andika-Bold.ttf ${ASSET_OUT}/fonts/Andika-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TWEMOJI_DIR} ${ASSET_OUT}/twemoji
  COMMAND ${CMAKE_COMMAND} -E touch ${ASSET_OUT}/.packed
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/img ${TWEMOJI_DIR} ${CMAKE_SOURCE_DIR}/tools/web/font_subset.sh
  VERBATIM)
add_custom_target(web_assets DEPENDS ${ASSET_OUT}/.packed)

set(WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")

add_executable(centjes app/main.cpp app/command_line.cpp)
target_link_libraries(centjes PRIVATE centjes_game centjes_sdl)
target_link_options(centjes PRIVATE ${WEB_LINK} "SHELL:--preload-file ${ASSET_OUT}@/assets"
  "SHELL:--exclude-file ${ASSET_OUT}/.packed" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/defaults.js")
set_target_properties(centjes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE} SUFFIX .js
  LINK_DEPENDS "${ASSET_OUT}/.packed;${CMAKE_SOURCE_DIR}/web/library.js;${CMAKE_SOURCE_DIR}/web/storage.js;${CMAKE_SOURCE_DIR}/web/defaults.js;${CMAKE_SOURCE_DIR}/web/index.html;${CMAKE_SOURCE_DIR}/web/page.js;${CMAKE_SOURCE_DIR}/web/page.css;${CMAKE_SOURCE_DIR}/web/sw.js;${CMAKE_SOURCE_DIR}/web/manifest.webmanifest")
add_dependencies(centjes web_assets)

# The page around the game, and a service worker whose cache is named after what it keeps,
# so a new build replaces an old one.
# The icon as pictures too: home screens that take no SVG (iOS, older Android) want PNGs.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ICON ${CMAKE_SOURCE_DIR}/assets/img/spr_1euro.svg)
add_custom_command(TARGET centjes POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/page.js
          ${CMAKE_SOURCE_DIR}/web/page.css ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON} ${SITE}/icon.svg
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 -o ${SITE}/icon-192.png ${ICON}
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${SITE}/icon-512.png ${ICON}
  COMMAND ${RSVG_CONVERT} -w 180 -h 180 -b "#000000" -o ${SITE}/apple-touch-icon.png ${ICON}
  # The credits and licences, as the desktop game's copyright file has them.
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/credits.html ${CMAKE_SOURCE_DIR}/dist/credits.css ${CMAKE_SOURCE_DIR}/LICENSE
    ${CMAKE_SOURCE_DIR}/LICENSE-CC-BY-SA-4.0.txt ${CMAKE_SOURCE_DIR}/LICENSE-CC-BY-4.0.txt ${CMAKE_SOURCE_DIR}/LICENSE-ART.md ${SITE}/
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/web/stamp.cmake
  # Compressed siblings of the larger files, for servers that serve precompressed files (and
  # make serve): the same bytes to the game, a fraction of them over the network.
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/compress.sh ${SITE}
  VERBATIM)

# The yardstick for the page's figures: a bare SDL2 program built and served the same way that
# shows one small image, drawn as the game draws on the same page (make bench-web).
add_executable(centjes_bare web/bare.c)
target_link_libraries(centjes_bare PRIVATE PkgConfig::SDL)
target_link_options(centjes_bare PRIVATE ${WEB_LINK}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/img/spr_1euro.svg@/assets/img/spr_1euro.svg")
set_target_properties(centjes_bare PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare SUFFIX .js
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
add_custom_command(TARGET centjes_bare POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/bare.html ${CMAKE_BINARY_DIR}/bare/index.html
  # Served as the game is: its larger files as compressed siblings.
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/compress.sh ${CMAKE_BINARY_DIR}/bare
  VERBATIM)
