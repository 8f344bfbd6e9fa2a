#pragma once
// The failure of an awaited operation that did not finish in its allotted time.

#include <chrono>
#include <stdexcept>

namespace velplat {

class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::milliseconds duration);

    std::chrono::milliseconds duration() const { return m_duration; }

private:
    std::chrono::milliseconds m_duration;
};

} // namespace velplat
