// Inside the platform layer: the records behind GDI handles (pens, brushes, fonts, bitmaps,
// device contexts) and the table that hands them out. Window thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/changed_areas.h"
#include "platform/gdi/drawing_record.h"
#include "platform/gdi/pixel_allocator.h"
#include "platform/host.h"
#include "platform/win_types.h"

namespace platform::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, DeviceContext };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    const Kind kind;
    void* handle = nullptr; // given by add()
    bool stock = false;     // stock objects are shared and never freed
    int selections = 0;     // device contexts holding it; a selected object is not deleted
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    bool null = false;      // PS_NULL: draws nothing
    COLORREF colour = 0;
};

struct Brush : Object {
    enum class Style { Solid, DiagonalCross, Null };
    Brush() : Object(Kind::Brush) {}
    Style style = Style::Solid;
    COLORREF colour = 0;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTA request{};     // as made by CreateFontA
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    int width = 0;          // device pixels
    int height = 0;
    int logicalWidth = 0;   // the size it was made with
    int logicalHeight = 0;
    PixelScale scale;
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels;   // width x height, 0x00RRGGBB, black when made
    bool untouched = true;  // its pixels neither read nor written since it was made
    // A FillRect not drawn yet: the next drawing call may paint over most of it (a card's
    // face over the background the card is first cleared to), and then only the rest is
    // drawn, so that those pixels are written once. Drawn before anything reads the pixels.
    std::optional<FillCall> pendingFill;
    // The pixels as the calls so far make them (the pending fill drawn).
    PixelSurface surface();
    // The pixels as they stand, for the next drawing call (which settles the pending fill).
    PixelSurface unsettledSurface() {
        untouched = false;
        return {pixels.data(), width, height, width, scale};
    }
    // Made compatible with this window's DC: the bitmap takes the window's scale when that
    // changes, drawn again from the record of what was drawn on it (drawing_record.h).
    HWND follows = nullptr;
    DrawingRecord calls;    // kept while follows is set
    // What was drawn since drawnFor last took a copy of the bitmap (see window_copy.h).
    HWND drawnFor = nullptr;
    ChangedAreas drawn;
};

struct DeviceContext : Object {
    DeviceContext() : Object(Kind::DeviceContext) {}
    HWND window = nullptr;  // a window DC draws on the window's pixels; a memory DC on its bitmap
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr;   // memory DCs only
    COLORREF textColour = 0x000000;
    COLORREF backgroundColour = 0xFFFFFF;
    int backgroundMode = OPAQUE;
    POINT position{0, 0};       // MoveToEx / LineTo
};

// Adds an object to the table and returns its handle value. Handles are small numbers of
// our own, never reused within a run, so a stale or made-up handle is recognised as such.
void* add(Object* object);
Object* find(const void* handle);   // null for an unknown handle
bool remove(const void* handle);    // frees the object

template <typename T>
T* findAs(const void* handle, Kind kind) {
    Object* object = find(handle);
    return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline DeviceContext* findDC(HDC dc) { return findAs<DeviceContext>(dc, Kind::DeviceContext); }

// The bitmaps that follow a window's scale.
std::vector<Bitmap*> bitmapsFollowing(HWND window);

// Stock objects, made on first use.
Pen* stockBlackPen();
Pen* stockNullPen();
Brush* stockWhiteBrush();
Brush* stockBlackBrush();
Brush* stockNullBrush();
Font* stockDefaultFont();       // the font of a new DC
Bitmap* stockDefaultBitmap();   // the 1x1 bitmap of a new memory DC

// A DC with the defaults: black 1-pixel pen, white brush, default font, black text on an
// opaque white background. Memory DCs also hold the default bitmap.
DeviceContext* newDeviceContext(HWND window);

// A bitmap of width x height logical pixels, drawn at scale (black when made), that follows
// no window: for pixels a host shows at a device pixel ratio of its own. Null when too large.
HBITMAP createBitmapAtScale(int width, int height, PixelScale scale);

// The pixels a DC shows, for reading (empty when it has none), at their scale. Drawing goes
// through a DrawTarget (draw_target.h).
PixelSurface targetSurface(const DeviceContext& dc);
// Draws the bitmap's pending fill, but where the next call paints over all of it
// (paintedOverNext, logical; empty for a reader, which needs it all).
void settlePendingFill(Bitmap& bitmap, const raster::Area& paintedOverNext);
// The scale a DC draws at: its window's, its bitmap's.
PixelScale scaleOf(const DeviceContext& dc);

}  // namespace platform::gdi
