// The settings store's files kept in the page's storage, since the program's own files live
// in memory only as long as the page: read back before the game starts, written whole at
// each point the desktop would have saved them to disk.
#pragma once

namespace platform::web {

// Puts the files the page keeps back into the settings folder.
void restoreSettingsFromPage();
// Writes every file of the settings folder into the page's storage, each whole.
void keepSettingsInPage();

}  // namespace platform::web
