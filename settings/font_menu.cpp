// The "F&ont" popup: built from the Arabic-capable families at start-up; choosing an item sets the face.
#include "settings/font_menu.h"

#include <cstring>
#include <memory>
#include <string>

#include "settings/font_list.h"

namespace {

const char DEFAULT_FACE[] = "Times New Roman";

HMENU mainMenu = nullptr;        // the menu bar the popup goes into
HMENU fontPopup = nullptr;       // the "F&ont" popup
int fontCount = 0;               // items made; their ids are CMD_FONT_FIRST .. CMD_FONT_FIRST + fontCount - 1
bool firstFaceTaken = false;     // whether the enumeration has chosen a face yet

}  // namespace

void setFontMenuMain(HMENU menu) { mainMenu = menu; }

void buildFontMenu(HWND window) {
    LOGFONTA every{};
    every.lfCharSet = static_cast<BYTE>(ARABIC_CHARSET);
    every.lfPitchAndFamily = 0;
    every.lfFaceName[0] = '\0';

    fontPopup = CreatePopupMenu();
    std::string title = translate("F&ont");
    MENUITEMINFOA popupItem{};
    popupItem.cbSize = sizeof popupItem;
    popupItem.fMask = MIIM_SUBMENU | MIIM_STRING;
    popupItem.hSubMenu = fontPopup;
    popupItem.dwTypeData = title.data();
    popupItem.cch = static_cast<UINT>(title.size());
    InsertMenuItemA(mainMenu, static_cast<UINT>(GetMenuItemCount(mainMenu) - 1), TRUE, &popupItem);
    DrawMenuBar(window);

    HDC dc = GetDC(window);
    EnumFontFamiliesExA(dc, &every, onFontEnumerated, reinterpret_cast<LPARAM>(window), 0);
    ReleaseDC(window, dc);
}

int onFontEnumerated(const LOGFONTA* font, const TEXTMETRICA* /*metrics*/, DWORD /*type*/, LPARAM /*value*/) {
    // The face name field holds at most 31 characters; never read past it.
    char face[LF_FACESIZE];
    const size_t length = strnlen(font->lfFaceName, LF_FACESIZE - 1);
    std::memcpy(face, font->lfFaceName, length);
    face[length] = '\0';

    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_ID;
    item.fState = 0;
    item.wID = static_cast<UINT>(CMD_FONT_FIRST + fontCount);
    item.dwTypeData = face;
    item.cch = static_cast<UINT>(length);
    ++fontCount;

    FontList::addFace(face);
    if (!InsertMenuItemA(fontPopup, static_cast<UINT>(GetMenuItemCount(fontPopup)), TRUE, &item)) {
        trace("failed to create menu\n");
    }
    trace("Comparing %s to %s \n", face, DEFAULT_FACE);
    if (!firstFaceTaken) {
        FontList::setChosenFace(face);
        firstFaceTaken = true;
    }
    if (lstrcmpA(face, DEFAULT_FACE) == 0) {
        trace("Checking a menu item\n");
        CheckMenuItem(fontPopup, static_cast<UINT>(GetMenuItemCount(fontPopup) - 1), MF_BYPOSITION | MF_CHECKED);
        FontList::setChosenFace(face);
    }
    return 1;
}

void onFontSelect(uint16_t id, int count) {
    for (int i = 0; i < count; ++i) {
        CheckMenuItem(mainMenu, static_cast<UINT>(CMD_FONT_FIRST + i), MF_BYCOMMAND | MF_UNCHECKED);
    }
    CheckMenuItem(mainMenu, id, MF_BYCOMMAND | MF_CHECKED);

    // The item's text is the face name: ask for its length first, then for the text.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = nullptr;
    if (!GetMenuItemInfoA(mainMenu, id, FALSE, &info)) {
        trace("Getting menu info failed the first time");
        return;
    }
    const UINT size = info.cch + 1;
    auto face = std::make_unique<char[]>(size);
    info.dwTypeData = face.get();
    info.cch = size;
    if (!GetMenuItemInfoA(mainMenu, id, FALSE, &info)) {
        trace("Getting menu info failed the second time");
        return;
    }
    face[size - 1] = '\0';
    trace("%s\n", face.get());
    FontList::setChosenFace(face.get());
}

int getFontCount() { return fontCount; }

HMENU getFontPopup() { return fontPopup; }

void resetFontMenuForTests() {
    mainMenu = nullptr;
    fontPopup = nullptr;
    fontCount = 0;
    firstFaceTaken = false;
    FontList::clear();
}
