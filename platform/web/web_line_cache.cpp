// Widths by font and text, masks by font, text, scale and phase (in 64ths of a pixel), drawn
// by the page on a miss; both forgotten when they grow past their bounds.
#include "platform/web/web_line_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"

namespace platform::web {

namespace {

constexpr size_t MAX_WIDTHS = 4096;
constexpr size_t MAX_MASK_BYTES = size_t(8) << 20;
constexpr int PHASES = 64;
constexpr size_t FIRST_MASK_SIZE = 16384;   // bytes: a glyph on a large card fits

std::string keyOf(const PageFont& font, const std::u16string& line) {
    std::string key = font.css;
    key += '\x1f';
    key += std::to_string(font.stretch);
    key += '\x1f';
    key.append(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(char16_t));
    return key;
}

}  // namespace

double LineCache::width(const PageFont& font, const std::u16string& line) {
    if (line.empty()) return 0;
    std::string key = keyOf(font, line);
    if (auto found = widths.find(key); found != widths.end()) return found->second;
    if (widths.size() >= MAX_WIDTHS) widths.clear();
    const double measured = zarnelo_page_text_width(font.css.c_str(), font.stretch, line.data(), static_cast<int>(line.size()));
    widths.emplace(std::move(key), measured);
    return measured;
}

const LineMask& LineCache::mask(const PageFont& font, const std::u16string& line, double ratio, double phase) {
    const int step = std::clamp(static_cast<int>(std::floor(phase * PHASES)), 0, PHASES - 1);
    std::string key = keyOf(font, line) + '\x1f' + std::to_string(ratio) + '\x1f' + std::to_string(step);
    if (auto found = masks.find(key); found != masks.end()) return found->second;
    if (maskBytes >= MAX_MASK_BYTES) {
        masks.clear();
        maskBytes = 0;
    }
    const double pen = static_cast<double>(step) / PHASES;
    LineMask made;
    made.coverage.resize(FIRST_MASK_SIZE);
    int box[4] = {0, 0, 0, 0};
    for (int tries = 0; tries < 2; ++tries) {
        const int needed = zarnelo_page_text_mask(font.css.c_str(), font.stretch, ratio, line.data(),
                                                  static_cast<int>(line.size()), pen, box, made.coverage.data(),
                                                  static_cast<int>(made.coverage.size()));
        if (needed <= static_cast<int>(made.coverage.size())) break;
        made.coverage.assign(static_cast<size_t>(needed), 0);   // the ink was larger: once more with room for it
    }
    made.left = box[0];
    made.top = box[1];
    made.width = box[2];
    made.height = box[3];
    made.coverage.resize(static_cast<size_t>(made.width) * made.height);
    maskBytes += made.coverage.size();
    return masks.emplace(std::move(key), std::move(made)).first->second;
}

}  // namespace platform::web
