# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed game: its command line, build options, menu entry and package.
add_test(NAME command_line COMMAND bash ${CMAKE_SOURCE_DIR}/tests/command_line.sh
  ${CMAKE_BINARY_DIR}/centjes ${PROJECT_VERSION})
add_test(NAME build_without_tests COMMAND bash ${CMAKE_SOURCE_DIR}/tests/build_options.sh ${TWEMOJI_DIR})
add_test(NAME desktop_entry_and_metainfo COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop_files.sh ${DIST_OUT} ${CENTJES_APP_ID})
add_test(NAME package_unpacked_real_window COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package.sh
  ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(command_line build_without_tests desktop_entry_and_metainfo package_unpacked_real_window
  PROPERTIES TIMEOUT 180)
# cpack runs the build tree's install, which copies the assets beside the binary again: no
# other test may be reading them meanwhile.
set_tests_properties(package_unpacked_real_window PROPERTIES RUN_SERIAL ON)
add_test(NAME licence_texts COMMAND bash ${CMAKE_SOURCE_DIR}/tests/licences.sh)
set_tests_properties(licence_texts PROPERTIES TIMEOUT 60)

# The Debian packaging, once per `make test` (the build tree made with clang leaves it out):
# `make package` twice from fresh clones, compared bit for bit; the source package built
# offline from `make dist`'s tarball, and its autopkgtest in a throwaway root. Each builds the
# game, so they claim several processors.
option(CENTJES_PACKAGE_TESTS "build the Debian packages in the tests" ${CMAKE_COMPILER_IS_GNUCXX})
if(CENTJES_PACKAGE_TESTS)
  add_test(NAME reproducible_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/reproducible_package.sh ${TWEMOJI_DIR})
  add_test(NAME debian_source_package_autopkgtest COMMAND bash ${CMAKE_SOURCE_DIR}/tests/debian_package.sh ${TWEMOJI_DIR})
  set_tests_properties(reproducible_package debian_source_package_autopkgtest PROPERTIES
    TIMEOUT 900 PROCESSORS 4 SKIP_RETURN_CODE 77)
endif()
