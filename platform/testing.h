// The Win32-shaped calls the game never makes: reading pixels, colours, objects, menus and
// windows back, and a few more, for the tests, the tools and the platform's own code. Not
// part of the game's door (platform/win32.h).
#pragma once

#include <string>

#include "platform/win_types.h"

// GDI: pixels, colours and the objects selected into a device context.
enum : UINT { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6, OBJ_BITMAP = 7 };
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);   // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF GetPixel(HDC dc, int x, int y);       // CLR_INVALID outside the surface
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);
// Reads back the request a font was made with (for checks of what was asked for).
int GetObjectA(HGDIOBJ object, int size, LPVOID out);

// USER: windows and menus. The game's windows are destroyed by DefWindowProcA's WM_CLOSE.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
DWORD GetSysColor(int index);   // COLOR_SCROLLBAR: the window background
HMENU GetMenu(HWND window);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);         // MF_ flags of the item, or (UINT)-1
BOOL DestroyMenu(HMENU menu);

// Kernel.
DWORD GetTickCount();

namespace platform {
// Tests capture the trace instead of printing it; pass nullptr to print again.
void setTraceCapture(std::string* capture);
}  // namespace platform
