#include "platform/ui/motion.h"

namespace velplat {

Motion* Motion::instance()
{
    // Never destroyed: listeners may disconnect during static teardown, after the application.
    static Motion* motion = new Motion;
    return motion;
}

void Motion::setReducedMotion(bool reduced)
{
    Motion* motion = instance();
    if (motion->m_reduced == reduced)
        return;
    motion->m_reduced = reduced;
    Q_EMIT motion->reducedMotionChanged(reduced);
}

bool Motion::reducedMotion()
{
    return instance()->m_reduced;
}

std::chrono::milliseconds Motion::duration(std::chrono::milliseconds nominal)
{
    return reducedMotion() ? std::chrono::milliseconds(0) : nominal;
}

} // namespace velplat

#include "moc_motion.cpp"
