// KeyboardEvent.key names to virtual keys: letters and digits by their character, the named
// keys by the table, F1 to F24 by number.
#include "platform/web/web_key_map.h"

#include <charconv>

namespace platform::web {

namespace {

struct KeyPair {
    std::string_view name;
    WPARAM virtualKey;
};

// Names must match exactly, case included. Several may share a code, as "=" and "+" do for the one
// key that bears both, so the table cannot be read backwards.
constexpr KeyPair NAMED_KEYS[] = {
    {"Backspace", 8},     {"Tab", 9},           {"Clear", 12},         {"Enter", VK_RETURN},
    {"Shift", VK_SHIFT},  {"Control", VK_CONTROL}, {"Alt", VK_MENU},   {"AltGraph", VK_MENU},
    {"Pause", 19},        {"CapsLock", 20},     {"Escape", VK_ESCAPE}, {" ", VK_SPACE},
    {"PageUp", 33},       {"PageDown", 34},     {"End", VK_END},       {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP}, {"ArrowRight", VK_RIGHT}, {"ArrowDown", VK_DOWN},
    {"PrintScreen", 44},  {"Insert", 45},       {"Delete", 46},        {"Meta", 91},
    {"ContextMenu", 93},  {"*", 106},           {"NumLock", 144},      {"ScrollLock", 145},
    {";", 186},           {"=", 187},           {"+", 187},            {",", 188},
    {"-", 189},           {".", 190},           {"/", 191},            {"`", 192},
    {"[", 219},           {"\\", 220},          {"]", 221},            {"'", 222},
};

constexpr WPARAM VK_F1 = 112;
constexpr int FUNCTION_KEYS = 24;

}  // namespace

WPARAM virtualKeyFor(std::string_view keyName) {
    // Both cases of a letter give the capital's code ("a" and "A" are 65), since a virtual key
    // names the key and Shift is reported apart. Other single characters go on to the table.
    if (keyName.size() == 1) {
        const char c = keyName[0];
        if (c >= '0' && c <= '9') return static_cast<WPARAM>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<WPARAM>(c);
        if (c >= 'a' && c <= 'z') return static_cast<WPARAM>(c - 'a' + 'A');
    }
    if (keyName.size() >= 2 && keyName[0] == 'F') {
        int number = 0;
        const auto [end, error] = std::from_chars(keyName.data() + 1, keyName.data() + keyName.size(), number);
        // The number must reach the end of the name and lie in range: "F2" gives 112 + 1 = 113,
        // while "F25" and "F2x" fall through and end as 0. A lone "F" was already taken as the
        // letter.
        if (error == std::errc() && end == keyName.data() + keyName.size() && number >= 1 && number <= FUNCTION_KEYS) {
            return VK_F1 + static_cast<WPARAM>(number - 1);
        }
    }
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.name == keyName) return pair.virtualKey;
    }
    return 0;
}

}  // namespace platform::web
