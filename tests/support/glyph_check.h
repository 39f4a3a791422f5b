// What a text looks like in a font as Qt lays it out: the characters drawn as the
// missing-glyph box, and the words whose letters came from two faces (and so do not join),
// whatever fallback fonts Qt reached for.
#pragma once

#include <set>

#include <QFont>
#include <QString>

// The glyphs of the laid-out text that no font had (glyph 0, the box).
int missingGlyphs(const QFont& font, const QString& text);
// The words (runs between spaces) of the text whose letters are set partly in one face and
// partly in another.
int wordsInTwoFaces(const QFont& font, const QString& text);
// The faces the text's glyphs came from.
std::set<QString> facesOf(const QFont& font, const QString& text);
