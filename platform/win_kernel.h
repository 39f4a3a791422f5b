// Kernel services: sleeping, threads, the module handle and the narrow string helpers.
#pragma once

#include "platform/win_types.h"

void Sleep(DWORD milliseconds);
// Starts a detached thread running start(parameter). The returned handle only says that the
// thread was started; CloseHandle releases it and never waits.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
BOOL CloseHandle(HANDLE handle);
HMODULE GetModuleHandleA(LPCSTR moduleName);
int lstrcmpA(LPCSTR a, LPCSTR b);
LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength);
int lstrlenA(LPCSTR text);

// The program's entry, defined by the game and called by the platform once it is ready.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
