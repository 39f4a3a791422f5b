// A command from the page goes to the main window's queue as WM_COMMAND, unless as many
// commands as the channel lets wait are waiting already (a box is open) or more arrived in
// the last second than the channel lets through.
#include "start/web/page_command.h"

#include "command/command_channel.h"
#include "command/command_rate_limiter.h"
#include "platform/host.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace start::web {

namespace {

const command::CommandChannelOptions limits;

command::CommandRateLimiter& limiter() {
    static command::CommandRateLimiter instance(limits.maxCommandsPerSecond);
    return instance;
}

}  // namespace

CommandAnswer sendCommand(int id) {
    if (id < 0 || id > 0xFFFF) return BAD_COMMAND;
    HWND window = platform::mainWindow();
    if (window == nullptr) return NO_GAME;
    if (platform::postedMessageCount(window, WM_COMMAND) >= static_cast<size_t>(limits.maxWaitingCommands)) {
        trace("page command %d: %d commands wait already\n", id, limits.maxWaitingCommands);
        return COMMAND_REFUSED;
    }
    if (!limiter().allow(platform::clock()->nowMilliseconds())) {
        trace("page command %d: more than %d commands in a second\n", id, limits.maxCommandsPerSecond);
        return COMMAND_REFUSED;
    }
    if (!PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0)) return COMMAND_REFUSED;
    trace("page command %d\n", id);
    return COMMAND_TAKEN;
}

}  // namespace start::web
