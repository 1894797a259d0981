# `make package`: a Debian package of what `make install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "MIV developers <miv@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit conversion calculator for the 80 x 25 text screen")
set(CPACK_PACKAGE_DESCRIPTION "MIV converts between units from letter-indexed tables, hands \
results to a scientific calculator, keeps four memory cells and shows a reference text. The \
utilities quordell, mivdat and topgen sort and index tables and the reference text of one's own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link (ncursesw and its terminfo library among them) become the
# package's dependencies, with the versions the build used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
