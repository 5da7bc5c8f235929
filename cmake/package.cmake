# A Debian package of exactly what `cmake --install` puts in place:
#   cmake --build build-release --target package
# dpkg-shlibdeps names the libraries the program links (Qt, fontconfig, the
# C++ runtime); the plugin that draws the SVG window icon is loaded at run
# time, so no tool can see it and it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tollivar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for NPC AI script files")
set(CPACK_PACKAGE_DESCRIPTION
  "Tollivar edits the NPC AI script files of a game: UTF-16 text files written
in a small C-like script language. It colours the script and the names of the
game's items, NPCs and pages, indents with tabs as you type, and opens and
saves the files byte for byte in their one format.")
set(CPACK_PACKAGE_CONTACT "Tollivar developers" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window icon's plugin; Qt's own Korean texts for its buttons and dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, qt6-translations-l10n")
include(CPack)
