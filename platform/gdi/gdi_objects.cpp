// The table behind GDI handles, the stock objects, and the calls that make, read and delete
// pens, brushes, fonts and bitmaps.
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/reset_hooks.h"
#include "platform/testing.h"
#include "platform/win_gdi.h"

namespace platform::gdi {
namespace {

// Handles start well above 31, since FillRect reads the values 1 to 31 as system colours,
// and stay below 2^32, since a window class hands its background brush out as a DWORD.
constexpr uintptr_t FIRST_HANDLE = 0x1000;
constexpr int MAX_BITMAP_SIDE = 16384;

struct Table {
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects;
    uintptr_t nextHandle = FIRST_HANDLE;
};

Table& table() {
    static Table instance;
    return instance;
}

// The large bitmap made last, while nothing has touched its pixels: a deal makes its back
// buffer before it deletes the last one, and the new one takes the old one's pages then
// (handOverPixels), so that it is filled without a page fault for each of a new mapping's pages.
Bitmap* newestLargeBitmap = nullptr;

bool large(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(uint32_t) >= PixelAllocator<uint32_t>::MAPPED_FROM_BYTES;
}

// Before a large bitmap goes: an untouched one of its size made since takes its pages,
// cleared to black, and gives it its own, which were never touched and so cost nothing.
void handOverPixels(Bitmap& going) {
    Bitmap* taker = std::exchange(newestLargeBitmap, nullptr);
    if (taker == &going || taker == nullptr || !taker->untouched || taker->pixels.size() != going.pixels.size()) return;
    std::fill(going.pixels.begin(), going.pixels.end(), 0u);
    going.pixels.swap(taker->pixels);
}

template <typename T>
T* makeStock(T* object) {
    object->stock = true;
    add(object);
    return object;
}

Pen* solidPen(COLORREF colour, bool null) {
    auto* pen = new Pen;
    pen->colour = colour;
    pen->null = null;
    return pen;
}

Brush* brushOf(Brush::Style style, COLORREF colour) {
    auto* brush = new Brush;
    brush->style = style;
    brush->colour = colour;
    return brush;
}

// Every DC is gone after a reset, so the stock objects are no longer selected anywhere.
void resetGdiForTests() {
    newestLargeBitmap = nullptr;
    Table& t = table();
    for (auto it = t.objects.begin(); it != t.objects.end();) {
        if (it->second->stock) {
            it->second->selections = 0;
            ++it;
        } else {
            it = t.objects.erase(it);
        }
    }
    stockDefaultBitmap()->pixels.assign(1, 0);
}

const bool resetRegistered = (onResetForTests(&resetGdiForTests), true);

}  // namespace

void* add(Object* object) {
    Table& t = table();
    const uintptr_t value = t.nextHandle++;
    object->handle = reinterpret_cast<void*>(value);
    t.objects.emplace(value, std::unique_ptr<Object>(object));
    return object->handle;
}

Object* find(const void* handle) {
    Table& t = table();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second.get();
}

bool remove(const void* handle) { return table().objects.erase(reinterpret_cast<uintptr_t>(handle)) == 1; }

Pen* stockBlackPen() {
    static Pen* pen = makeStock(solidPen(0x000000, false));
    return pen;
}
Pen* stockNullPen() {
    static Pen* pen = makeStock(solidPen(0x000000, true));
    return pen;
}
Brush* stockWhiteBrush() {
    static Brush* brush = makeStock(brushOf(Brush::Style::Solid, 0xFFFFFF));
    return brush;
}
Brush* stockBlackBrush() {
    static Brush* brush = makeStock(brushOf(Brush::Style::Solid, 0x000000));
    return brush;
}
Brush* stockNullBrush() {
    static Brush* brush = makeStock(brushOf(Brush::Style::Null, 0));
    return brush;
}

Font* stockDefaultFont() {
    static Font* font = [] {
        auto* f = new Font;
        f->request.lfHeight = 16;
        f->request.lfWeight = FW_NORMAL;
        f->request.lfCharSet = DEFAULT_CHARSET;
        return makeStock(f);
    }();
    return font;
}

std::vector<Bitmap*> bitmapsFollowing(HWND window) {
    std::vector<Bitmap*> found;
    for (auto& entry : table().objects) {
        if (entry.second->kind != Kind::Bitmap) continue;
        auto* bitmap = static_cast<Bitmap*>(entry.second.get());
        if (bitmap->follows == window) found.push_back(bitmap);
    }
    return found;
}

Bitmap* stockDefaultBitmap() {
    static Bitmap* bitmap = [] {
        auto* b = new Bitmap;
        b->width = 1;
        b->height = 1;
        b->logicalWidth = 1;
        b->logicalHeight = 1;
        b->pixels.assign(1, 0);
        return makeStock(b);
    }();
    return bitmap;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // A null DC stands for the screen, as on Windows; any other must be one of ours.
    DeviceContext* context = findDC(dc);
    if (dc != nullptr && context == nullptr) return nullptr;
    // The bitmap has the DC's device pixels: a window's on a high-density screen, the screen's at 1.
    const platform::PixelScale scale = context != nullptr ? scaleOf(*context) : platform::PixelScale{};
    HBITMAP made = platform::gdi::createBitmapAtScale(width, height, scale);
    if (made != nullptr && context != nullptr) {
        Bitmap* bitmap = findAs<Bitmap>(made, Kind::Bitmap);
        bitmap->follows = context->window != nullptr ? context->window : context->bitmap->follows;
    }
    return made;
}

BOOL DeleteObject(HGDIOBJ object) {
    Object* found = find(object);
    if (found == nullptr || found->kind == Kind::DeviceContext) return FALSE;
    if (found->stock) return TRUE;           // stock objects stay
    if (found->selections > 0) return FALSE; // still selected into a DC: select it out first
    if (found->kind == Kind::Bitmap) {
        auto* bitmap = static_cast<Bitmap*>(found);
        if (large(*bitmap)) handOverPixels(*bitmap);
    }
    return remove(object) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int which) {
    switch (which) {
        case WHITE_BRUSH: return stockWhiteBrush()->handle;
        case BLACK_BRUSH: return stockBlackBrush()->handle;
        case NULL_BRUSH: return stockNullBrush()->handle;
        case BLACK_PEN: return stockBlackPen()->handle;
        case NULL_PEN: return stockNullPen()->handle;
        default: return nullptr;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(add(brushOf(Brush::Style::Solid, colour & 0xFFFFFF)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch != HS_DIAGCROSS) return nullptr;   // the one hatch the program draws
    return static_cast<HBRUSH>(add(brushOf(Brush::Style::DiagonalCross, colour & 0xFFFFFF)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    (void)width;   // every pen draws one pixel wide
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    return static_cast<HPEN>(add(solidPen(colour & 0xFFFFFF, style == PS_NULL)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    auto* font = new Font;
    LOGFONTA& r = font->request;
    r.lfHeight = height;
    r.lfWidth = width;
    r.lfEscapement = escapement;
    r.lfOrientation = orientation;
    r.lfWeight = weight;
    r.lfItalic = static_cast<BYTE>(italic);
    r.lfUnderline = static_cast<BYTE>(underline);
    r.lfStrikeOut = static_cast<BYTE>(strikeOut);
    r.lfCharSet = static_cast<BYTE>(charSet);
    r.lfOutPrecision = static_cast<BYTE>(outPrecision);
    r.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    r.lfQuality = static_cast<BYTE>(quality);
    r.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) std::memcpy(r.lfFaceName, faceName, strnlen(faceName, LF_FACESIZE - 1));
    return static_cast<HFONT>(add(font));
}

int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    // Fonts only: the request as made. With no buffer, the size it needs.
    Font* font = findAs<Font>(object, Kind::Font);
    if (font == nullptr) return 0;
    if (out == nullptr) return static_cast<int>(sizeof(LOGFONTA));
    if (size <= 0) return 0;
    const size_t count = std::min(static_cast<size_t>(size), sizeof(LOGFONTA));
    std::memcpy(out, &font->request, count);
    return static_cast<int>(count);
}

namespace platform::gdi {

HBITMAP createBitmapAtScale(int width, int height, PixelScale scale) {
    if (width <= 0 || height <= 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE) return nullptr;
    const int64_t deviceWidth = scale.toDevice(width);
    const int64_t deviceHeight = scale.toDevice(height);
    if (deviceWidth > MAX_BITMAP_SIDE || deviceHeight > MAX_BITMAP_SIDE) return nullptr;
    auto* bitmap = new (std::nothrow) Bitmap;
    if (bitmap == nullptr) return nullptr;
    bitmap->width = static_cast<int>(deviceWidth);
    bitmap->height = static_cast<int>(deviceHeight);
    bitmap->logicalWidth = width;
    bitmap->logicalHeight = height;
    bitmap->scale = scale;
    try {
        bitmap->pixels.resize(static_cast<size_t>(deviceWidth) * static_cast<size_t>(deviceHeight));   // zeroed: black
    } catch (const std::bad_alloc&) {
        delete bitmap;
        return nullptr;
    }
    if (large(*bitmap)) newestLargeBitmap = bitmap;
    return static_cast<HBITMAP>(add(bitmap));
}

}  // namespace platform::gdi
