#pragma once
// A clock for the API client whose waits return at once and are remembered, so tests check
// pauses without spending them.

#include "vl_studio/core/api/api_clock.h"

#include "platform/async/delay.h"

#include <chrono>
#include <memory>
#include <vector>

namespace veltest {

class FakeApiClock {
public:
    vl::ApiClock clock() const
    {
        vl::ApiClock clock;
        clock.now = [state = m_state]() { return state->now; };
        clock.sleep = [state = m_state](std::chrono::milliseconds duration) {
            state->slept.push_back(duration);
            state->now += duration;
            return velplat::delay(std::chrono::milliseconds(0));
        };
        return clock;
    }

    void advance(std::chrono::milliseconds by) { m_state->now += by; }
    std::vector<std::chrono::milliseconds> slept() const { return m_state->slept; }

private:
    struct State {
        std::chrono::milliseconds now{1000000};
        std::vector<std::chrono::milliseconds> slept;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace veltest
