// The key table: Qt::Key to the virtual-key codes the program reads (Enter 13, Esc 27, arrows 37-40, F2 113 ...).
#include "platform/qt/qt_key_map.h"

#include <Qt>

namespace platform::qt {

namespace {

// Translates a Qt key code into a virtual-key code without keeping any state. Digits, letters and
// function keys are computed from their distance to the first of their range; other keys are
// looked up in a table, and a key found in neither gives 0.
struct KeyPair {
    int qtKey;
    WPARAM virtualKey;
};

// Several Qt keys share one code, such as Tab and Backtab (9) or Plus and Equal (187), so the
// table cannot be read backwards to a single key.
constexpr KeyPair NAMED_KEYS[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},     {Qt::Key_Clear, 12},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},  {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},     {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},     {Qt::Key_Asterisk, 106},  {Qt::Key_Plus, 187},
    {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},    {Qt::Key_Minus, 189},   {Qt::Key_Period, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

constexpr WPARAM VK_F1 = 112;

}  // namespace

WPARAM virtualKeyFor(int qtKey) {
    // Virtual-key codes of digits and capital letters equal their ASCII codes: Key_5 gives 53,
    // Key_A gives 65.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<WPARAM>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<WPARAM>('A' + (qtKey - Qt::Key_A));
    // Key_F5 is four past Key_F1 and gives 116; Key_F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<WPARAM>(qtKey - Qt::Key_F1);
    // The first match wins, so a second row for the same Qt key would have no effect.
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.qtKey == qtKey) return pair.virtualKey;
    }
    return 0;
}

}  // namespace platform::qt
