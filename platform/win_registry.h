// The per-user settings store, shaped like the registry's key and value calls. Writes are kept in
// memory until the key is flushed or closed, when the whole key is stored in one step.
//
// Implements: keys under HKEY_CURRENT_USER, each a file of the user's settings folder
// (platform/registry/settings_folder.h), made on first use; values of any type, kept with
// their type and bytes; reading, writing, flushing and closing them.
// Leaves out: the other root keys, deleting and listing keys and values, security and
// notifications, and every call not below.
#pragma once

#include "platform/win_types.h"

LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, DWORD access,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Writes the key's values to the store now; RegCloseKey does the same before it closes.
LSTATUS RegFlushKey(HKEY key);
LSTATUS RegCloseKey(HKEY key);
