#include "platform/ui/motion.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vel_movimento_test {

namespace {

using namespace std::chrono_literals;

TEST(VelMovimentoTest, DurationsBecomeZeroOnlyWhenThePlatformAsks)
{
    QWidget context;
    struct Case {
        bool reduced;
        std::chrono::milliseconds input;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {false, 280ms, 280ms}, {false, 0ms, 0ms},   {false, 1500ms, 1500ms},
        {true, 280ms, 0ms},    {true, 1500ms, 0ms}, {true, 0ms, 0ms},
    };
    for (const Case& c : cases) {
        velplat::Motion::setReducedMotion(c.reduced);
        EXPECT_EQ(vl::VelMovimento::ridotto(&context), c.reduced);
        EXPECT_EQ(vl::VelMovimento::per(&context, c.input), c.expected) << c.input.count() << " reduced " << c.reduced;
    }
    velplat::Motion::setReducedMotion(false);
}

} // namespace

} // namespace vel_movimento_test
