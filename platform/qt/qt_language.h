// The language the program speaks, set up at start: the catalogues in the build tree or the
// installed ones, and what the language asks of Qt (its layout direction, a face for its letters).
#pragma once

#include <string>

namespace platform::qt {

// Where the catalogues are: <program folder>/locale in a build tree, else the installed
// share/locale beside the program's bin folder. Needs the QApplication.
std::string catalogueFolder();
// Starts the translations from that folder (platform/kernel/translation.h). Call before the
// resources are built: their texts are looked up then.
void startLanguage();
// Gives the application what the catalogue in use needs: its layout direction (right to left
// for Arabic and Urdu), Qt's own translations of its standard buttons, and the carried
// Arabic face beside the desktop's font: before it for a language written in Arabic
// letters, behind it for the letters the desktop's face lacks in any other. Call once the
// resources, which hold the carried font, are installed; the tests call it again whenever
// they change the language.
void applyLanguageToApplication();

}  // namespace platform::qt
