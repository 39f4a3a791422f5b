// Window classes and top-level windows: creation with WM_CREATE inside the call, its size and
// scale as the host reports them, and its invalid area; its pixels are window_pixels'.
#include <algorithm>
#include <cstring>

#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
#include "platform/host.h"
#include "platform/testing.h"
#include "platform/user/dialog_model.h"
#include "platform/user/icon_store.h"
#include "platform/user/menu_store.h"
#include "platform/user/window_pixels.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

using platform::WindowRecord;

namespace {

// The client area a CW_USEDEFAULT window gets.
constexpr int DEFAULT_CLIENT_WIDTH = 784;
constexpr int DEFAULT_CLIENT_HEIGHT = 542;

// Goes up only when a class was accepted, and is not set back when the window store is reset.
unsigned classCount = 0;   // class atoms run from 0xC000, as on Windows

bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT clientRect(const WindowRecord& record) { return RECT{0, 0, record.clientWidth, record.clientHeight}; }

// Rectangles that do not meet give an inverted result, which callers must test with isEmpty: {0,
// 0, 10, 10} and {20, 0, 30, 10} give {20, 0, 10, 10}.
RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Keeps a single bounding box, so the space between two distant areas becomes invalid too: {0, 0,
// 10, 10} and {50, 50, 60, 60} make {0, 0, 60, 60}. An area wholly outside the client area changes
// nothing, not even the erase request.
void addInvalidArea(WindowRecord& record, const RECT& area, bool erase) {
    RECT clipped = intersection(area, clientRect(record));
    if (isEmpty(clipped)) return;
    // A valid window's box is {0, 0, 0, 0}; joining with it would stretch the result to the top
    // left corner, so the first area replaces it.
    if (!record.invalid) {
        record.invalidArea = clipped;
    } else {
        RECT& box = record.invalidArea;
        box = RECT{std::min(box.left, clipped.left), std::min(box.top, clipped.top), std::max(box.right, clipped.right),
                   std::max(box.bottom, clipped.bottom)};
    }
    record.invalid = true;
    // Once asked for, an erase stays asked for until validateWindow clears it.
    record.eraseRequested = record.eraseRequested || erase;
}

void tellHostAboutIcon(HWND window, HICON icon) {
    platform::WindowHost* host = platform::windowHost();
    const platform::BinaryResource* png = platform::iconResource(icon);
    if (host != nullptr && png != nullptr) host->setIcon(window, png->data, png->size);
}

}  // namespace

WORD RegisterClassExA(const WNDCLASSEXA* windowClass) {
    // The size must match exactly. IS_INTRESOURCE comes before the look at the first character,
    // because such a value is a number and not a pointer to text.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA) || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == '\0') {
        return 0;
    }
    platform::WindowClassRecord record;
    record.name = windowClass->lpszClassName;
    record.fields = *windowClass;
    // The name has been copied above; the caller's pointers are dropped because its strings need
    // not outlive the call.
    record.fields.lpszClassName = nullptr;
    record.fields.lpszMenuName = nullptr;
    if (!platform::addWindowClass(record)) return 0;   // already registered
    // The remainder keeps atoms between 0xC000 and 0xFFFE, so a success is never 0, the answer for
    // failure.
    return static_cast<WORD>(0xC000 + classCount++ % 0x3FFF);
}

// Windows without a frame of their own: an explicit width and height are the client size.
// WM_CREATE carries no creation record (lParam 0); answering -1 fails the creation, after
// WM_DESTROY, as on Windows.
HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int, int, int width, int height,
                     HWND parentWindow, HMENU menu, HINSTANCE, LPVOID) {
    const platform::WindowClassRecord* windowClass = platform::findWindowClass(className);
    if (windowClass == nullptr) return nullptr;
    // Checked before anything is made, so this failure has nothing to undo.
    if (menu != nullptr && platform::findMenu(menu) == nullptr) return nullptr;

    auto record = std::make_unique<WindowRecord>();
    record->kind = platform::WindowKind::TopLevel;
    record->procedure = windowClass->fields.lpfnWndProc;
    record->windowClass = *windowClass;
    record->title = windowName != nullptr ? windowName : "";
    record->style = style;
    record->menu = menu;
    record->visible = (style & WS_VISIBLE) != 0;
    // CW_USEDEFAULT is negative, so it is tested before the clamp to 0. As a width it sets both
    // sizes, 784 x 542, whatever the height; a width of 300 with a default height gives 300 x 542.
    int clientWidth = width == CW_USEDEFAULT ? DEFAULT_CLIENT_WIDTH : std::max(width, 0);
    int clientHeight = width == CW_USEDEFAULT || height == CW_USEDEFAULT ? DEFAULT_CLIENT_HEIGHT : std::max(height, 0);
    record->clientWidth = clientWidth;
    record->clientHeight = clientHeight;
    addInvalidArea(*record, clientRect(*record), true);
    std::string title = record->title;
    // The record stays at its address when the store takes ownership, so this pointer remains
    // good. It is not used after WM_CREATE, during which the program may destroy the window.
    WindowRecord* made = record.get();
    HWND window = platform::addWindow(std::move(record));

    platform::attachMenu(menu, window);
    if (platform::WindowHost* host = platform::windowHost()) {
        // The host is given the handle, so the record is stored first. If the host refuses, menu
        // and record are undone without WM_DESTROY, since WM_CREATE was not sent.
        if (!host->createWindow(window, title.c_str(), clientWidth, clientHeight, menu)) {
            platform::detachMenus(window);
            platform::removeWindow(window);
            return nullptr;
        }
        // Both answers must be in the record before makeWindowPixels, which decides by them
        // whether to make a buffer and how large.
        made->hostKeepsPixels = host->keepsWindowPixels();
        made->scale = host->windowScale(window);
        tellHostAboutIcon(window, windowClass->fields.hIcon);
    }
    platform::makeWindowPixels(*made);
    platform::fillWindowBackground(window, RECT{0, 0, clientWidth, clientHeight});
    // Pixels and background are in place by now, so the procedure can already draw while it
    // handles WM_CREATE.
    if (SendMessageA(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0) {
        if (platform::WindowHost* host = platform::windowHost()) host->showWindow(window, SW_SHOW);
    }
    // The observer hears only of windows without a parent, and only once WM_CREATE has succeeded.
    if (parentWindow == nullptr) {
        if (auto created = platform::windowLifeObserver().created) created(window);
    }
    return window;
}

// The menu bar outlives the window here (its handle may still be held by the program);
// resetForTests frees it.
BOOL DestroyWindow(HWND window) {
    WindowRecord* record = platform::findWindow(window);
    // The destroying flag makes a DestroyWindow call from inside the WM_DESTROY handler return
    // FALSE instead of tearing the window down twice.
    if (record == nullptr || record->kind != platform::WindowKind::TopLevel || record->destroying) return FALSE;
    if (auto destroying = platform::windowLifeObserver().destroying) destroying(window);
    record->destroying = true;
    // Sent while the record, the menu and the host's window still exist, so the handler can use
    // the handle. The record goes last, and the pointer to it is dead after removeWindow.
    SendMessageA(window, WM_DESTROY, 0, 0);
    platform::gdi::forgetWindowCopy(window);
    if (platform::WindowHost* host = platform::windowHost()) host->destroyWindow(window);
    platform::detachMenus(window);
    platform::removeWindow(window);
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand) {
    WindowRecord* record = platform::findWindow(window);
    if (record == nullptr) return FALSE;
    // The result is the earlier visibility, not success: a hidden window and an unknown one both
    // give FALSE.
    bool wasVisible = record->visible;
    record->visible = showCommand != SW_HIDE;
    if (platform::WindowHost* host = platform::windowHost()) host->showWindow(window, showCommand);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    WindowRecord* record = platform::findWindow(window);
    if (record == nullptr) return FALSE;
    // Sent directly, not queued. The window stays invalid until the handler validates it, as
    // BeginPaint does.
    if (record->invalid) SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    WindowRecord* record = platform::findWindow(window);
    if (record == nullptr || rect == nullptr) return FALSE;
    *rect = clientRect(*record);
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    WindowRecord* record = platform::findWindow(window);
    // A control is redrawn as a whole, so the rectangle and the erase flag have no effect on it.
    if (record != nullptr && record->kind == platform::WindowKind::Control) {
        return platform::redrawOwnerDrawnControl(window) ? TRUE : FALSE;
    }
    if (record == nullptr || record->kind != platform::WindowKind::TopLevel) return FALSE;
    addInvalidArea(*record, rect != nullptr ? *rect : clientRect(*record), erase != FALSE);
    return TRUE;
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
    WindowRecord* record = platform::findWindow(window);
    if (record == nullptr || record->kind != platform::WindowKind::TopLevel) return 0;
    if (index == GCLP_HBRBACKGROUND) {
        return reinterpret_cast<ULONG_PTR>(record->windowClass.fields.hbrBackground);
    }
    return 0;
}

BOOL IsWindow(HWND window) { return platform::windowAlive(window) ? TRUE : FALSE; }

namespace platform {

// A size of 0 x 0 is the host's minimised window. Newly exposed parts get the class
// background and become invalid, so the program repaints them.
void setClientSize(HWND window, int width, int height) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || record->kind != WindowKind::TopLevel) return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Reads the old size from the record and stores the new one, so everything after this line
    // works with the new client area.
    std::vector<RECT> exposed = resizeWindowPixels(*record, width, height);
    gdi::forgetWindowCopy(window);
    if (record->invalid) {
        // After shrinking, the box may reach past the client area. If nothing of it is left the
        // window is validated, or it would go on waiting for a paint of nothing.
        record->invalidArea = intersection(record->invalidArea, clientRect(*record));
        if (isEmpty(record->invalidArea)) validateWindow(*record);
    }
    for (const RECT& area : exposed) {
        fillWindowBackground(window, area);
        addInvalidArea(*record, area, true);
    }
    WPARAM kind = width == 0 && height == 0 ? SIZE_MINIMIZED : SIZE_RESTORED;
    // Comes last, so the procedure finds size, pixels and invalid area up to date. The width is in
    // the low 16 bits and the height in the high ones: 800 x 600 is 0x02580320.
    SendMessageA(window, WM_SIZE, kind, MAKELPARAM(width, height));
}

// The pixels the platform keeps are made anew at the scale; a host's are already. Then the
// window is drawn again and, so that the program paints it too, made invalid.
void setWindowScale(HWND window, PixelScale scale) {
    WindowRecord* record = findWindow(window);
    // An unchanged scale returns early, which spares the pixels from being blanked and redrawn.
    if (record == nullptr || record->kind != WindowKind::TopLevel || record->scale == scale) return;
    record->scale = scale;
    // Needs the new scale in the record, as the buffer's device size follows from it.
    makeWindowPixels(*record);
    redrawAtWindowScale(window);
    addInvalidArea(*record, clientRect(*record), true);
}

HWND mainWindow() {
    // Handles rise with each creation, so the first match is the oldest top-level window still
    // stored. The list is a copy, hence the null check on each lookup.
    for (HWND window : windowsInCreationOrder()) {
        WindowRecord* record = findWindow(window);
        if (record != nullptr && record->kind == WindowKind::TopLevel) return window;
    }
    return nullptr;
}

}  // namespace platform
