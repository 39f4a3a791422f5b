# The browser build (configured with emcmake): the game and the platform core compiled to
# WebAssembly over the web host of platform/web, and the static site that serves it, in
# <build>/site: the page, the program (zarnelo.js, zarnelo.wasm and zarnelo.data with the
# catalogues), the fonts, the icons, the licences, the manifest and the service worker.
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_PAGE_SOURCE ${CMAKE_SOURCE_DIR}/platform/web/site)

set(site_files "")
macro(web_site_copy source destination)
    add_custom_command(OUTPUT ${WEB_SITE}/${destination}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${WEB_SITE}/${destination}
        DEPENDS ${source} VERBATIM)
    list(APPEND site_files ${WEB_SITE}/${destination})
endmacro()

# The fonts the page draws with, served from the site itself: the carried Arabic face, a
# metric-compatible stand-in for the banners' "Times New Roman" and the sans-serif of the
# menus and boxes, the same files the desktop draws with, cut down to the letters the
# program shows (tools/web-fonts.py, which also writes their table, fonts.js). Debian's own
# Python runs it: it has python3-fonttools.
set(ZARNELO_WEB_SERIF_FONT "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
    CACHE FILEPATH "The banners' serif font of the browser build")
set(ZARNELO_WEB_SANS_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "The sans-serif font of the browser build's menus and boxes")
set(WEB_PYTHON /usr/bin/python3)
# Each font: family, what it stands in for, file, its licence.
set(web_fonts
    "Amiri|arabic|${ZARNELO_FONT_FILE}|/usr/share/doc/fonts-hosny-amiri/copyright"
    "Liberation Serif|serif|${ZARNELO_WEB_SERIF_FONT}|/usr/share/doc/fonts-liberation2/copyright"
    "DejaVu Sans|sans-serif|${ZARNELO_WEB_SANS_FONT}|/usr/share/doc/fonts-dejavu-core/copyright")
set(font_inputs "")
foreach(font ${web_fonts})
    string(REPLACE "|" ";" fields "${font}")
    list(GET fields 2 path)
    list(GET fields 3 licence)
    foreach(needed ${path} ${licence})
        if(NOT EXISTS ${needed})
            message(FATAL_ERROR "The browser build serves ${path} with ${licence}; ${needed} is missing: run bash tools/install-deps.sh --web")
        endif()
    endforeach()
    get_filename_component(name ${path} NAME)
    web_site_copy(${licence} licences/${name}.txt)
    list(APPEND font_inputs ${path} ${licence})
endforeach()
file(GLOB catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
add_custom_command(OUTPUT ${WEB_SITE}/fonts.js
    COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web-fonts.py ${WEB_SITE} ${CMAKE_SOURCE_DIR}/po ${web_fonts}
    DEPENDS ${font_inputs} ${catalogues} ${CMAKE_SOURCE_DIR}/tools/web-fonts.py
    COMMENT "Making the site's web fonts" VERBATIM)
list(APPEND site_files ${WEB_SITE}/fonts.js)

set(page_preloads "")
file(GLOB page_files CONFIGURE_DEPENDS ${WEB_PAGE_SOURCE}/*.js ${WEB_PAGE_SOURCE}/*.css ${WEB_PAGE_SOURCE}/*.webmanifest)
foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    web_site_copy(${file} ${name})
    if(name MATCHES "\\.js$")
        string(APPEND page_preloads "<link rel=\"modulepreload\" href=\"${name}\">\n")
    endif()
endforeach()
string(APPEND page_preloads "<link rel=\"modulepreload\" href=\"fonts.js\">")
# The page asks at once for every file the window's first paint waits for.
set(ZARNELO_PAGE_PRELOADS "${page_preloads}")
configure_file(${WEB_PAGE_SOURCE}/index.html ${WEB_SITE}/index.html @ONLY)
list(APPEND site_files ${WEB_SITE}/index.html)
foreach(size 32 48 128 256)
    web_site_copy(${CMAKE_SOURCE_DIR}/resources/icon/icon-${size}.png icons/icon-${size}.png)
endforeach()
web_site_copy(${CMAKE_SOURCE_DIR}/resources/icon/zarnelo.svg icons/zarnelo.svg)
web_site_copy(${CMAKE_SOURCE_DIR}/LICENSE licences/LICENSE.txt)
file(GLOB recording_licences CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sounds/LICENSE*)
foreach(file ${recording_licences})
    get_filename_component(name ${file} NAME)
    web_site_copy(${file} licences/${name}.txt)
endforeach()

# The program. Its blocking waits (Sleep, a sound, a box, an open menu) pause the window
# thread and hand the page back to the browser (Asyncify). As on Windows, none of its data
# lies in the first 64 KiB of memory, where MAKEINTRESOURCE's numbers live.
add_executable(zarnelo_web start/web/main.cpp start/web/page_command.cpp)
target_link_libraries(zarnelo_web PRIVATE zarnelo_game zarnelo_resources zarnelo_command_limits zarnelo_platform_web zarnelo_release)
add_dependencies(zarnelo_web zarnelo_catalogues)
set_target_properties(zarnelo_web PROPERTIES OUTPUT_NAME zarnelo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE})
set(web_imports ${CMAKE_SOURCE_DIR}/platform/web/web_page_imports.js)
target_link_options(zarnelo_web PRIVATE
    -sGLOBAL_BASE=65536
    -sASYNCIFY=1
    "-sASYNCIFY_IMPORTS=['zarnelo_page_wait_for_event','zarnelo_page_play','zarnelo_page_wait_for_fonts']"
    -sASYNCIFY_STACK_SIZE=65536
    # Functions called from one place only are inlined up to a size: with all of them, main
    # took in WinMain and everything the start runs once, and the main loop's function grew
    # so large that each return from a Sleep (Asyncify's rewind) cost more than its pass.
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=200
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sINVOKE_RUN=0
    -sMODULARIZE=1
    -sEXPORT_NAME=createZarnelo
    "-sEXPORTED_FUNCTIONS=['_main','_zarnelo_web_command','_zarnelo_web_page_hidden','_zarnelo_web_accessible_picture']"
    "-sEXPORTED_RUNTIME_METHODS=['callMain','UTF8ToString','HEAP8']"   # HEAP8: the program's memory, for tools/measure-web.py
    --js-library ${web_imports}
    --preload-file ${ZARNELO_LOCALE_BUILD_DIR}@/locale)
set_property(TARGET zarnelo_web APPEND PROPERTY LINK_DEPENDS ${web_imports})

# The service worker last: it lists every file of the site with a version made from them.
add_custom_command(OUTPUT ${WEB_SITE}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -DTEMPLATE=${WEB_PAGE_SOURCE}/sw.js.in
            -P ${CMAKE_SOURCE_DIR}/cmake/WebSiteFiles.cmake
    DEPENDS zarnelo_web ${site_files} ${WEB_PAGE_SOURCE}/sw.js.in ${CMAKE_SOURCE_DIR}/cmake/WebSiteFiles.cmake
    VERBATIM)
add_custom_target(zarnelo_site ALL DEPENDS ${WEB_SITE}/sw.js)
