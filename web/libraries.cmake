# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's libraries: SDL2 and friends as built by tools/web/libs.sh, in place of
# the desktop's pkg-config packages, under the same target names.
set(CENTJES_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build-web/prefix CACHE PATH "libraries built by tools/web/libs.sh")
if(NOT EXISTS ${CENTJES_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${CENTJES_WEB_PREFIX}: run tools/web/libs.sh (make web does)")
endif()

add_library(PkgConfig::SDL INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL INTERFACE ${CENTJES_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL INTERFACE
  ${CENTJES_WEB_PREFIX}/lib/libSDL2_image.a ${CENTJES_WEB_PREFIX}/lib/libSDL2_ttf.a
  ${CENTJES_WEB_PREFIX}/lib/libfreetype.a
  ${CENTJES_WEB_PREFIX}/lib/libSDL2.a)
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE INTERFACE ${CENTJES_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SQLITE INTERFACE ${CENTJES_WEB_PREFIX}/lib/libsqlite3.a)
add_library(PkgConfig::INIH INTERFACE IMPORTED)  # the settings reader is the game's own

# The browser's main loop, storage and voices.
set(CENTJES_TARGET_SOURCES platform/web_app.cpp platform/web_speech.cpp)
