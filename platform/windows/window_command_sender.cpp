// zarnelo-command's sending side on Windows: the running game's window, found by its class,
// gets the command posted to it, as a menu choice would. There is no socket and no runtime
// folder; the game's window thread is the one that answers.
#include "command/command_sender.h"

#include "common/numbers.h"

namespace command {

CommandSendResult sendCommandToNewestGame(uint16_t id, const std::string& /*runtimeFolder*/,
                                          int answerTimeoutMilliseconds) {
    HWND game = FindWindowA(MAIN_WINDOW_CLASS, nullptr);
    if (game == nullptr) return CommandSendResult::NoGame;
    // A box such as About keeps the window disabled; a command would run beneath the box.
    if (!IsWindowEnabled(game)) return CommandSendResult::Busy;
    // The window thread takes sent messages whenever it looks at its queue: if it does not in
    // time, it would not take the command either.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(game, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(answerTimeoutMilliseconds),
                            &answer) == 0) {
        return CommandSendResult::NoAnswer;
    }
    // Windows refuses a post only when the thread's queue is full.
    if (!PostMessageA(game, WM_COMMAND, id, 0)) return CommandSendResult::Refused;
    return CommandSendResult::Accepted;
}

}  // namespace command
