# `cpack -G DEB` in the build tree makes the Debian package kv-item-viewer:
# the viewer, its desktop entry, icon, MIME type, AppStream metainfo and
# manual page. Its dependencies come from the binary (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kv-item-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KV Item Viewer developers")
set(CPACK_PACKAGE_CONTACT "The KV Item Viewer developers <kv-item-viewer@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the item database of the game Karvellan")
# Lines of at most 80 columns, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "KV Item Viewer opens the items file of the online role-playing game\n"
  "Karvellan and lists every item in the game's two languages, filtered and\n"
  "sorted, with a card for the selected item: bonuses, requirements,\n"
  "properties, recipe, smithing data and picture. It follows the game's files\n"
  "as they change and only reads them.\n"
  ".\n"
  "Its command line writes every item as JSON or CSV and lists what a new\n"
  "version of the game's files changed, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "games" is for games themselves, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
