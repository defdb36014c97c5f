# `cpack -G DEB` in the build tree makes the Debian package kv-item-viewer:
# the viewer, its desktop entry, icon, MIME type, AppStream metainfo and
# manual page. Its dependencies come from the binary (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kv-item-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KV Item Viewer developers")
set(CPACK_PACKAGE_CONTACT "The KV Item Viewer developers <kv-item-viewer@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the item database of the game Karvellan")
set(CPACK_PACKAGE_DESCRIPTION
    "KV Item Viewer opens the items file of the online role-playing game Karvellan and lists every item in the game's two languages, filtered and sorted, with a card for the selected item: bonuses, requirements, properties, recipe, smithing data and picture. It follows the game's files as they change and only reads them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
