// Start-up timing: with ZARNELO_EXIT_AFTER_FIRST_PAINT=1 the program ends once its first picture is on the screen.
#pragma once

class QWindow;

namespace platform::qt {

// Called by the window surface after each flush: notes the first one made while it is shown
// on the screen. Does nothing unless the variable is set.
void noteClientPainted(const QWindow* surface);
// Called by the window host when Qt has finished a paint and flushed it to the window
// system (after processEvents, after a present): exits with code 0 if the first shown
// paint has been made. The X server handles the flushed requests before it sees the
// connection close, so the picture reaches the screen.
void exitIfFirstPaintShown();

}  // namespace platform::qt
