// Our pixels on their way to a canvas of the page: 0x00RRGGBB words become R, G, B, A bytes.
#pragma once

#include <cstdint>

namespace platform::web {

// The canvas's word of one of our pixels, opaque: R, G, B, A in memory order, that is a
// little-endian word of A, B, G, R from the top.
constexpr uint32_t canvasPixel(uint32_t pixel) {
    return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

}  // namespace platform::web
