// The game's accessibility calls on Windows: each window's picture kept here, each change
// told to the screen readers with NotifyWinEvent on the client area (OBJID_CLIENT) and the
// child it concerns. The window is subclassed when it is first told about, so that it answers
// WM_GETOBJECT with the client area's accessible object, which reads the picture.
#include "platform/windows/accessible_picture.h"

#include <commctrl.h>

#include "platform/windows/accessible_client.h"

namespace platform::windows {

namespace {

constexpr UINT_PTR SUBCLASS_ID = 0x5A41;   // ours among the window's subclasses

std::map<HWND, AccessiblePicture> pictures;   // window thread only

LRESULT CALLBACK answerScreenReaders(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* client = makeClientAccessible(window);
        const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, client);
        client->Release();
        return answer;
    }
    if (message == WM_NCDESTROY) {
        pictures.erase(window);
        RemoveWindowSubclass(window, answerScreenReaders, SUBCLASS_ID);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

AccessiblePicture* pictureFor(HWND window) {
    if (!IsWindow(window)) return nullptr;
    auto [found, made] = pictures.try_emplace(window);
    if (made) SetWindowSubclass(window, answerScreenReaders, SUBCLASS_ID, 0);
    return &found->second;
}

void tell(DWORD event, HWND window, LONG child) { NotifyWinEvent(event, window, OBJID_CLIENT, child); }

bool sameArea(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

const AccessiblePicture* accessiblePictureOf(HWND window) {
    auto found = pictures.find(window);
    return found != pictures.end() ? &found->second : nullptr;
}

}  // namespace platform::windows

using platform::windows::AccessiblePicture;
using platform::windows::pictureFor;
using platform::windows::sameArea;
using platform::windows::tell;

void setAccessibleChild(HWND window, LONG child, const char* name, const RECT& area) {
    AccessiblePicture* picture = pictureFor(window);
    if (picture == nullptr || child < ACCESSIBLE_SELF) return;
    const std::string text = name != nullptr ? name : "";
    if (child == ACCESSIBLE_SELF) {
        if (picture->name == text) return;
        picture->name = text;
        tell(EVENT_OBJECT_NAMECHANGE, window, CHILDID_SELF);
        return;
    }
    auto found = picture->children.find(child);
    if (found == picture->children.end()) {
        picture->children[child] = {text, area};
        tell(EVENT_OBJECT_CREATE, window, child);
        return;
    }
    const bool renamed = found->second.name != text;
    const bool moved = !sameArea(found->second.area, area);
    found->second = {text, area};
    if (renamed) tell(EVENT_OBJECT_NAMECHANGE, window, child);
    if (moved) tell(EVENT_OBJECT_LOCATIONCHANGE, window, child);
}

void removeAccessibleChild(HWND window, LONG child) {
    AccessiblePicture* picture = pictureFor(window);
    if (picture == nullptr || picture->children.erase(child) == 0) return;
    tell(EVENT_OBJECT_DESTROY, window, child);
    if (picture->focus == child) {
        picture->focus = ACCESSIBLE_SELF;
        if (GetFocus() == window) tell(EVENT_OBJECT_FOCUS, window, CHILDID_SELF);
    }
}

void focusAccessibleChild(HWND window, LONG child) {
    AccessiblePicture* picture = pictureFor(window);
    if (picture == nullptr || picture->focus == child) return;
    if (child != ACCESSIBLE_SELF && picture->children.count(child) == 0) return;
    picture->focus = child;
    // The focus event is for the window that has the keyboard; the state says it otherwise.
    if (GetFocus() == window) tell(EVENT_OBJECT_FOCUS, window, child);
}

void announceAccessibleText(HWND window, const char* text) {
    AccessiblePicture* picture = pictureFor(window);
    if (picture == nullptr || text == nullptr) return;
    // The text is the client area's value: a screen reader reads a change of it out; a live
    // region's change is read out even when the area does not have the focus.
    picture->announcement = text;
    tell(EVENT_OBJECT_VALUECHANGE, window, CHILDID_SELF);
    tell(EVENT_OBJECT_LIVEREGIONCHANGED, window, CHILDID_SELF);
}
