// The resources a program carries: menus, accelerator tables, dialog templates and
// binary data (WAVE recordings, cue sounds, the icon, the carried font). The program
// installs its set at start-up; the USER, sound and text calls find them by number.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct MenuTemplateItem {
    const char* text = nullptr;   // null for a separator
    UINT id = 0;
    UINT flags = 0;               // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    std::vector<MenuTemplateItem> children;  // a popup's items
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;     // the menu bar's popups
};

enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct AcceleratorEntry {
    BYTE flags;     // FVIRTKEY and modifiers
    WORD key;       // virtual-key code
    WORD command;   // WM_COMMAND id
};

struct DialogControlTemplate {
    const char* className;  // "BUTTON" or "STATIC"
    const char* text;       // may hold line feeds
    int id;
    DWORD style;
    short x, y, cx, cy;     // dialog units
    int iconId;             // SS_ICON: the icon resource shown; 0 otherwise
};

struct DialogTemplate {
    DWORD style;
    short x, y, cx, cy;     // dialog units
    const char* title;
    const char* fontName;
    int pointSize;
    std::vector<DialogControlTemplate> controls;
};

struct BinaryResource {
    const char* type;             // "WAVE", "CUE", "ICON", "FONT", "LICENSE" ...
    int id;
    const unsigned char* data;
    size_t size;
};

struct ResourceSet {
    std::map<int, MenuTemplate> menus;
    std::map<int, std::vector<AcceleratorEntry>> accelerators;
    std::map<int, DialogTemplate> dialogs;
    std::vector<BinaryResource> binaries;
};

void installResources(const ResourceSet* resources);
const ResourceSet* installedResources();
const BinaryResource* findBinaryResource(const char* type, int id);
const DialogTemplate* findDialogTemplate(int id);

}  // namespace platform
