// The fonts the menus, boxes and message boxes are drawn in, chosen for the script of the
// language the texts are in.
#pragma once

#include <QString>

namespace platform::qt {

// Gives the application and its themed widgets the desktop's fonts as the language needs
// them. A language written in Latin letters: the desktop's face, the carried Arabic face
// behind it for the letters it lacks. A language written in Arabic letters: a face made for
// user interfaces in that script where it is installed (Noto Sans Arabic UI, for Arabic and
// Urdu alike), else the carried face; before the desktop's, so
// that no word takes its letters from two faces and falls apart; and at the size at which
// the body of its letters is as high as the desktop face's x-height, so that the Arabic
// texts read as large as the Latin ones beside them. language: as the catalogue names it,
// "" for English.
void useFontsForLanguage(const QString& language);

// The face the Arabic letters of a language's menus and boxes are drawn in (see above); empty
// for a language written in other letters.
QString interfaceFaceFor(const QString& language);
// How much larger than the desktop's the application's font is for the language in use (1
// for a language written in Latin letters): a font of a size of its own, such as a dialog
// template's, is made larger by as much.
double languageFontScale();

}  // namespace platform::qt
