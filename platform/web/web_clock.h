// The browser's clock: Sleep yields to the page's event loop, the tick count is performance.now().
#pragma once

#include "platform/host.h"

namespace platform::web {

class WebClock : public Clock {
public:
    void sleep(DWORD milliseconds) override;
    uint64_t nowMilliseconds() override;
};

}  // namespace platform::web
