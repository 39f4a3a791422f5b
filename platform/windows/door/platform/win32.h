// The game's door on Windows: the real Win32 API, and the few calls of the door that Win32
// lacks, which platform/windows implements. The Windows build puts this folder first on the
// include path, so the game's #include "platform/win32.h" finds this file.
#pragma once

#include <windows.h>
#include <mmsystem.h>

// The game's narrow texts are UTF-8 all through, and the manifest makes UTF-8 the process's
// code page, which USER's A calls (menus, boxes, titles) follow. GDI's text calls do not: they
// read a text in the code page of the selected font's character set (1252 for the banners'
// font). The game's two GDI text calls with a narrow text take it as UTF-8 here.
#include "platform/windows/utf8_text.h"
#define DrawTextA platform::windows::drawUtf8Text
#define GetTextExtentPoint32A platform::windows::measureUtf8Text

#include "platform/win_accessibility.h"
#include "platform/win_close_request.h"
#include "platform/win_crt.h"
#include "platform/win_language.h"
#include "platform/win_trace.h"
#include "platform/win_user_files.h"
