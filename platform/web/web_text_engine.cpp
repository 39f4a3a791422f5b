// DrawText's layout as the desktop's: lines from the top of the rectangle at the font's line
// spacing (one line with DT_SINGLELINE, centred down with DT_VCENTER or at the bottom with
// DT_BOTTOM), each left, centred or right within it; the text's cell takes the background
// colour when it is opaque. A line whose first letter is Arabic runs right to left.
#include "platform/web/web_text_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"

namespace platform::web {

namespace {

constexpr int FONT_LIST_SIZE = 8192;

struct Area {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

Area intersect(const Area& a, const Area& b) {
    return Area{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Area areaOf(const RECT& r) {
    return Area{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// A logical area's device pixels: each edge by the platform's rule.
Area deviceArea(const PixelScale& scale, const Area& logical) {
    return Area{static_cast<int>(scale.toDevice(logical.left)), static_cast<int>(scale.toDevice(logical.top)),
                static_cast<int>(scale.toDevice(logical.right)), static_cast<int>(scale.toDevice(logical.bottom))};
}

std::vector<std::u16string> linesOf(const std::u16string& text, bool singleLine) {
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\r') continue;
        if (c == u'\n') {
            if (singleLine) lines.back() += u' ';
            else lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

uint32_t blend(uint32_t under, COLORREF colour, unsigned coverage) {
    const unsigned over[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    const unsigned below[3] = {(under >> 16) & 0xFF, (under >> 8) & 0xFF, under & 0xFF};
    unsigned mixed[3];
    for (int i = 0; i < 3; ++i) mixed[i] = (over[i] * coverage + below[i] * (255 - coverage) + 127) / 255;
    return mixed[0] << 16 | mixed[1] << 8 | mixed[2];
}

uint32_t pixelOf(COLORREF colour) {
    return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

}  // namespace

WebTextEngine::WebTextEngine() {
    std::string description(FONT_LIST_SIZE, '\0');
    const int length = zarnelo_page_fonts(description.data(), FONT_LIST_SIZE);
    description.resize(static_cast<size_t>(std::clamp(length, 0, FONT_LIST_SIZE)));
    fonts.setFonts(parseServedFonts(description));
}

// The page starts the program while its fonts still load: the first text waits for them.
void WebTextEngine::waitForFonts() {
    if (fontsReady) return;
    zarnelo_page_wait_for_fonts();
    fontsReady = true;
}

void WebTextEngine::drawText(const PixelSurface& surface, const RECT& clip, const LOGFONTA& request,
                             const std::u16string& text, const RECT& rect, UINT format, COLORREF textColour,
                             bool opaqueBackground, COLORREF backgroundColour) {
    if (surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0 || text.empty()) return;
    waitForFonts();
    // The layout is in logical pixels, as the game gives them; the glyphs are drawn at the
    // surface's device pixels, which the clip and the filled cell are in too.
    const PixelScale& scale = surface.scale;
    const double ratio = scale.ratio();
    const Area target = areaOf(rect);
    Area area = intersect(areaOf(clip), Area{0, 0, surface.width, surface.height});
    if (!(format & DT_NOCLIP)) area = intersect(area, deviceArea(scale, target));
    if (area.empty()) return;

    const PageFont& font = fonts.fontForText(request, text);
    const std::vector<std::u16string> lines = linesOf(text, (format & DT_SINGLELINE) != 0);
    const int lineSpacing = font.height() + font.leading;
    const int blockHeight = static_cast<int>(lines.size()) * lineSpacing - font.leading;
    int top = target.top;
    if (format & DT_SINGLELINE) {
        const int free = (target.bottom - target.top) - font.height();
        if (format & DT_VCENTER) top += free / 2;
        else if (format & DT_BOTTOM) top += free;
    }

    struct Placed {
        const std::u16string* line;
        int x, y;       // the integer pen position of the line's baseline, in device pixels
        double phase;   // the pen's fraction of a device pixel to the right of x
    };
    std::vector<Placed> placed;
    Area cell{target.right, top, target.left, top + blockHeight};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        const double lineWidth = drawn.width(font, line);
        const double free = (target.right - target.left) - lineWidth;
        const double x = target.left + ((format & DT_CENTER) ? free / 2 : (format & DT_RIGHT) ? free : 0);
        const int baseline = top + static_cast<int>(i) * lineSpacing + font.ascent;
        cell.left = std::min(cell.left, static_cast<int>(std::floor(x)));
        cell.right = std::max(cell.right, static_cast<int>(std::ceil(x + lineWidth)));
        const double pen = std::floor(x * ratio);
        if (!line.empty()) placed.push_back({&line, static_cast<int>(pen), static_cast<int>(scale.toDevice(baseline)), x * ratio - pen});
    }

    if (opaqueBackground) {
        const Area filled = intersect(deviceArea(scale, cell), area);
        const uint32_t background = pixelOf(backgroundColour);
        for (int y = filled.top; y < filled.bottom; ++y) {
            uint32_t* row = surface.pixels + static_cast<ptrdiff_t>(y) * surface.stride;
            std::fill(row + filled.left, row + filled.right, background);
        }
    }
    const uint32_t solid = pixelOf(textColour);
    for (const Placed& line : placed) {
        const LineMask& mask = drawn.mask(font, *line.line, ratio, line.phase);
        const Area box{line.x + mask.left, line.y + mask.top, line.x + mask.left + mask.width, line.y + mask.top + mask.height};
        const Area shown = intersect(box, area);
        for (int y = shown.top; y < shown.bottom; ++y) {
            uint32_t* row = surface.pixels + static_cast<ptrdiff_t>(y) * surface.stride;
            const unsigned char* coverage = mask.coverage.data() + static_cast<size_t>(y - box.top) * mask.width;
            for (int x = shown.left; x < shown.right; ++x) {
                const unsigned char c = coverage[x - box.left];
                if (c == 0) continue;
                row[x] = c == 255 ? solid : blend(row[x], textColour, c);
            }
        }
    }
}

bool WebTextEngine::measureText(const LOGFONTA& request, const std::u16string& text, SIZE* size) {
    if (size == nullptr) return false;
    waitForFonts();
    const PageFont& font = fonts.fontForText(request, text);
    size->cx = static_cast<LONG>(std::lround(drawn.width(font, text)));
    size->cy = font.height();
    return true;
}

std::vector<std::string> WebTextEngine::fontFamilies(int charSet) { return fonts.families(charSet); }

}  // namespace platform::web
