// Device contexts: memory DCs and the window DC seam, the objects selected into them, and
// their colours and background mode.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/window_dc.h"
#include "platform/testing.h"
#include "platform/win_gdi.h"

namespace platform::gdi {
namespace {

// Puts object into a DC's slot and returns what it replaced.
template <typename T>
HGDIOBJ swapSelection(T*& slot, T* object) {
    // selections counts the DC slots that hold an object. Putting back the object already there
    // takes its count down and up again, say 1 to 0 to 1, and returns its own handle.
    T* previous = slot;
    if (previous != nullptr) --previous->selections;
    ++object->selections;
    slot = object;
    return previous != nullptr ? previous->handle : nullptr;
}

void release(Object* object) {
    if (object != nullptr) --object->selections;
}

// Gives back the four selections before the DC goes. Without that a bitmap would keep a count of 1
// and SelectObject would refuse it to every other DC.
bool deleteContext(HDC dc) {
    DeviceContext* context = findDC(dc);
    if (context == nullptr) return false;
    release(context->pen);
    release(context->brush);
    release(context->font);
    release(context->bitmap);
    return remove(dc);
}

}  // namespace

// A new DC starts with stock objects in its slots, so Rectangle and LineTo can read the pen and
// brush without a null test.
DeviceContext* newDeviceContext(HWND window) {
    auto* dc = new DeviceContext;
    dc->window = window;
    swapSelection(dc->pen, stockBlackPen());
    swapSelection(dc->brush, stockWhiteBrush());
    swapSelection(dc->font, stockDefaultFont());
    // A window DC keeps this slot null, for its pixels come from the window; SelectObject refuses
    // it a bitmap, so the slot stays that way.
    if (window == nullptr) swapSelection(dc->bitmap, stockDefaultBitmap());
    add(dc);
    return dc;
}

PixelSurface targetSurface(const DeviceContext& dc) {
    if (dc.window != nullptr) return windowPixels(dc.window);   // fetched afresh: a resize moves the pixels
    return dc.bitmap != nullptr ? dc.bitmap->surface() : PixelSurface{};
}

PixelScale scaleOf(const DeviceContext& dc) {
    if (dc.window != nullptr) return windowScale(dc.window);
    return dc.bitmap != nullptr ? dc.bitmap->scale : PixelScale{};
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace platform {

HDC createWindowDC(HWND window) { return window != nullptr ? static_cast<HDC>(newDeviceContext(window)->handle) : nullptr; }

// Ends window DCs only: the handle of a memory DC, or an unknown one, is left as it is.
void deleteWindowDC(HDC dc) {
    DeviceContext* context = findDC(dc);
    if (context != nullptr && context->window != nullptr) deleteContext(dc);
}

}  // namespace platform

HDC CreateCompatibleDC(HDC dc) {
    // A null DC stands for the screen, as on Windows; any other must be one of ours.
    if (dc != nullptr && findDC(dc) == nullptr) return nullptr;
    return static_cast<HDC>(newDeviceContext(nullptr)->handle);
}

BOOL DeleteDC(HDC dc) { return deleteContext(dc) ? TRUE : FALSE; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = findDC(dc);
    Object* found = find(object);
    if (context == nullptr || found == nullptr) return nullptr;
    switch (found->kind) {
        // Pens, brushes and fonts have no limit on selections: one pen may sit in several DCs,
        // window DCs included, its count rising with each.
        case Kind::Pen: return swapSelection(context->pen, static_cast<Pen*>(found));
        case Kind::Brush: return swapSelection(context->brush, static_cast<Brush*>(found));
        case Kind::Font: return swapSelection(context->font, static_cast<Font*>(found));
        case Kind::Bitmap: {
            // A window DC draws on the window itself; a bitmap of our own lives in one DC at a time.
            if (context->window != nullptr) return nullptr;
            // Must come before the next test: a bitmap already in this DC has a count of 1 and
            // would be refused by it.
            if (context->bitmap == found) return object;
            // The stock bitmap is exempt since every new memory DC starts with it. Any other is
            // refused while a DC has it, until that DC takes another bitmap or is deleted.
            if (!found->stock && found->selections > 0) return nullptr;
            return swapSelection(context->bitmap, static_cast<Bitmap*>(found));
        }
        case Kind::DeviceContext: return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
    DeviceContext* context = findDC(dc);
    if (context == nullptr) return nullptr;
    Object* current = nullptr;
    switch (kind) {
        case OBJ_PEN: current = context->pen; break;
        case OBJ_BRUSH: current = context->brush; break;
        case OBJ_FONT: current = context->font; break;
        case OBJ_BITMAP: current = context->bitmap; break;
        default: break;
    }
    return current != nullptr ? current->handle : nullptr;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = findDC(dc);
    // 0 means failure and can't be mistaken for a mode: TRANSPARENT is 1 and OPAQUE 2.
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

int GetBkMode(HDC dc) {
    DeviceContext* context = findDC(dc);
    return context != nullptr ? context->backgroundMode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    DeviceContext* context = findDC(dc);
    if (context == nullptr) return CLR_INVALID;
    const COLORREF previous = context->backgroundColour;
    // Keeps the low 24 bits, so 0x02112233 is stored as 0x112233 and a colour set here never reads
    // back as CLR_INVALID.
    context->backgroundColour = colour & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* context = findDC(dc);
    return context != nullptr ? context->backgroundColour : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    DeviceContext* context = findDC(dc);
    if (context == nullptr) return CLR_INVALID;
    const COLORREF previous = context->textColour;
    context->textColour = colour & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* context = findDC(dc);
    return context != nullptr ? context->textColour : CLR_INVALID;
}
