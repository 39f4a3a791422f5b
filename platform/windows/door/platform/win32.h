// The game's door on Windows: the real Win32 API, and the few calls of the door that Win32
// lacks, which platform/windows implements. The Windows build puts this folder first on the
// include path, so the game's #include "platform/win32.h" finds this file.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "platform/win_close_request.h"
#include "platform/win_crt.h"
#include "platform/win_language.h"
#include "platform/win_trace.h"
