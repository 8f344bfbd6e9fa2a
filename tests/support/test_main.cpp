// Starts a QApplication (offscreen unless the environment picks a platform) around the tests.
#include "tests/support/test_support.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Work a test leaves in flight often ends through a posted event: a modal whose window went
// completes on the next turn of the loop. Delivering those after each test lets that work end
// inside its own test, instead of spilling into the next one or never finishing at all.
class DeliverPostedEvents : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { veltest::processPostedEvents(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DeliverPostedEvents);
    return RUN_ALL_TESTS();
}
