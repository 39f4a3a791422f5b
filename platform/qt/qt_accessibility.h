// The bridge from the windows' accessible pictures (platform/win_accessibility.h) to Qt's
// accessibility, which AT-SPI carries to the screen readers.
#pragma once

#include "platform/host.h"

namespace platform::qt {

class QtClientWidget;
class QtMainWindow;

// Gives our main windows and their client areas their accessible interfaces (the frame, the
// board, its cards, the status line). Once, before the first window is made.
void installAccessibleInterfaces();
// Tells the screen readers what changed in the window's picture: created and destroyed cards,
// new names, the focus (while the board has the keyboard) and the texts announced.
void tellScreenReaders(QtMainWindow* window, AccessibleChange change, LONG child);
// The board has the keyboard again: the screen readers' focus goes on to its framed card.
void focusFramedCard(QtClientWidget* board);

}  // namespace platform::qt
