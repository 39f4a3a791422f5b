# Installs Zarnelo like a desktop game: the two programs, the menu entry, the icon in every
# size, the AppStream description and the licences (the code's, the carried font's, the
# recordings').
include(GNUInstallDirs)

set(ZARNELO_APP_ID org.zarnelo.Zarnelo)
set(ZARNELO_FONT_LICENSE "/usr/share/doc/fonts-hosny-amiri/copyright"
    CACHE FILEPATH "The licence of the carried font, from its Debian package")

install(TARGETS zarnelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zarnelo-command)
    install(TARGETS zarnelo-command RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/data/${ZARNELO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${ZARNELO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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

# The licences, beside the program's documentation.
set(ZARNELO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zarnelo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${ZARNELO_DOC_DIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/README.md)
    install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${ZARNELO_DOC_DIR})
endif()
if(EXISTS ${ZARNELO_FONT_FILE})
    if(EXISTS ${ZARNELO_FONT_LICENSE})
        install(FILES ${ZARNELO_FONT_LICENSE} DESTINATION ${ZARNELO_DOC_DIR} RENAME LICENSE.font-amiri)
    else()
        message(WARNING "The carried font's licence ${ZARNELO_FONT_LICENSE} is missing")
    endif()
endif()
file(GLOB ZARNELO_RECORDING_LICENSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sounds/LICENSE*)
foreach(license ${ZARNELO_RECORDING_LICENSES})
    get_filename_component(name ${license} NAME)
    string(REGEX REPLACE "^LICENSE" "LICENSE.recordings" name ${name})
    install(FILES ${license} DESTINATION ${ZARNELO_DOC_DIR} RENAME ${name})
endforeach()
