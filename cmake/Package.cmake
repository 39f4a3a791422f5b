# The Debian package: `cmake --build build --target package` makes zarnelo_<version>_<arch>.deb
# from what cmake/Install.cmake installs, with stripped programs under /usr. Its dependencies
# are the libraries the programs link (found by dpkg-shlibdeps) and what the game needs at
# run time that no library brings in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zarnelo developers")
set(CPACK_PACKAGE_CONTACT "The Zarnelo developers <${ZARNELO_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game for learning the Arabic alphabet")
# The long description, in lines short enough for package managers to show as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zarnelo teaches the 28 letters of the Arabic alphabet to beginners of any"
    "age. Each card shows a letter, speaks its name, or both: the cards are dealt"
    "face up, the player remembers where each one lies, and then finds the pairs."
    ""
    "From the menus the player chooses the letter form (initial, medial, final,"
    "isolated), the number of cards (4 to 56), the matching mode (sound to sound,"
    "picture to picture, picture to sound, picture and sound), the study time"
    "(2 to 30 seconds) and the font. Explore Alphabet lays out the whole alphabet"
    "to look at and listen to.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # zarnelo_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZARNELO_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: the sound server's client library (libpulse0
# holds libpulse-simple, which the game opens at run time); the faces the banners, the menu
# bar and the boxes use: Liberation Serif stands in for Times New Roman, and DejaVu Sans is
# the sans-serif face (with Liberation alone, a minimal system draws the menus and boxes in
# Liberation Mono); Qt's Wayland platform plugin for Wayland desktops; and Qt's own
# translations, for the words of its standard buttons (the error box's OK) in the user's
# language; Noto Sans Arabic UI, the face of the Arabic and Urdu menus and boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libpulse0, fonts-liberation2, fonts-dejavu-core, qt6-wayland, qt6-translations-l10n, fonts-noto-ui-core")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
