// Inside the platform layer: the records behind window, dialog and dialog-control handles,
// and the registered window classes. Used by the USER modules only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pixel_scale.h"
#include "platform/resources/resources.h"
#include "platform/win_types.h"

namespace platform {

enum class WindowKind { TopLevel, Dialog, Control };

struct WindowClassRecord {
    std::string name;
    WNDCLASSEXA fields{};   // as registered; lpszClassName and lpszMenuName are not kept
};

struct WindowRecord {
    HWND handle = nullptr;
    WindowKind kind = WindowKind::TopLevel;
    bool destroying = false;   // DestroyWindow is sending WM_DESTROY; the handle still works

    // Top-level windows.
    WNDPROC procedure = nullptr;
    WindowClassRecord windowClass;
    std::string title;
    DWORD style = 0;
    HMENU menu = nullptr;
    bool visible = false;
    int clientWidth = 0;
    int clientHeight = 0;
    PixelScale scale;               // device pixels to a logical pixel, as the host says
    bool hostKeepsPixels = false;   // the window host lends the pixels (WindowHost::keepsWindowPixels)
    std::vector<uint32_t> pixels;   // else these: the client size in device pixels, 0x00RRGGBB
    bool invalid = false;           // part of the client area waits for WM_PAINT
    RECT invalidArea{};             // bounding box of the invalid parts
    bool eraseRequested = false;
    AccessiblePicture accessible;   // what a screen reader is told of the client area

    // Dialogs.
    DLGPROC dialogProcedure = nullptr;
    LPARAM initParam = 0;
    const DialogTemplate* dialogTemplate = nullptr;
    HWND owner = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    std::vector<HWND> controls;     // one per template control, in template order

    // Dialog controls.
    HWND parent = nullptr;
    int controlId = 0;
    int controlIndex = -1;          // index in the parent's template controls
};

// Every function below may be called from any thread; the records themselves are used on
// the window thread only (another thread may only ask whether a handle is alive).
HWND addWindow(std::unique_ptr<WindowRecord> record);   // gives the record its handle
WindowRecord* findWindow(HWND window);                   // null if unknown
void removeWindow(HWND window);
bool windowAlive(HWND window);
std::vector<HWND> windowsInCreationOrder();
// Whether any window waits to be painted: the idle check of every main-loop pass, so it
// allocates nothing.
bool anyWindowInvalid();

// Marks the client area painted (BeginPaint, DefWindowProcA's WM_PAINT).
void validateWindow(WindowRecord& record);

// Class names compare case-insensitively, as on Windows.
bool addWindowClass(const WindowClassRecord& windowClass);
const WindowClassRecord* findWindowClass(const char* name);

}  // namespace platform
