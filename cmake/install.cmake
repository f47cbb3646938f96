# SPDX-License-Identifier: GPL-3.0-or-later
# Installed like a Debian game: the binary under games/, its data under share/games/centjes,
# the fonts from the system's font package (a dependency, not a copy), a menu entry, icons in
# the hicolor theme, AppStream data, a manual page, and the copyright and changelog files.
include(GNUInstallDirs)
set(CENTJES_INSTALL_BINDIR games CACHE STRING "where the binary goes, under the prefix")
set(CENTJES_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/centjes CACHE STRING
    "where the pictures go, under the prefix")
set(CENTJES_APP_ID nl.centjes.centjes)  # lower case, as AppStream wants a component id
set(CENTJES_RELEASE_DATE 2027-01-02)
# The project's web addresses, placeholders until it has a home. The menu entry's store page
# and the manual take them from here; debian/control, debian/upstream/metadata and
# debian/watch repeat them, and tests/desktop_files.sh checks that they agree.
set(CENTJES_HOMEPAGE "https://centjes.example.org/")
set(CENTJES_BUGTRACKER "https://centjes.example.org/issues")
set(CENTJES_SCREENSHOTS "${CENTJES_HOMEPAGE}screenshots/")

# The binary finds its data from its own folder, so a moved or unpacked tree works too; the
# configured folder is the last resort.
foreach(d BINDIR DATADIR)
  if(IS_ABSOLUTE "${CENTJES_INSTALL_${d}}")
    set(CENTJES_FULL_${d} "${CENTJES_INSTALL_${d}}")
  else()
    set(CENTJES_FULL_${d} "${CMAKE_INSTALL_PREFIX}/${CENTJES_INSTALL_${d}}")
  endif()
endforeach()
file(RELATIVE_PATH CENTJES_DATA_RELATIVE "${CENTJES_FULL_BINDIR}" "${CENTJES_FULL_DATADIR}")
target_compile_definitions(centjes PRIVATE
  CENTJES_VERSION="${PROJECT_VERSION}"
  CENTJES_DATA_RELATIVE="${CENTJES_DATA_RELATIVE}"
  CENTJES_DATA_DIR="${CENTJES_FULL_DATADIR}"
  CENTJES_FONT_DIR="${ANDIKA_DIR}")

set(DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/centjes.desktop ${DIST_OUT}/${CENTJES_APP_ID}.desktop @ONLY)
configure_file(dist/centjes.metainfo.xml ${DIST_OUT}/${CENTJES_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/centjes.6 ${DIST_OUT}/centjes.6 @ONLY)
configure_file(dist/changelog ${DIST_OUT}/changelog @ONLY)

# PNG icons made from the SVG at build time; manual page and changelog compressed the way
# Debian wants them (best compression, no time stamp).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(CENTJES_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(dist_files)
foreach(size ${CENTJES_ICON_SIZES})
  set(png ${DIST_OUT}/icons/${size}/${CENTJES_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_OUT}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/dist/centjes.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/centjes.svg VERBATIM)
  list(APPEND dist_files ${png})
endforeach()
foreach(f centjes.6 changelog)
  add_custom_command(OUTPUT ${DIST_OUT}/${f}.gz
    COMMAND sh -c "gzip -9nc '${DIST_OUT}/${f}' > '${DIST_OUT}/${f}.gz'"
    DEPENDS ${DIST_OUT}/${f} VERBATIM)
  list(APPEND dist_files ${DIST_OUT}/${f}.gz)
endforeach()
add_custom_target(dist_files ALL DEPENDS ${dist_files})

install(TARGETS centjes RUNTIME DESTINATION ${CENTJES_INSTALL_BINDIR})
install(DIRECTORY assets/img DESTINATION ${CENTJES_INSTALL_DATADIR} FILES_MATCHING PATTERN "*.svg")
# The set-up step unpacks only the Twemoji pictures the game uses.
install(DIRECTORY ${TWEMOJI_DIR}/ DESTINATION ${CENTJES_INSTALL_DATADIR}/twemoji FILES_MATCHING PATTERN "*.svg")
install(FILES LICENSE-ART.md DESTINATION ${CENTJES_INSTALL_DATADIR})
install(FILES ${DIST_OUT}/${CENTJES_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST_OUT}/${CENTJES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/centjes.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${CENTJES_APP_ID}.svg)
foreach(size ${CENTJES_ICON_SIZES})
  install(FILES ${DIST_OUT}/icons/${size}/${CENTJES_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DIST_OUT}/centjes.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES debian/copyright ${DIST_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
