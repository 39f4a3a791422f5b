// The per-user settings store, shaped like the registry's key and value calls. Writes are kept in
// memory until the key is flushed or closed, when the whole key is stored in one step.
#pragma once

#include "platform/win_types.h"

LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, DWORD access,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Writes the key's values to the store now; RegCloseKey does the same before it closes.
LSTATUS RegFlushKey(HKEY key);
LSTATUS RegCloseKey(HKEY key);
