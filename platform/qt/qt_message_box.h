// MessageBoxA on Qt: a modal QMessageBox with the buttons and icon the type asks for.
#pragma once

#include "platform/win_types.h"

class QWidget;

namespace platform::qt {

// Returns the id of the button pressed (IDOK, IDCANCEL, IDYES ...).
int showMessageBox(QWidget* owner, const char* text, const char* caption, UINT type);

}  // namespace platform::qt
