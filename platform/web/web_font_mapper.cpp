// LOGFONTA -> a page font, with the metrics the desktop's Qt gives the same font files: the
// font's ascender and descender (OS/2's where the font asks for them, else hhea's) scaled to
// the pixel size and each rounded, the line spacing rounded as a whole.
#include "platform/web/web_font_mapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/gdi/font_request.h"

namespace platform::web {

namespace {

// Only A to Z change, so the bytes of a non-ASCII family name pass through as they are and the
// comparison in servedFor does not depend on the locale.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// All three are in whole pixels, and descent counts downwards as a positive number, unlike the
// descender it comes from.
struct Metrics {
    int ascent, descent, lineSpacing;
};

// The line spacing is rounded from the unrounded sum, not added up from the rounded parts. With
// 1000 units per em, ascender 1020, descender -320 and no gap, 20 px gives 20.4 -> 20 and 6.4 ->
// 6, but 26.8 -> 27, which fontFor turns into a leading of 1.
Metrics metricsAt(const ServedFont& font, int pixelSize) {
    const double scale = static_cast<double>(pixelSize) / std::max(font.unitsPerEm, 1);
    const int ascender = font.useTypoMetrics ? font.typoAscender : font.ascender;
    const int descender = -(font.useTypoMetrics ? font.typoDescender : font.descender);
    const int gap = font.useTypoMetrics ? font.typoLineGap : font.lineGap;
    return Metrics{static_cast<int>(std::lround(ascender * scale)), static_cast<int>(std::lround(descender * scale)),
                   static_cast<int>(std::lround((ascender + descender + gap) * scale))};
}

// The height to match is the sum of the two rounded values, so it can differ by a pixel from the
// rounded sum.
int cellHeightAt(const ServedFont& font, int pixelSize) {
    const Metrics m = metricsAt(font, pixelSize);
    return m.ascent + m.descent;
}

std::string quoted(const std::string& family) { return "\"" + family + "\""; }

}  // namespace

// A line counts only with exactly 12 fields and a family name. std::getline yields no field after
// a trailing tab, so a line whose last field is empty comes out one short and is skipped.
std::vector<ServedFont> parseServedFonts(const std::string& description) {
    std::vector<ServedFont> served;
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t')) fields.push_back(field);
        if (fields.size() != 12 || fields[0].empty()) continue;
        ServedFont font;
        font.family = fields[0];
        font.generic = fields[1];
        font.arabic = fields[2].find("arabic") != std::string::npos;
        font.latin = fields[2].find("latin") != std::string::npos;
        // The order follows fields 3 to 11. The null entry holds the place of field 10, the
        // useTypoMetrics flag, which is a bool and is set apart in the loop.
        int* numbers[] = {&font.unitsPerEm, &font.ascender, &font.descender, &font.lineGap, &font.typoAscender,
                          &font.typoDescender, &font.typoLineGap, nullptr, &font.averageWidth};
        for (size_t i = 0; i < std::size(numbers); ++i) {
            const int value = std::atoi(fields[3 + i].c_str());
            if (numbers[i] != nullptr) *numbers[i] = value;
            else font.useTypoMetrics = value != 0;
        }
        // Text that is no number reads as 0, so this also drops a font whose em size is
        // unreadable; fontFor divides by it.
        if (font.unitsPerEm > 0) served.push_back(std::move(font));
    }
    return served;
}

// Whole blocks are tested, so Arabic digits and punctuation count as letters too.
bool hasArabicLetters(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
               (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    });
}

// The made fonts were worked out from the old list, so they go with it, and references handed out
// by fontFor end here.
void WebFontMapper::setFonts(std::vector<ServedFont> served) {
    fonts = std::move(served);
    made.clear();
}

const ServedFont* WebFontMapper::carriedArabic() const {
    for (const ServedFont& font : fonts) {
        if (font.generic == "arabic") return &font;
    }
    return nullptr;
}

// The face by its name, else the served font that stands in for the request's family kind,
// as the desktop's font configuration gives "Liberation Serif" for "Times New Roman".
const ServedFont* WebFontMapper::servedFor(const LOGFONTA& request) const {
    // lfFaceName may fill its array with no terminator, so the length is bounded.
    const std::string face = lower(std::string(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE)));
    if (!face.empty()) {
        for (const ServedFont& font : fonts) {
            if (lower(font.family) == face) return &font;
        }
    } else if (request.lfCharSet == ARABIC_CHARSET) {
        // The character set decides only when no face is named; a named face that is not served
        // goes on to its family kind below, and fontForText sees to its Arabic letters.
        if (const ServedFont* carried = carriedArabic()) return carried;
    }
    const BYTE family = request.lfPitchAndFamily & gdi::FONT_FAMILY_MASK;
    const char* generic = family == FF_ROMAN ? "serif" : "sans-serif";   // swiss, modern and the rest: sans-serif
    for (const ServedFont& font : fonts) {
        if (font.generic == generic) return &font;
    }
    return fonts.empty() ? nullptr : &fonts.front();
}

const PageFont& WebFontMapper::fontFor(const LOGFONTA& request) {
    std::string key = gdi::fontRequestKey(request);
    auto found = made.find(key);
    if (found != made.end()) return *found->second;
    // This is done before the new font is stored, so the one returned survives, while references
    // from earlier calls do not.
    if (made.size() >= gdi::MAX_MADE_FONTS) made.clear();   // e.g. a banner font for every size of a long resize

    auto page = std::make_unique<PageFont>();
    const ServedFont* served = servedFor(request);
    // A negative height is the em size itself: -20 gives 20 px. A positive one is a cell height
    // and needs the font's metrics, hence the search below.
    int pixelSize = std::max(1, request.lfHeight < 0 ? -static_cast<int>(request.lfHeight) : gdi::DEFAULT_CELL_HEIGHT);
    if (served != nullptr) {
        if (request.lfHeight >= 0) {
            const int cellHeight = request.lfHeight > 0 ? static_cast<int>(request.lfHeight) : gdi::DEFAULT_CELL_HEIGHT;
            pixelSize = pixelSizeForCellHeight(*served, cellHeight);
        }
        const Metrics m = metricsAt(*served, pixelSize);
        page->ascent = m.ascent;
        page->descent = m.descent;
        // With no line gap this can be -1: 20.6 and 6.6 round to 21 and 7, while their sum 27.2
        // rounds to 27.
        page->leading = m.lineSpacing - m.ascent - m.descent;
        if (request.lfWidth > 0) {
            // The stretch in whole percent, as the desktop sets it.
            const long natural = std::lround(static_cast<double>(served->averageWidth) * pixelSize / served->unitsPerEm);
            // An average width of 500 in 1000 units is 10 px at 20 px, so a requested width of 12
            // gives 120 percent, a stretch of 1.2. A natural width of 0 leaves the stretch at 1.0.
            if (natural > 0) page->stretch = std::clamp(std::lround(100.0 * request.lfWidth / natural), 1L, 4000L) / 100.0;
        }
    }
    // A weight of 0 leaves the choice open and becomes the normal 400; CSS takes 1 to 1000.
    const int weight = request.lfWeight > 0 ? std::clamp<int>(request.lfWeight, 1, 1000) : 400;
    std::string families = served != nullptr ? quoted(served->family) : std::string();
    if (const ServedFont* carried = carriedArabic(); carried != nullptr && carried != served) {
        families += (families.empty() ? "" : ", ") + quoted(carried->family);   // letters the face lacks
    }
    page->css = std::string(request.lfItalic ? "italic " : "normal ") + std::to_string(weight) + " " +
                std::to_string(pixelSize) + "px " + (families.empty() ? std::string("sans-serif") : families);
    return *made.emplace(std::move(key), std::move(page)).first->second;
}

const PageFont& WebFontMapper::fontForText(const LOGFONTA& request, const std::u16string& text) {
    const ServedFont* served = servedFor(request);
    const ServedFont* carried = carriedArabic();
    // The linked face is passed on through lfFaceName, so its name must leave room there for the
    // terminator.
    if (!hasArabicLetters(text) || served == nullptr || served->arabic || carried == nullptr ||
        carried->family.size() >= LF_FACESIZE) {
        return fontFor(request);
    }
    LOGFONTA linked = request;
    // The extra byte is the terminator, which cuts off what remains of a longer name asked for
    // before.
    std::memcpy(linked.lfFaceName, carried->family.c_str(), carried->family.size() + 1);
    return fontFor(linked);
}

std::vector<std::string> WebFontMapper::families(int charSet) const {
    std::vector<std::string> names;
    for (const ServedFont& font : fonts) {
        // Character sets other than the default and the Arabic one are answered with the Latin
        // fonts.
        const bool draws = charSet == DEFAULT_CHARSET ? true : charSet == ARABIC_CHARSET ? font.arabic : font.latin;
        if (draws) names.push_back(font.family);
    }
    return names;
}

// The pixel (em) size whose cell height is cellHeight, found as the desktop finds it: from
// the family's ratio at a large size, then a pixel at a time towards the target.
int WebFontMapper::pixelSizeForCellHeight(const ServedFont& font, int cellHeight) {
    const double ratio = static_cast<double>(cellHeightAt(font, gdi::REFERENCE_PIXEL_SIZE)) / gdi::REFERENCE_PIXEL_SIZE;
    int best = std::max(1, static_cast<int>(std::lround(cellHeight / (ratio > 0 ? ratio : 1.0))));
    int bestHeight = cellHeightAt(font, best);
    // Rounding can leave the first guess short. For the font of 1020 and -320 units, cell 26 over
    // a ratio of about 1.34 gives 19 px, whose cell is 19 + 6 = 25; one step up, 20 px gives 20 +
    // 6 = 26.
    const int step = bestHeight < cellHeight ? 1 : -1;
    for (int tries = 0; tries < 4 && bestHeight != cellHeight; ++tries) {
        const int candidate = best + step;
        if (candidate < 1) break;
        const int candidateHeight = cellHeightAt(font, candidate);
        // Only a worse candidate stops the search; one equally far off replaces the best, so 27
        // wins over 25 for a target of 26.
        if (std::abs(candidateHeight - cellHeight) > std::abs(bestHeight - cellHeight)) break;
        best = candidate;
        bestHeight = candidateHeight;
    }
    return best;
}

}  // namespace platform::web
