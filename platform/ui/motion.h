#pragma once
// The reduced-motion switch every overlay animation asks for its durations.

#include <QObject>

#include <chrono>

namespace velplat {

class Motion : public QObject {
    Q_OBJECT
public:
    // The process-wide instance, for connecting to reducedMotionChanged. GUI thread only.
    static Motion* instance();

    static void setReducedMotion(bool reduced);
    static bool reducedMotion();

    // `nominal`, or zero when reduced motion is on.
    static std::chrono::milliseconds duration(std::chrono::milliseconds nominal);

Q_SIGNALS:
    void reducedMotionChanged(bool reduced);

private:
    Motion() = default;

    bool m_reduced = false;
};

} // namespace velplat
