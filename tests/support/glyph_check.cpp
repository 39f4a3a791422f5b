// Lays a text out with Qt and looks at the glyphs it came out as: boxes, and the faces of each word.
#include "tests/support/glyph_check.h"

#include <memory>
#include <set>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

std::unique_ptr<QTextLayout> laidOut(const QFont& font, const QString& text) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->beginLayout();
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(1e6);
    }
    layout->endLayout();
    return layout;
}

}  // namespace

int missingGlyphs(const QFont& font, const QString& text) {
    int missing = 0;
    for (const QGlyphRun& run : laidOut(font, text)->glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) ++missing;
        }
    }
    return missing;
}

std::set<QString> facesOf(const QFont& font, const QString& text) {
    std::set<QString> faces;
    for (const QGlyphRun& run : laidOut(font, text)->glyphRuns()) {
        if (!run.glyphIndexes().isEmpty()) faces.insert(run.rawFont().familyName());
    }
    return faces;
}

int wordsInTwoFaces(const QFont& font, const QString& text) {
    const std::unique_ptr<QTextLayout> layout = laidOut(font, text);
    int mixed = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        while (start < text.size() && text[start].isSpace()) ++start;
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) ++end;
        // Only the letters and their marks count: they are what joins. A digit, a stop or an
        // invisible direction mark may come from another face without parting anything.
        std::set<QString> faces;
        for (qsizetype at = start; at < end; ++at) {
            if (!text[at].isLetter() && !text[at].isMark()) continue;
            for (const QGlyphRun& run : layout->glyphRuns(static_cast<int>(at), 1)) {
                if (!run.glyphIndexes().isEmpty()) faces.insert(run.rawFont().familyName());
            }
        }
        if (faces.size() > 1) ++mixed;
        start = end;
    }
    return mixed;
}
