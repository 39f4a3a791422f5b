// LOGFONTA -> QFont: a positive height is the cell height, a negative one the em height, a width the average character width.
#include "platform/qt/qt_font_mapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/gdi/font_request.h"
#include "platform/qt/qt_carried_font.h"

namespace platform::qt {

namespace {

// Turns a LOGFONTA into a QFont with its metrics and keeps the result for the next equal request.
// fontForText may first put the carried Arabic family's name into the request; fontFor then looks
// it up by key and, on a miss, builds a base font, sizes it from the height and stretches it to
// the width. The size has to come before the stretch, which is worked out from the sized font's
// average width. Finished fonts, height ratios and Arabic answers are cached apart: clear()
// empties all three, a full font cache only the fonts.
QFont::StyleHint styleHintOf(BYTE pitchAndFamily) {
    switch (pitchAndFamily & gdi::FONT_FAMILY_MASK) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::Monospace;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

// A face name in the request wins, even with the Arabic charset. An empty result makes baseFont
// leave the family unset. The strnlen bound is needed because a name that fills the whole array
// has no terminator.
QString familyFor(const LOGFONTA& request) {
    const QString face = QString::fromLatin1(request.lfFaceName, static_cast<qsizetype>(strnlen(request.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty()) return face;
    if (request.lfCharSet == ARABIC_CHARSET) {
        const QString carried = carriedArabicFamily();
        if (!carried.isEmpty()) return carried;
        const QStringList arabic = QFontDatabase::families(QFontDatabase::Arabic);
        if (!arabic.isEmpty()) return arabic.first();
    }
    return {};
}

bool hasArabicLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

}  // namespace

const MappedFont& QtFontMapper::fontForText(const LOGFONTA& request, const QString& text) {
    if (!hasArabicLetters(text) || faceHasArabic(request)) return fontFor(request);
    const QByteArray carried = carriedArabicFamily().toLatin1();
    // The name must leave room for its terminator, which the copy below takes along with the + 1.
    // A longer one is not cut short: the request then keeps its own face.
    if (carried.isEmpty() || carried.size() >= LF_FACESIZE) return fontFor(request);
    LOGFONTA linked = request;
    std::memcpy(linked.lfFaceName, carried.constData(), static_cast<size_t>(carried.size()) + 1);
    return fontFor(linked);
}

// The answer is kept by face name alone, so sizes and weights of one face share a single database
// lookup until clear().
bool QtFontMapper::faceHasArabic(const LOGFONTA& request) {
    const std::string face(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE));
    auto found = arabicFaces.find(face);
    if (found == arabicFaces.end()) {
        // The family the font database settles on for the face ("Liberation Serif" for "Times New Roman").
        const QString family = QFontInfo(baseFont(request)).family();
        const bool arabic = QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic);
        found = arabicFaces.emplace(face, arabic).first;
    }
    return found->second;
}

const MappedFont& QtFontMapper::fontFor(const LOGFONTA& request) {
    std::string key = gdi::fontRequestKey(request);
    auto found = fonts.find(key);
    if (found != fonts.end()) return *found->second;

    // The whole cache goes at once, and with it every MappedFont handed out before; this is why a
    // returned reference holds only until the next call.
    if (fonts.size() >= gdi::MAX_MADE_FONTS) fonts.clear();   // e.g. a banner font for every size of a long resize
    QFont font = baseFont(request);
    if (request.lfHeight < 0) {
        font.setPixelSize(std::max(1, -static_cast<int>(request.lfHeight)));
    } else {
        // A height of zero asks for the default, which is taken as a cell height like a positive
        // one.
        const int cellHeight = request.lfHeight > 0 ? static_cast<int>(request.lfHeight) : gdi::DEFAULT_CELL_HEIGHT;
        font.setPixelSize(pixelSizeForCellHeight(font, cellHeight));
    }
    if (request.lfWidth > 0) font.setStretch(stretchForAverageWidth(font, request.lfWidth));

    auto mapped = std::make_unique<MappedFont>(MappedFont{font, QFontMetrics(font)});
    return *fonts.emplace(std::move(key), std::move(mapped)).first->second;
}

void QtFontMapper::clear() {
    fonts.clear();
    cellHeightPerPixel.clear();
    arabicFaces.clear();
}

// Sets everything but size and stretch, which fontFor adds; faceHasArabic needs only the family
// this resolves to.
QFont QtFontMapper::baseFont(const LOGFONTA& request) const {
    QFont font;
    const QString family = familyFor(request);
    if (!family.isEmpty()) font.setFamily(family);
    font.setStyleHint(styleHintOf(request.lfPitchAndFamily),
                      request.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias
                      : request.lfQuality == ANTIALIASED_QUALITY  ? QFont::PreferAntialias
                                                                  : QFont::PreferDefault);
    // A weight of zero leaves Qt's default; others are held to 1 to 1000, the range Qt 6 accepts.
    if (request.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(request.lfWeight, 1, 1000)));
    font.setItalic(request.lfItalic != 0);
    font.setUnderline(request.lfUnderline != 0);
    font.setStrikeOut(request.lfStrikeOut != 0);
    return font;
}

// The pixel (em) size whose cell height, ascent plus descent, is cellHeight.
int QtFontMapper::pixelSizeForCellHeight(const QFont& font, int cellHeight) {
    auto heightAt = [&font](int pixelSize) {
        QFont sized(font);
        sized.setPixelSize(pixelSize);
        return QFontMetrics(sized).height();
    };
    const QString family = font.family();
    auto ratio = cellHeightPerPixel.find(family);
    if (ratio == cellHeightPerPixel.end()) {
        // Measured once per family at the reference size. The fallback of 1.0 keeps the division
        // below from meeting zero.
        const double measured = static_cast<double>(heightAt(gdi::REFERENCE_PIXEL_SIZE)) / gdi::REFERENCE_PIXEL_SIZE;
        ratio = cellHeightPerPixel.emplace(family, measured > 0 ? measured : 1.0).first;
    }
    // With a ratio of 1.25, a cell height of 20 gives 16 as the first estimate.
    int best = std::max(1, static_cast<int>(std::lround(cellHeight / ratio->second)));
    int bestHeight = heightAt(best);
    // Rounding of ascent and descent can leave the estimate a pixel off: step towards the target.
    const int step = bestHeight < cellHeight ? 1 : -1;
    // Goes one way only, at most four pixels, and stops before a size that fits worse. A tie moves
    // on: for a target of 20 with heights 19, 21 and 22 at sizes 16, 17 and 18, the result is 17.
    for (int tries = 0; tries < 4 && bestHeight != cellHeight; ++tries) {
        const int candidate = best + step;
        if (candidate < 1) break;
        const int candidateHeight = heightAt(candidate);
        if (std::abs(candidateHeight - cellHeight) > std::abs(bestHeight - cellHeight)) break;
        best = candidate;
        bestHeight = candidateHeight;
    }
    return best;
}

// The stretch (percent) that makes the font's average character width averageWidth.
int QtFontMapper::stretchForAverageWidth(const QFont& font, int averageWidth) {
    // Measured at normal stretch, so that a stretch already on the font does not count twice. A
    // natural width of 8 and a wanted 6 give 75 percent.
    QFont unstretched(font);
    unstretched.setStretch(QFont::Unstretched);
    const int natural = QFontMetrics(unstretched).averageCharWidth();
    if (natural <= 0) return QFont::Unstretched;
    const long stretch = std::lround(100.0 * averageWidth / natural);
    return static_cast<int>(std::clamp(stretch, 1L, 4000L));
}

}  // namespace platform::qt
