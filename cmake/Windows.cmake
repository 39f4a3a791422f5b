# The Windows build: the game folders compiled unchanged against the real <windows.h>, over
# user32, gdi32, winmm and advapi32; what Win32 lacks from platform/windows; the resources
# written from the same definitions as the Linux program's. Included by CMakeLists.txt when
# cross-compiling with cmake/toolchain-mingw-w64.cmake.
if(ZARNELO_SANITIZE)
    message(FATAL_ERROR "ZARNELO_SANITIZE is for the Linux build: MinGW-w64 has no sanitizers")
endif()
enable_language(RC)
include(ExternalProject)
include(cmake/Release.cmake)
include(cmake/Embed.cmake)
include(cmake/GameSources.cmake)
add_subdirectory(po)

# Windows 10 and later; no DLLs but Windows' own: the C++ runtime, libgcc and the threads
# library are linked in.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)
# GCC 12 at -O3 warns of an overlap inside std::string's own copying that cannot happen (GCC
# bug 105329), from code of ours that only builds a string.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
add_link_options(-static -static-libgcc -static-libstdc++)

set(WINDOWS_SOURCE ${CMAKE_SOURCE_DIR}/platform/windows)

# The Linux platform's files that need no Win32 at all: the trace, the classic rand, the
# digits' rule, the reset hooks and the line said of a user file's problem. They see our own
# declarations only, never windows.h.
add_library(zarnelo_windows_shared STATIC ${CMAKE_SOURCE_DIR}/platform/kernel/crt.cpp
    ${CMAKE_SOURCE_DIR}/platform/kernel/trace.cpp ${CMAKE_SOURCE_DIR}/platform/kernel/digit_script.cpp
    ${CMAKE_SOURCE_DIR}/platform/reset_hooks.cpp ${CMAKE_SOURCE_DIR}/platform/files/user_file_report.cpp)
target_include_directories(zarnelo_windows_shared PRIVATE ${CMAKE_SOURCE_DIR})

# What the game calls that Win32 lacks: the catalogue, the close check, the accessible board,
# the user's data files, and the shared files above. Its include path puts the Windows door first, so
# "platform/win32.h" (and "platform/win_types.h") is the real API there.
add_library(zarnelo_windows_platform STATIC
    ${WINDOWS_SOURCE}/catalogue_translation.cpp ${WINDOWS_SOURCE}/message_catalogue.cpp
    ${WINDOWS_SOURCE}/plural_formula.cpp ${WINDOWS_SOURCE}/program_language.cpp
    ${WINDOWS_SOURCE}/program_resource.cpp ${WINDOWS_SOURCE}/carried_font.cpp ${WINDOWS_SOURCE}/close_request.cpp
    ${WINDOWS_SOURCE}/utf8_text.cpp ${WINDOWS_SOURCE}/accessibility.cpp ${WINDOWS_SOURCE}/accessible_client.cpp
    ${WINDOWS_SOURCE}/language_digits.cpp ${WINDOWS_SOURCE}/user_files.cpp)
target_include_directories(zarnelo_windows_platform PUBLIC ${WINDOWS_SOURCE}/door ${CMAKE_SOURCE_DIR})
target_link_libraries(zarnelo_windows_platform PUBLIC zarnelo_windows_shared user32 gdi32 winmm advapi32
    oleacc oleaut32 ole32 uuid comctl32 shell32)

add_library(zarnelo_windows_game STATIC ${GAME_SOURCES})
target_link_libraries(zarnelo_windows_game PUBLIC zarnelo_windows_platform)

# The resource writer runs here on the build machine, so it is a native project of its own.
set(RESOURCE_WRITER_DIR ${CMAKE_BINARY_DIR}/resource-writer)
set(RESOURCE_WRITER ${RESOURCE_WRITER_DIR}/zarnelo-resource-writer)
list(JOIN ZARNELO_LANGUAGES " " shipped_language_words)
ExternalProject_Add(zarnelo_resource_writer
    SOURCE_DIR ${WINDOWS_SOURCE}/resource_writer
    BINARY_DIR ${RESOURCE_WRITER_DIR}
    CMAKE_ARGS -DZARNELO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DZARNELO_VERSION=${PROJECT_VERSION}
               -DZARNELO_WERROR=${ZARNELO_WERROR} -DCMAKE_BUILD_TYPE=Release
               -DZARNELO_CONTACT_EMAIL=${ZARNELO_CONTACT_EMAIL} -DZARNELO_WEBSITE=${ZARNELO_WEBSITE}
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
               -DZARNELO_TESTS=${ZARNELO_TESTS} -DZARNELO_LOCALE_BUILD_DIR=${ZARNELO_LOCALE_BUILD_DIR}
               "-DZARNELO_LANGUAGES=${shipped_language_words}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${RESOURCE_WRITER} ${RESOURCE_WRITER_DIR}/zarnelo-windows-native-tests)

# The menus, accelerators and boxes in every language, each with its catalogue.
set(TEXTS_SCRIPT ${CMAKE_BINARY_DIR}/zarnelo-texts.rc)
set(ENGLISH_CATALOGUE ${CMAKE_BINARY_DIR}/english.mo)
set(catalogue_arguments)
set(catalogue_files)
foreach(language ${ZARNELO_LANGUAGES})
    set(catalogue ${ZARNELO_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/zarnelo.mo)
    list(APPEND catalogue_arguments ${language}=${catalogue})
    list(APPEND catalogue_files ${catalogue})
endforeach()
add_custom_command(OUTPUT ${TEXTS_SCRIPT} ${ENGLISH_CATALOGUE}
    COMMAND ${RESOURCE_WRITER} texts ${TEXTS_SCRIPT} ${ENGLISH_CATALOGUE} ${catalogue_arguments}
    DEPENDS zarnelo_resource_writer ${RESOURCE_WRITER} zarnelo_catalogues ${catalogue_files}
    COMMENT "Writing the menus and boxes of every language into the resource script")

# The icon in every size of resources/icon, for the window, the Start menu and Explorer.
file(GLOB icon_images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icon/icon-*.png)
set(ICON_FILE ${CMAKE_BINARY_DIR}/zarnelo.ico)
add_custom_command(OUTPUT ${ICON_FILE}
    COMMAND ${RESOURCE_WRITER} icon ${ICON_FILE} ${icon_images}
    DEPENDS zarnelo_resource_writer ${RESOURCE_WRITER} ${icon_images}
    COMMENT "Making the icon file")

# The version as Windows writes it: four numbers.
set(ZARNELO_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(ZARNELO_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(MANIFEST ${CMAKE_BINARY_DIR}/zarnelo.manifest)
configure_file(${WINDOWS_SOURCE}/zarnelo.manifest.in ${MANIFEST} @ONLY)

# The binary resources, as cmake/Embed.cmake names them: PlaySound finds sounds of type WAVE
# only, so the cues are WAVE resources too; the icon comes from the icon file of every size;
# the font's bytes are raw data.
set(binary_lines "")
set(binary_files ${MANIFEST} ${ICON_FILE})
zarnelo_binary_resources(binary_resources)
foreach(resource ${binary_resources})
    string(REPLACE "|" ";" fields "${resource}")
    list(GET fields 0 type)
    list(GET fields 1 id)
    list(GET fields 2 path)
    if(type STREQUAL "ICON")
        string(APPEND binary_lines "${id} ICON \"${ICON_FILE}\"\n")
    elseif(type STREQUAL "FONT")
        string(APPEND binary_lines "${id} RCDATA \"${path}\"\n")
        list(APPEND binary_files ${path})
    else()
        string(APPEND binary_lines "${id} WAVE \"${path}\"\n")
        list(APPEND binary_files ${path})
    endif()
endforeach()
set(PROGRAM_SCRIPT ${CMAKE_BINARY_DIR}/zarnelo.rc)
file(WRITE ${PROGRAM_SCRIPT}.in "// Generated by cmake/Windows.cmake: the Windows program's resources.
#include \"zarnelo-texts.rc\"

LANGUAGE 0, 0
1 24 \"${MANIFEST}\"
${binary_lines}
LANGUAGE 0x09, 0x01
1 VERSIONINFO
FILEVERSION ${ZARNELO_VERSION_COMMAS}
PRODUCTVERSION ${ZARNELO_VERSION_COMMAS}
FILEOS 0x40004
FILETYPE 1
BEGIN
    BLOCK \"StringFileInfo\"
    BEGIN
        BLOCK \"040904B0\"
        BEGIN
            VALUE \"CompanyName\", \"The Zarnelo developers\"
            VALUE \"FileDescription\", \"Zarnelo, a memory card game for learning the Arabic letters\"
            VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
            VALUE \"InternalName\", \"zarnelo\"
            VALUE \"LegalCopyright\", \"Copyright (C) ${ZARNELO_COPYRIGHT_YEARS} the Zarnelo developers\"
            VALUE \"OriginalFilename\", \"zarnelo.exe\"
            VALUE \"ProductName\", \"Zarnelo\"
            VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
        END
    END
    BLOCK \"VarFileInfo\"
    BEGIN
        VALUE \"Translation\", 0x409, 1200
    END
END
")
configure_file(${PROGRAM_SCRIPT}.in ${PROGRAM_SCRIPT} COPYONLY)
add_custom_target(zarnelo_resource_script DEPENDS ${TEXTS_SCRIPT} ${ICON_FILE})
set(PROGRAM_SCRIPT_DEPENDS ${TEXTS_SCRIPT} ${binary_files})

# Gives target the program's resources (in the directory where it is made).
function(zarnelo_add_program_resources target)
    target_sources(${target} PRIVATE ${PROGRAM_SCRIPT})
    set_source_files_properties(${PROGRAM_SCRIPT} PROPERTIES OBJECT_DEPENDS "${PROGRAM_SCRIPT_DEPENDS}")
    add_dependencies(${target} zarnelo_resource_script)
endfunction()

# zarnelo.exe: the game, with its own start (start/windows) and the same command line.
add_executable(zarnelo WIN32 ${CMAKE_SOURCE_DIR}/start/windows/main.cpp ${CMAKE_SOURCE_DIR}/start/command_line.cpp
    ${CMAKE_SOURCE_DIR}/start/progress_report.cpp)
zarnelo_add_program_resources(zarnelo)
if(ZARNELO_BENCHMARKS)
    # The start-up measurement's exit after the first paint, and the bare window it is measured
    # against (tools/measure-wine.sh).
    target_sources(zarnelo PRIVATE ${CMAKE_SOURCE_DIR}/start/windows/first_paint_exit.cpp)
    target_compile_definitions(zarnelo PRIVATE ZARNELO_MEASURE_FIRST_PAINT)
    add_executable(bare-window WIN32 ${CMAKE_SOURCE_DIR}/tools/windows/bare_window.cpp)
    target_sources(bare-window PRIVATE ${CMAKE_BINARY_DIR}/bare_window.rc)
    file(WRITE ${CMAKE_BINARY_DIR}/bare_window.rc "1 24 \"${MANIFEST}\"\n")
endif()
target_link_libraries(zarnelo PRIVATE zarnelo_windows_game zarnelo_windows_platform zarnelo_release)

# zarnelo-command.exe: the same program as on Linux, with a sender that posts to the window.
add_executable(zarnelo-command ${CMAKE_SOURCE_DIR}/command/zarnelo_command.cpp ${WINDOWS_SOURCE}/window_command_sender.cpp)
target_link_libraries(zarnelo-command PRIVATE zarnelo_windows_platform zarnelo_release)

include(cmake/WindowsPackage.cmake)

if(ZARNELO_TESTS)
    enable_testing()
    add_subdirectory(tests/windows)
endif()
