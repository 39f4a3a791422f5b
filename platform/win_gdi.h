// GDI drawing on our own 32-bit pixel buffers, with GDI's pixel rules.
//
// Implements: memory device contexts and compatible bitmaps (32 bits a pixel, whatever the
// DC they are compatible with), the window's DCs (platform/win_user.h); solid brushes and
// HS_DIAGCROSS hatches, one-pixel PS_SOLID and PS_NULL pens; Rectangle, FillRect, MoveToEx
// and LineTo; BitBlt with SRCCOPY; text drawn with the text engine, left, centred or right,
// single lines placed at the top, centre or bottom, always clipped to its rectangle and the
// DC's pixels (DT_NOCLIP draws no further); fonts by height, width, weight, italic,
// underline, strike-out, character set, family and face; the font families of a character set.
// Leaves out: raster operations other than SRCCOPY, wider pens and other pen and hatch
// styles, clipping regions, mapping modes, text wrapping and measuring rectangles
// (DT_WORDBREAK, DT_CALCRECT), escapement and orientation, and every call not below.
#pragma once

#include "platform/win_types.h"

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);   // FALSE while the object is selected into a DC; stock objects stay
HGDIOBJ GetStockObject(int which);


HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);   // HS_DIAGCROSS only
HPEN CreatePen(int style, int width, COLORREF colour);   // PS_SOLID or PS_NULL; always 1 pixel wide

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
int EnumFontFamiliesExA(HDC dc, LOGFONTA* logFont, FONTENUMPROCA callback, LPARAM value, DWORD flags);
