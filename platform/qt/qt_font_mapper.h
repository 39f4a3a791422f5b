// Turns a GDI logical font request into a Qt font with the cell height and average width it asks for.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/win_types.h"

namespace platform::qt {

struct MappedFont {
    QFont font;
    QFontMetrics metrics;
};

// Keeps the fonts it made (up to a few hundred): the game makes and deletes the same few
// fonts again and again (one per card drawn), so a request seen before costs one hash lookup.
class QtFontMapper {
public:
    // The reference stays valid until the next call.
    const MappedFont& fontFor(const LOGFONTA& request);
    // The font for drawing text: fontFor, but Arabic letters asked of a face that has none
    // (the banners' "Times New Roman") take the carried Arabic face at the same cell height
    // and width, as Windows links a face to one that has the letters and fits its cell.
    const MappedFont& fontForText(const LOGFONTA& request, const QString& text);
    void clear();

private:
    bool faceHasArabic(const LOGFONTA& request);

    QFont baseFont(const LOGFONTA& request) const;
    int pixelSizeForCellHeight(const QFont& font, int cellHeight);
    static int stretchForAverageWidth(const QFont& font, int averageWidth);

    std::unordered_map<std::string, std::unique_ptr<MappedFont>> fonts;
    std::unordered_map<QString, double> cellHeightPerPixel;   // by family: metrics height / pixel size
    std::unordered_map<std::string, bool> arabicFaces;        // by face name: whether it has Arabic letters
};

}  // namespace platform::qt
