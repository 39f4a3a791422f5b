# Writes the package's copyright file: who holds what the program carries and under which
# licence, with each licence's full text (the code's LICENSE, the carried font's licence from
# its Debian package, the recordings' voice licence).
#   zarnelo_write_copyright(OUTPUT file CODE_LICENSE file FONT_LICENSE file RECORDING_LICENSES files...)
function(zarnelo_write_copyright)
    cmake_parse_arguments(arg "" "OUTPUT;CODE_LICENSE;FONT_LICENSE" "RECORDING_LICENSES" ${ARGN})
    file(READ ${arg_CODE_LICENSE} code)
    set(text "Zarnelo\n")
    string(APPEND text "Made by the Zarnelo developers <${ZARNELO_CONTACT_EMAIL}>, ${ZARNELO_WEBSITE}\n\n")
    string(APPEND text "The program's code, its menus, dialogs, icon and cues, and its documentation are\n")
    string(APPEND text "under the MIT licence:\n\n${code}\n")
    if(arg_FONT_LICENSE AND EXISTS ${arg_FONT_LICENSE})
        file(READ ${arg_FONT_LICENSE} font)
        string(APPEND text "------------------------------------------------------------------------------\n\n")
        string(APPEND text "The program carries the Amiri font inside it (SIL Open Font Licence 1.1). Its\n")
        string(APPEND text "copyright and licence, as Debian's fonts-hosny-amiri package gives them:\n\n${font}\n")
    endif()
    foreach(license ${arg_RECORDING_LICENSES})
        file(READ ${license} voice)
        string(APPEND text "------------------------------------------------------------------------------\n\n")
        string(APPEND text "The program carries the 28 letter recordings inside it, made with the MBROLA ar2\n")
        string(APPEND text "voice; they may be copied freely but not sold, nor put into a product that is\n")
        string(APPEND text "sold, without the voice owner's permission. The voice's licence:\n\n${voice}\n")
    endforeach()
    file(WRITE ${arg_OUTPUT}.new "${text}")
    configure_file(${arg_OUTPUT}.new ${arg_OUTPUT} COPYONLY)   # rewritten only when it changed
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${arg_CODE_LICENSE} ${arg_FONT_LICENSE} ${arg_RECORDING_LICENSES})
endfunction()
