// An icon file (.ico) made of PNG images, each stored whole, as Windows Vista and later read them.
#pragma once

#include <string>
#include <vector>

namespace platform::windows {

// The .ico of the PNG images (their bytes), in the order given; empty if any of them is not
// a PNG of at most 256 x 256 pixels.
std::vector<unsigned char> iconFileOf(const std::vector<std::vector<unsigned char>>& pngs);

}  // namespace platform::windows
