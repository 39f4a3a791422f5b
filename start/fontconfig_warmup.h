// Start-up: lets fontconfig read its configuration and font caches on a thread of its own while Qt opens the display.
#pragma once

namespace start {

// Call once, before the QApplication is made. Qt's font database calls FcInit itself when
// the first text needs a font; by then fontconfig has (mostly) set itself up, so that work
// has overlapped the connection to the display instead of following it. Does nothing when
// the Qt in use does not load fontconfig.
void startFontconfigWarmUp();

}  // namespace start
