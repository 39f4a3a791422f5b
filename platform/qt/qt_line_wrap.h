// Lines of a text wrapped to a width at its spaces alone.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace platform::qt {

// The text with each of its lines ("\n" apart) broken into lines no wider than width, at
// spaces only: an address ("https://…"), a word with a hyphen ("e-mel") and words joined by
// no-break spaces stay whole, where Qt's own wrapping would break them after a "/" or a "-".
// A line that cannot be broken so stays as it is, wider. Leading spaces stay.
QString wrappedAtSpaces(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace platform::qt
