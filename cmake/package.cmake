# `make package`: a Debian package of what `make install` installs, under /usr, in the form
# Debian's policy and lintian expect: version 1.4-1 (a Debian revision, so not a native
# package), binaries stripped, manual pages compressed, the machine-readable copyright and the
# Debian changelog in /usr/share/doc/miv. cmake/deb_staging.cmake finishes the staged tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "MIV maintainers <maintainers@miv-calculator.org>")
# PLACEHOLDER: the tree names no web page of the project, only the maintainers' mail domain, so
# the package's Homepage field points there until the real address is set here (or with
# -DMIV_HOMEPAGE=...).
set(MIV_HOMEPAGE "https://miv-calculator.org/" CACHE STRING
    "The project's web page, the package's Homepage field (a placeholder until set)")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIV_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit conversion calculator for the 80 x 25 text screen")
# The lines below the summary, as the control file shows them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "MIV converts values between units from letter-indexed conversion tables,
with the decimal exactness of the tables' factors. It hands results to a
scientific calculator, keeps four memory cells from run to run, shows a
reference text whose numbers can be picked into the cells, and echoes
conversions to a printer file.
.
The utilities quordell, mivdat and topgen sort and index conversion tables
and reference texts of one's own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link (ncursesw and its terminfo library among them) become the
# package's dependencies, with the versions the build used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The prompt loads libedit when it opens (dlopen), which shlibdeps cannot see: named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libedit2")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_staging.cmake)
set(CPACK_MIV_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_MIV_OBJCOPY ${CMAKE_OBJCOPY})
include(CPack)
