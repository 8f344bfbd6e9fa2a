#include "platform/ui/motion.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace motion_test {

using namespace std::chrono_literals;

TEST(MotionTest, ReducedMotionZeroesDurationsAndAnnouncesChanges)
{
    QSignalSpy changes(velplat::Motion::instance(), &velplat::Motion::reducedMotionChanged);
    velplat::Motion::setReducedMotion(false);
    EXPECT_EQ(velplat::Motion::duration(200ms), 200ms);

    velplat::Motion::setReducedMotion(true);
    EXPECT_TRUE(velplat::Motion::reducedMotion());
    EXPECT_EQ(velplat::Motion::duration(200ms), 0ms);
    // Setting the same value again is not a change.
    velplat::Motion::setReducedMotion(true);
    velplat::Motion::setReducedMotion(false);
    EXPECT_EQ(velplat::Motion::duration(200ms), 200ms);

    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);
}

} // namespace motion_test
