// Kernel services: sleeping, threads, the module handle and the narrow string helpers.
//
// Implements: Sleep and GetTickCount on the platform's clock (the tests' is a fake one);
// threads that start at once and run detached, with the default stack (the security, stack
// size and flags are not used); the program's own module handle; lstrcmpA, lstrcpynA and
// lstrlenA on UTF-8 text, compared byte by byte.
// Leaves out: waiting for a thread or any object, synchronisation objects, other modules,
// and every call not below.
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
