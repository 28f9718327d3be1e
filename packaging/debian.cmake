# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, installed under /usr. The install rules see the real
# prefix (/usr, with the staging folder as DESTDIR), so the menu entry they
# write names the program as an installed /usr program.
set(CPACK_GENERATOR DEB)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME ${TRAINER_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Veldaran3 trainer developers")
set(CPACK_PACKAGE_CONTACT "Veldaran3 trainer developers <veldaran3-trainer@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for Veldaran3 (Kov3.exe) under Wine or Proton")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision of the upstream version: the package is not a
# Debian-native one, so its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary is the control file's first description line; CPack indents
# this text below it.
set(CPACK_PACKAGE_DESCRIPTION
"While the role-playing game Veldaran3 runs under Wine or Proton, the trainer
finds it and edits its party members' statistics (also locked at a value),
experience, money and random encounters, with system-wide hot keys to end a
battle and to move across the world map.")
# The libraries the program links come from dpkg-shlibdeps; these are what it
# needs besides them: OpenAL (loaded when the first clip plays, so
# dpkg-shlibdeps cannot see it), a Chinese font for its windows, and xdg-open
# for its link buttons. Qt's X11 platform plugin comes with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopenal1, fonts-wqy-microhei, xdg-utils")

# Two packages made from the same tree are the same bytes: cpack dates every
# entry of the package's archives at SOURCE_DATE_EPOCH, which
# package_time.cmake sets for it from the build's fixed moment unless the one
# who packages sets it.
set(CPACK_TRAINER_SOURCE_DATE_EPOCH ${TRAINER_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)

include(CPack)
