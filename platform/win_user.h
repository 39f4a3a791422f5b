// Windows, the message queue, menus and accelerators, cursors, icons, message and dialog
// boxes: the USER side of the platform layer.
//
// Implements: top-level windows of registered classes, whose width and height are the client
// area's (the window system places them: x and y are not used; extended styles neither);
// one message queue for the window thread, read by polling (PeekMessageA; there is no
// GetMessage), posted messages handed out before input; WM_PAINT for the invalid area; menus
// of text items, separators and popups with check marks and greying; accelerators on virtual
// keys with Shift, Ctrl and Alt, or on characters; the arrow and wait cursors; the program's
// own icon; message boxes with the MB_ button sets and icons; modal dialog boxes from the
// program's templates, of push buttons, static texts and icons.
// Leaves out: child windows and controls outside dialog boxes, modeless dialogs, window
// positions, menu bitmaps and radio marks, cursors from files, and every call not below.
#pragma once

#include "platform/win_types.h"
#include "platform/win_close_request.h"

// Window class and window.
WORD RegisterClassExA(const WNDCLASSEXA* windowClass);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL GetClientRect(HWND window, LPRECT rect);
// A top-level window's area waits for WM_PAINT; an owner-drawn control of an open box is drawn
// again (WM_DRAWITEM).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ULONG_PTR GetClassLongPtrA(HWND window, int index);

// Messages.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Whether VK_SHIFT, VK_CONTROL or VK_MENU (Alt) was held at the key or mouse message handed
// out last: the high bit (a negative answer) when it was.
SHORT GetKeyState(int virtualKey);

// Painting.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Menus.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU CreatePopupMenu();
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);      // returns the previous check state, or (DWORD)-1
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);       // returns the previous state, or -1
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
int GetMenuItemCount(HMENU menu);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL DrawMenuBar(HWND window);

// Accelerators.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* msg);

// Cursors and icons.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// Message box and modal dialogs.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
