// Turns a GDI logical font request into a font of the page, by the desktop's rules: a positive
// height is the cell height (ascent plus descent), a negative one the em height, a width the
// average character width (the font stretched across to it); Arabic letters asked of a face
// that has none take the carried Arabic face at the same cell.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

namespace platform::web {

// A font the site serves, with its metrics in font units as its tables give them.
struct ServedFont {
    std::string family;
    std::string generic;      // "serif", "sans-serif" or "arabic": what the font stands in for
    bool arabic = false;      // has the Arabic letters
    bool latin = false;       // has the Latin letters
    int unitsPerEm = 1000;
    int ascender = 0, descender = 0, lineGap = 0;            // hhea (descender below zero)
    int typoAscender = 0, typoDescender = 0, typoLineGap = 0;   // OS/2
    bool useTypoMetrics = false;                             // OS/2 fsSelection bit 7
    int averageWidth = 0;                                    // OS/2 xAvgCharWidth
};

// The served fonts from the page's description: one line each, tab-separated fields in the
// order of ServedFont (scripts as "arabic", "latin" or "arabic,latin").
std::vector<ServedFont> parseServedFonts(const std::string& description);

// A request made concrete: what the page draws with, and its metrics in pixels.
struct PageFont {
    std::string css;        // the canvas font ("normal 400 20px \"Amiri\", \"Amiri\"")
    double stretch = 1.0;   // horizontal scale
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int height() const { return ascent + descent; }
};

class WebFontMapper {
public:
    void setFonts(std::vector<ServedFont> served);
    // The reference stays valid until the next call.
    const PageFont& fontFor(const LOGFONTA& request);
    // fontFor, but text with Arabic letters asked of a face without them takes the carried
    // Arabic face with the same request.
    const PageFont& fontForText(const LOGFONTA& request, const std::u16string& text);
    // The families that draw the character set (ARABIC_CHARSET, ANSI_CHARSET; DEFAULT_CHARSET all).
    std::vector<std::string> families(int charSet) const;

private:
    const ServedFont* servedFor(const LOGFONTA& request) const;
    const ServedFont* carriedArabic() const;
    int pixelSizeForCellHeight(const ServedFont& font, int cellHeight);

    std::vector<ServedFont> fonts;
    std::unordered_map<std::string, std::unique_ptr<PageFont>> made;
};

// Whether text holds a letter of the Arabic script.
bool hasArabicLetters(const std::u16string& text);

}  // namespace platform::web
