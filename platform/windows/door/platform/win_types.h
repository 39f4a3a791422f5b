// The Win32 types of the game's door on Windows: the real ones. Our declarations of the calls
// Win32 lacks (platform/win_accessibility.h, ...) include this name, and find this file first.
#pragma once

#include <windows.h>
