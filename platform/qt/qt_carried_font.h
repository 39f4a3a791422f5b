// The Arabic font the program carries, added once to Qt's font list so the letters show on any machine.
#pragma once

#include <QString>

namespace platform::qt {

// Adds the carried font (binary resource "FONT" 1) to the application's fonts on the first
// call and returns its family name; empty when the resource is missing or unreadable.
// Needs a QGuiApplication. Qt reads the resource's bytes in place, so they must stay valid
// for the life of the process, as the program's embedded ones do.
QString carriedArabicFamily();

}  // namespace platform::qt
