// The lines of text the page has measured and drawn, kept: a line's width and coverage are the
// same wherever it is drawn at the same sub-pixel phase, and the board draws the same letters
// again and again (both cards of a pair, every card at each refresh).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web/web_font_mapper.h"

namespace platform::web {

// A line's coverage, a byte per pixel, over the box of its ink, placed from the integer pen
// position of its baseline's left end (top is above it, below zero).
struct LineMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> coverage;
};

class LineCache {
public:
    double width(const PageFont& font, const std::u16string& line);
    // The line drawn ratio times as large (device pixels to a logical pixel), its pen phase
    // (0 <= phase < 1) to the right of the integer position.
    const LineMask& mask(const PageFont& font, const std::u16string& line, double ratio, double phase);

private:
    std::unordered_map<std::string, double> widths;
    std::unordered_map<std::string, LineMask> masks;
    size_t maskBytes = 0;
};

}  // namespace platform::web
