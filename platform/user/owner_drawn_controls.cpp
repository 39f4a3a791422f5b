// Owner-drawn controls of a box: the procedure draws them on a memory DC in WM_DRAWITEM, the host shows the pixels.
#include <cstring>

#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"
#include "platform/user/dialog_model.h"
#include "platform/user/window_store.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

// The control's record, when it is an owner-drawn static of a box that is open.
platform::WindowRecord* ownerDrawnControl(HWND control) {
    platform::WindowRecord* record = platform::findWindow(control);
    if (record == nullptr || record->kind != platform::WindowKind::Control) return nullptr;
    const platform::DialogControlTemplate* entry = platform::dialogControlOf(control);
    // The control type is only part of the style, so the other style bits are masked off before
    // the comparison.
    if (entry == nullptr || (entry->style & SS_TYPEMASK) != SS_OWNERDRAW) return nullptr;
    platform::WindowRecord* dialog = platform::findWindow(record->parent);
    // Once the box has ended or has no procedure, nobody could answer WM_DRAWITEM, so the control
    // counts as not drawable.
    return dialog != nullptr && !dialog->ended && dialog->dialogProcedure != nullptr ? record : nullptr;
}

}  // namespace

namespace platform {

// Returns false without touching pixels when the control or the arguments do not qualify.
// Otherwise pixels must have room for the bitmap's full width times height, as surface() reports
// them.
bool drawOwnerDrawnControl(HWND control, int width, int height, PixelScale scale, uint32_t* pixels) {
    WindowRecord* record = ownerDrawnControl(control);
    if (record == nullptr || width <= 0 || height <= 0 || pixels == nullptr) return false;
    HBITMAP bitmap = gdi::createBitmapAtScale(width, height, scale);
    if (bitmap == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(record->controlId);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = control;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, width, height};
    // The pixels are read as soon as this returns, so the procedure must finish drawing within the
    // call; item and dc do not outlive this function.
    sendDialogMessage(record->parent, WM_DRAWITEM, static_cast<WPARAM>(record->controlId), reinterpret_cast<LPARAM>(&item));
    const PixelSurface drawn = gdi::findAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap)->surface();
    for (int y = 0; y < drawn.height; ++y) {
        // Rows are packed on the way out: the third is read from 2 * stride but written at 2 *
        // width, which drops any padding.
        std::memcpy(pixels + static_cast<size_t>(y) * drawn.width, drawn.pixels + static_cast<size_t>(y) * drawn.stride,
                    static_cast<size_t>(drawn.width) * sizeof(uint32_t));
    }
    // The bitmap must leave the DC first, because GDI does not delete a bitmap that is still
    // selected.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return true;
}

// The result tells whether the control is owner-drawn in an open box, not whether anything was
// repainted: without a host it is still true.
bool redrawOwnerDrawnControl(HWND control) {
    if (ownerDrawnControl(control) == nullptr) return false;
    if (WindowHost* host = windowHost()) host->redrawControl(control);
    return true;
}

}  // namespace platform
