// Resource script text for menus (MENUEX), accelerators, dialogs (DIALOGEX) and catalogues.
#include "platform/windows/resource_writer/resource_script.h"

#include <cstdio>

namespace platform::windows {

namespace {

// Menu item types and states of a MENUEX template, and a mirrored box's extended style: the
// documented values, which our own declarations have no use for.
constexpr unsigned MFT_RIGHTORDER_VALUE = 0x2000;
constexpr unsigned MFT_RIGHTJUSTIFY_VALUE = 0x4000;
constexpr unsigned WS_EX_LAYOUTRTL_VALUE = 0x00400000;
constexpr unsigned DEFAULT_WEIGHT = 400;          // FW_NORMAL

// digits is a minimum and does not count the 0x: hex(0x20, 4) is 0x0020, while a longer value
// keeps all its digits.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The next code point of UTF-8 text, or U+FFFD for a byte that starts none.
char32_t nextCodePoint(const unsigned char*& at) {
    const unsigned char lead = *at++;
    int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (more < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte. For C3 A9 one byte follows, 0xC3 & 0x1F is
    // 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t code = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0; --more) {
        // The byte that breaks a sequence is left unread, so the next call starts at it. A
        // terminating zero is no continuation byte either, so a text cut short never leads past
        // its end.
        if ((*at & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (*at++ & 0x3F);
    }
    return code;
}

void appendUnit(std::string& out, unsigned unit) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%04x", unit);
    out += text;
}

// Calls itself for the children of a popup; depth sets only the indent. writeMenu passes menuBar
// as true and the recursion passes false, so right justification reaches just the first title of
// the bar.
void writeMenuItems(std::string& out, const std::vector<MenuTemplateItem>& items, const WindowsLanguage& language,
                    bool menuBar, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 4, ' ');
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuTemplateItem& item = items[i];
        // MF_ flags mix type and state, which MENUEX wants as two fields, so they are sorted apart
        // here. Right to left, the first bar title gets 0x2000 | 0x4000 = 0x6000, unless it is a
        // separator.
        unsigned type = (item.flags & MF_SEPARATOR) != 0 ? unsigned{MF_SEPARATOR} : 0u;
        if (language.rightToLeft) {
            type |= MFT_RIGHTORDER_VALUE;
            // The menu bar's titles gather at its right-hand end, the first one rightmost.
            if (menuBar && i == 0) type |= MFT_RIGHTJUSTIFY_VALUE;
        }
        unsigned state = 0;
        if ((item.flags & MF_GRAYED) != 0) state |= MFS_GRAYED;
        if ((item.flags & MF_CHECKED) != 0) state |= MFS_CHECKED;
        const std::string text = wideLiteral(item.text != nullptr ? item.text : "");
        if ((item.flags & MF_POPUP) != 0) {
            // A popup is written with id 0, whatever item.id holds, and BEGIN and END follow even
            // when it has no children.
            out += indent + "POPUP " + text + ", 0, " + hex(type, 4) + ", " + hex(state, 1) + "\n";
            out += indent + "BEGIN\n";
            writeMenuItems(out, item.children, language, false, depth + 1);
            out += indent + "END\n";
        } else {
            out += indent + "MENUITEM " + text + ", " + std::to_string(item.id) + ", " + hex(type, 4) + ", " +
                   hex(state, 1) + "\n";
        }
    }
}

void writeMenu(std::string& out, int id, const MenuTemplate& menu, const WindowsLanguage& language) {
    out += std::to_string(id) + " MENUEX\nBEGIN\n";
    writeMenuItems(out, menu.items, language, true, 1);
    out += "END\n";
}

void writeAccelerators(std::string& out, int id, const std::vector<AcceleratorEntry>& entries) {
    out += std::to_string(id) + " ACCELERATORS\nBEGIN\n";
    for (const AcceleratorEntry& entry : entries) {
        // The key goes out as a number, so the line must also say whether it is a virtual key or a
        // character code.
        out += "    " + hex(entry.key, 2) + ", " + std::to_string(entry.command);
        out += (entry.flags & FVIRTKEY) != 0 ? ", VIRTKEY" : ", ASCII";
        if ((entry.flags & FSHIFT) != 0) out += ", SHIFT";
        if ((entry.flags & FCONTROL) != 0) out += ", CONTROL";
        if ((entry.flags & FALT) != 0) out += ", ALT";
        out += "\n";
    }
    out += "END\n";
}

void writeDialog(std::string& out, int id, const DialogTemplate& box, const WindowsLanguage& language) {
    out += std::to_string(id) + " DIALOGEX " + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " +
           std::to_string(box.cx) + ", " + std::to_string(box.cy) + "\n";
    out += "STYLE " + hex(box.style, 8) + "\n";
    // A mirrored box: its title, text and button run from the right, as the language reads.
    if (language.rightToLeft) out += "EXSTYLE " + hex(WS_EX_LAYOUTRTL_VALUE, 8) + "\n";
    out += "CAPTION " + wideLiteral(box.title != nullptr ? box.title : "") + "\n";
    if ((box.style & DS_SETFONT) != 0 && box.fontName != nullptr) {
        out += "FONT " + std::to_string(box.pointSize) + ", " + wideLiteral(box.fontName) + ", " +
               std::to_string(DEFAULT_WEIGHT) + ", 0, " + std::to_string(DEFAULT_CHARSET) + "\n";
    }
    out += "BEGIN\n";
    for (const DialogControlTemplate& control : box.controls) {
        // Built ahead because the two statements place it differently: ICON has position and size
        // before the style, CONTROL after it. ICON also takes the icon's number where CONTROL has
        // its text.
        const std::string place = std::to_string(control.x) + ", " + std::to_string(control.y) + ", " +
                                  std::to_string(control.cx) + ", " + std::to_string(control.cy);
        if (control.iconId != 0) {
            out += "    ICON " + std::to_string(control.iconId) + ", " + std::to_string(control.id) + ", " + place +
                   ", " + hex(control.style, 8) + "\n";
        } else {
            out += "    CONTROL " + wideLiteral(control.text != nullptr ? control.text : "") + ", " +
                   std::to_string(control.id) + ", \"" + control.className + "\", " + hex(control.style, 8) + ", " +
                   place + "\n";
        }
    }
    out += "END\n";
}

}  // namespace

// The result is pure ASCII whatever the input, so the script does not depend on the code page it
// is read in. utf8 must not be null: the callers here pass "" for a missing text or test for null
// first.
std::string wideLiteral(const char* utf8) {
    std::string out = "L\"";
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(utf8); *at != '\0';) {
        const char32_t code = nextCodePoint(at);
        if (code == '"') {
            out += "\"\"";
        } else if (code == '\\') {
            out += "\\\\";
        } else if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
        } else if (code < 0x10000) {
            appendUnit(out, static_cast<unsigned>(code));
        } else {
            // For U+1F600, above is 0xF600: its upper bits, 0x3D, give \xd83d and its low ten
            // bits, 0x200, give \xde00.
            const char32_t above = code - 0x10000;   // a surrogate pair
            appendUnit(out, 0xD800 + static_cast<unsigned>(above >> 10));
            appendUnit(out, 0xDC00 + static_cast<unsigned>(above & 0x3FF));
        }
    }
    return out + "\"";
}

std::string languageBlock(const ResourceSet& set, const WindowsLanguage& language, unsigned sublanguage,
                          const std::string& cataloguePath) {
    // LANGUAGE governs the statements after it, so it must come before the resources. Arabic for
    // Morocco, primary 0x01 and sublanguage 0x06, gives LANGUAGE 0x01, 0x06.
    std::string out = "\n// " + std::string(language.code) + "\nLANGUAGE " + hex(language.primary, 2) + ", " +
                      hex(sublanguage, 2) + "\n";
    for (const auto& [id, menu] : set.menus) writeMenu(out, id, menu, language);
    for (const auto& [id, entries] : set.accelerators) writeAccelerators(out, id, entries);
    for (const auto& [id, box] : set.dialogs) writeDialog(out, id, box, language);
    // The id 1 and the type CATALOGUE must stay the ones startLanguage looks up, or it will not
    // find the catalogue.
    out += "1 CATALOGUE \"" + cataloguePath + "\"\n";
    return out;
}

}  // namespace platform::windows
