// The .ico layout: a 6-byte header, a 16-byte entry per image (its size, colour depth, length
// and offset), then the images. A PNG's size is in its IHDR chunk, the first after the signature.
#include "platform/windows/resource_writer/icon_file.h"

#include <cstdint>
#include <cstring>

namespace platform::windows {

namespace {

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t IHDR_WIDTH = 16;    // after the signature, the chunk's length and its name
constexpr size_t HEADER_SIZE = 6;
constexpr size_t ENTRY_SIZE = 16;
constexpr uint32_t LARGEST = 256;    // stored as 0 in an entry

uint32_t bigEndian(const unsigned char* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

void appendLittle(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> iconFileOf(const std::vector<std::vector<unsigned char>>& pngs) {
    std::vector<unsigned char> out;
    appendLittle(out, 0, 2);   // reserved
    appendLittle(out, 1, 2);   // an icon, not a cursor
    appendLittle(out, static_cast<uint32_t>(pngs.size()), 2);
    uint32_t offset = static_cast<uint32_t>(HEADER_SIZE + ENTRY_SIZE * pngs.size());
    for (const std::vector<unsigned char>& png : pngs) {
        if (png.size() < IHDR_WIDTH + 8 || std::memcmp(png.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0) return {};
        const uint32_t width = bigEndian(png.data() + IHDR_WIDTH);
        const uint32_t height = bigEndian(png.data() + IHDR_WIDTH + 4);
        if (width == 0 || height == 0 || width > LARGEST || height > LARGEST) return {};
        out.push_back(static_cast<unsigned char>(width % LARGEST));
        out.push_back(static_cast<unsigned char>(height % LARGEST));
        out.push_back(0);              // colours in a palette: none
        out.push_back(0);              // reserved
        appendLittle(out, 1, 2);       // planes
        appendLittle(out, 32, 2);      // bits per pixel
        appendLittle(out, static_cast<uint32_t>(png.size()), 4);
        appendLittle(out, offset, 4);
        offset += static_cast<uint32_t>(png.size());
    }
    for (const std::vector<unsigned char>& png : pngs) out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace platform::windows
