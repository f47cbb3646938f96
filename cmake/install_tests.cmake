# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed game: its command line, build options, menu entry and package.
add_test(NAME command_line COMMAND bash ${CMAKE_SOURCE_DIR}/tests/command_line.sh
  ${CMAKE_BINARY_DIR}/centjes ${PROJECT_VERSION})
add_test(NAME build_without_tests COMMAND bash ${CMAKE_SOURCE_DIR}/tests/build_options.sh ${TWEMOJI_DIR})
add_test(NAME desktop_entry_and_metainfo COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop_files.sh ${DIST_OUT})
add_test(NAME package_unpacked_real_window COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package.sh
  ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(command_line build_without_tests desktop_entry_and_metainfo package_unpacked_real_window
  PROPERTIES TIMEOUT 180)
# cpack runs the build tree's install, which copies the assets beside the binary again: no
# other test may be reading them meanwhile.
set_tests_properties(package_unpacked_real_window PROPERTIES RUN_SERIAL ON)
