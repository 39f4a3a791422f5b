# Installs Zarnelo like a desktop game: the two programs, the menu entry, the icon in every
# size, the AppStream description, the manual pages, the documentation and the licences (the
# code's, the carried font's, the recordings'), each where a Debian package keeps it.
include(GNUInstallDirs)
include(cmake/Copyright.cmake)

set(ZARNELO_APP_ID org.zarnelo.Zarnelo)
set(ZARNELO_FONT_LICENSE "/usr/share/doc/fonts-hosny-amiri/copyright"
    CACHE FILEPATH "The licence of the carried font, from its Debian package")

install(TARGETS zarnelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zarnelo-command)
    install(TARGETS zarnelo-command RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/data/${ZARNELO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The AppStream description of this release. Its screenshot is the repository's, as the
# website serves it; the documentation below installs it too.
set(ZARNELO_SCREENSHOT docs/screenshot-study.png)
configure_file(${CMAKE_SOURCE_DIR}/data/${ZARNELO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${ZARNELO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${ZARNELO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages and the changelog of this release, compressed as Debian keeps them.
set(compressed "")
foreach(page zarnelo.6 zarnelo-command.6 changelog)
    configure_file(${CMAKE_SOURCE_DIR}/data/${page}.in ${CMAKE_BINARY_DIR}/data/${page} @ONLY)
    set(gz ${CMAKE_BINARY_DIR}/data/gz/${page}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/data/${page} ${CMAKE_BINARY_DIR}/data/gz/${page}
        COMMAND gzip -n -9 -f ${CMAKE_BINARY_DIR}/data/gz/${page}
        DEPENDS ${CMAKE_BINARY_DIR}/data/${page} VERBATIM)
    list(APPEND compressed ${gz})
endforeach()
add_custom_target(zarnelo_compressed_documents ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/data/gz/zarnelo.6.gz ${CMAKE_BINARY_DIR}/data/gz/zarnelo-command.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon: resources/icon/icon-<size>.png for each size, and the drawing they come from.
foreach(size 16 32 48 64 128 256)
    set(icon ${CMAKE_SOURCE_DIR}/resources/icon/icon-${size}.png)
    if(EXISTS ${icon})
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${ZARNELO_APP_ID}.png)
    else()
        message(WARNING "No icon ${icon}: run tools/make-icons.sh")
    endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/icon/zarnelo.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icon/zarnelo.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZARNELO_APP_ID}.svg)
endif()

# The documentation: the README with the pictures and pages it links to, the changelog, and
# the copyright file that gathers every licence.
set(ZARNELO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zarnelo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/HACKING.md DESTINATION ${ZARNELO_DOC_DIR})
file(GLOB ZARNELO_DOC_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${ZARNELO_DOC_PICTURES} DESTINATION ${ZARNELO_DOC_DIR}/docs)
install(FILES ${CMAKE_BINARY_DIR}/data/gz/changelog.gz DESTINATION ${ZARNELO_DOC_DIR})
file(GLOB ZARNELO_RECORDING_LICENSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sounds/LICENSE*)
set(font_license "")
if(EXISTS ${ZARNELO_FONT_FILE} AND EXISTS ${ZARNELO_FONT_LICENSE})
    set(font_license ${ZARNELO_FONT_LICENSE})
endif()
zarnelo_write_copyright(OUTPUT ${CMAKE_BINARY_DIR}/data/copyright CODE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE
                        FONT_LICENSE "${font_license}" RECORDING_LICENSES ${ZARNELO_RECORDING_LICENSES})
install(FILES ${CMAKE_BINARY_DIR}/data/copyright DESTINATION ${ZARNELO_DOC_DIR})

# Each licence in a file of its own too, as the README names them.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${ZARNELO_DOC_DIR})
if(EXISTS ${ZARNELO_FONT_FILE})
    if(EXISTS ${ZARNELO_FONT_LICENSE})
        install(FILES ${ZARNELO_FONT_LICENSE} DESTINATION ${ZARNELO_DOC_DIR} RENAME LICENSE.font-amiri)
    else()
        message(WARNING "The carried font's licence ${ZARNELO_FONT_LICENSE} is missing")
    endif()
endif()
foreach(license ${ZARNELO_RECORDING_LICENSES})
    get_filename_component(name ${license} NAME)
    string(REGEX REPLACE "^LICENSE" "LICENSE.recordings" name ${name})
    install(FILES ${license} DESTINATION ${ZARNELO_DOC_DIR} RENAME ${name})
endforeach()
