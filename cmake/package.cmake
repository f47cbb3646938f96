# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a .deb of the installed game. Shared-library dependencies are worked out by
# dpkg-shlibdeps; the fonts come from Debian's own package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME centjes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Centjes team")
set(CPACK_PACKAGE_CONTACT "The Centjes team <centjes@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game for children to learn counting with euro money")
set(CPACK_PACKAGE_DESCRIPTION "Centjes is a touch-screen game in which children of Dutch primary-school
groups 3 to 8 (ages 6 to 12) learn to count and calculate with euro coins
and notes, in Dutch, English or French. Six games at three school levels:
lay down an amount, count the money shown, work out the change, add two
products, add two prices from a shop's price list and add the three prices
on a receipt. Parents and teachers adjust it in a guarded settings popup.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-sil-andika)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
