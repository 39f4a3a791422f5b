// MessageBoxA: shown by the window host; with none, written to standard error and answered OK.
#include <cstdio>

#include "platform/host.h"
#include "platform/win_user.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const char* shownText = text != nullptr ? text : "";
    const char* shownCaption = caption != nullptr ? caption : "";
    if (platform::WindowHost* host = platform::windowHost()) return host->messageBox(owner, shownText, shownCaption, type);
    std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    return IDOK;
}
