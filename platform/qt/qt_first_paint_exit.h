// Start-up timing: with ZARNELO_EXIT_AFTER_FIRST_PAINT=1 the program ends once its first picture is on the screen.
#pragma once

class QWidget;

namespace platform::qt {

// Called by the client area after each paint. When the variable is set and the window is
// shown, the process exits with code 0 at the next pass of the event loop, which comes
// after Qt has flushed this paint to the window system. Otherwise does nothing.
void noteClientPainted(QWidget* client);

}  // namespace platform::qt
