#include "vl_studio/core/api/api_clock.h"

#include "platform/async/delay.h"

namespace vl {

ApiClock ApiClock::system()
{
    ApiClock clock;
    clock.now = []() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
    clock.sleep = [](std::chrono::milliseconds duration) { return velplat::delay(duration); };
    return clock;
}

} // namespace vl
