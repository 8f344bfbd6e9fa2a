#pragma once
// The reduced-motion switch of the kit: when the platform asks to disable animations, every
// animated transition passes its duration through `per` and gets zero.

#include <chrono>

class QWidget;

namespace vl {

class VelMovimento {
public:
    VelMovimento() = delete;

    // True when the platform asks to disable animations, false when it does not say.
    static bool ridotto(const QWidget* context = nullptr);
    // Zero when ridotto, else `duration`.
    static std::chrono::milliseconds per(const QWidget* context, std::chrono::milliseconds duration);
};

} // namespace vl
