# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of the program: `cpack --preset deb` (or `cpack -G DEB`
# in a build folder). Its dependencies come from the binary's shared
# libraries (dpkg-shlibdeps), not from a hand-written list.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pole-figury)
set(CPACK_PACKAGE_VENDOR "Pole figury")
set(CPACK_PACKAGE_CONTACT "Pole figury developers <developers@polefigury.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "area of a rectangle or a circle, in a small Polish window")
set(CPACK_PACKAGE_DESCRIPTION "Pole figury computes the area of a rectangle from its two sides or of a
circle from its radius. Numbers are read and written the way the user's
locale writes them.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
