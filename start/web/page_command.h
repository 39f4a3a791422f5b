// Zarnelo-command's numbers from the page (zarnelo.command(9004) in JavaScript): posted to
// the main window as the command channel posts them, with the same limits.
#pragma once

namespace start::web {

// What the page hears back; the numbers of zarnelo-command's exit status.
enum CommandAnswer : int { COMMAND_TAKEN = 0, NO_GAME = 1, BAD_COMMAND = 2, COMMAND_REFUSED = 3 };

CommandAnswer sendCommand(int id);

}  // namespace start::web
