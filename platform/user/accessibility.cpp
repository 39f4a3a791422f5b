// What a screen reader is told about a window's client area, kept with the window, and each
// change passed on to the window host, which shows it to the screen readers of its system.
#include "platform/host.h"
#include "platform/user/window_store.h"
#include "platform/win_accessibility.h"

namespace {

using platform::AccessibleChange;

// The top-level window's picture, or null for an unknown window or a child window.
platform::AccessiblePicture* pictureOf(HWND window) {
    platform::WindowRecord* record = platform::findWindow(window);
    if (record == nullptr || record->kind != platform::WindowKind::TopLevel) return nullptr;
    // This points into the window's own record, so it must not be kept beyond that record's life.
    return &record->accessible;
}

void tellHost(HWND window, AccessibleChange change, LONG child) {
    const platform::WindowRecord* record = platform::findWindow(window);
    // While a window is being destroyed its picture can still change, but the host hears nothing
    // more about it.
    if (record == nullptr || record->destroying) return;
    if (platform::WindowHost* host = platform::windowHost()) host->accessibleChanged(window, change, child);
}

}  // namespace

void setAccessibleChild(HWND window, LONG child, const char* name, const RECT& area) {
    platform::AccessiblePicture* picture = pictureOf(window);
    if (picture == nullptr || child < ACCESSIBLE_SELF) return;
    // A null name is stored as empty text, so null and "" count as the same name below.
    const std::string text = name != nullptr ? name : "";
    if (child == ACCESSIBLE_SELF) {
        // For the window itself only the name is kept and area is ignored; repeating the same name
        // tells the host nothing.
        if (picture->name == text) return;
        picture->name = text;
        tellHost(window, AccessibleChange::SelfNamed, child);
        return;
    }
    auto found = picture->children.find(child);
    if (found == picture->children.end()) {
        // The picture is updated before the host is told, so a host that reads it back during the
        // call finds the new child.
        picture->children[child] = {text, area};
        tellHost(window, AccessibleChange::ChildAdded, child);
        return;
    }
    platform::AccessibleChild& known = found->second;
    // Any one differing edge counts as a move: left going from 10 to 12 under the same name still
    // reports ChildChanged.
    const bool moved = known.area.left != area.left || known.area.top != area.top ||
                       known.area.right != area.right || known.area.bottom != area.bottom;
    if (known.name == text && !moved) return;
    known = {text, area};
    tellHost(window, AccessibleChange::ChildChanged, child);
}

void removeAccessibleChild(HWND window, LONG child) {
    platform::AccessiblePicture* picture = pictureOf(window);
    // Erasing a number that is not in the picture gives 0, and the host is not told.
    if (picture == nullptr || picture->children.erase(child) == 0) return;
    tellHost(window, AccessibleChange::ChildRemoved, child);
    // The focus may not stay on a child that is gone, so it falls back to the window itself,
    // reported after the removal.
    if (picture->focus == child) {
        picture->focus = ACCESSIBLE_SELF;
        tellHost(window, AccessibleChange::FocusMoved, ACCESSIBLE_SELF);
    }
}

void focusAccessibleChild(HWND window, LONG child) {
    platform::AccessiblePicture* picture = pictureOf(window);
    if (picture == nullptr || picture->focus == child) return;
    // A child has to be added before it can take the focus; an unknown number leaves the focus
    // where it was.
    if (child != ACCESSIBLE_SELF && picture->children.count(child) == 0) return;
    picture->focus = child;
    tellHost(window, AccessibleChange::FocusMoved, child);
}

void announceAccessibleText(HWND window, const char* text) {
    platform::AccessiblePicture* picture = pictureOf(window);
    if (picture == nullptr || text == nullptr) return;
    // There is no check for unchanged text here, so announcing the same words twice tells the host
    // twice.
    picture->announcement = text;
    tellHost(window, AccessibleChange::TextAnnounced, ACCESSIBLE_SELF);
}

namespace platform {

const AccessiblePicture* accessiblePicture(HWND window) { return pictureOf(window); }

}  // namespace platform
