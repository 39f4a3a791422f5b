// The Arabic font the program carries, added once to Qt's font list so the letters show on any machine.
#pragma once

#include <QString>

namespace platform::qt {

// Adds the carried font (binary resource "FONT" 1) to the application's fonts on the first
// call and returns its family name; empty when the resource is missing or unreadable.
// Needs a QGuiApplication.
QString carriedArabicFamily();

}  // namespace platform::qt
