#include "platform/async/delay.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace with_timeout_test {

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> valueAfter(std::chrono::milliseconds wait, int value, std::shared_ptr<bool> done)
{
    if (wait > 0ms)
        co_await velplat::delay(wait);
    *done = true;
    co_return value;
}

QCoro::Task<> failAfter(std::chrono::milliseconds wait, std::shared_ptr<bool> done)
{
    co_await velplat::delay(wait);
    *done = true;
    throw std::invalid_argument("late failure");
}

struct CapturedMessages {
    static inline QStringList lines;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; }
};

} // namespace

TEST(WithTimeoutTest, AnswersTheValueInTimeOrTimesOutWithoutLosingTheWork)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds work;
        std::chrono::milliseconds timeout;
        bool expectTimeout;
    };
    const Case cases[] = {
        {"already finished", 0ms, 0ms, false},
        {"finishes in time", 10ms, 3000ms, false},
        {"finishes late", 300ms, 20ms, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto done = std::make_shared<bool>(false);
        const auto outcome = QCoro::waitFor(
            veltest::outcomeOf(velplat::withTimeout(valueAfter(c.work, 42, done), c.timeout)));
        if (!c.expectTimeout) {
            ASSERT_FALSE(outcome.error);
            EXPECT_EQ(outcome.value, 42);
            continue;
        }
        ASSERT_TRUE(outcome.error);
        EXPECT_FALSE(*done);
        try {
            std::rethrow_exception(outcome.error);
        } catch (const velplat::TimeoutError& e) {
            EXPECT_EQ(e.duration(), c.timeout);
            EXPECT_NE(std::string(e.what()).find("20 ms"), std::string::npos) << e.what();
        } catch (...) {
            ADD_FAILURE() << "expected a TimeoutError";
        }
        // The awaited work was not destroyed: it reaches its end afterwards.
        EXPECT_TRUE(veltest::waitUntil([&] { return *done; }));
    }
}

TEST(WithTimeoutTest, FailureInTimeKeepsItsType)
{
    auto done = std::make_shared<bool>(false);
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(velplat::withTimeout(failAfter(5ms, done), 3s)));
    ASSERT_TRUE(outcome.error);
    EXPECT_THROW(std::rethrow_exception(outcome.error), std::invalid_argument);
}

TEST(WithTimeoutTest, LateFailureIsLoggedNotSentToTheZone)
{
    bool zoneCalled = false;
    velplat::setZoneHandler([&](std::exception_ptr) { zoneCalled = true; });
    CapturedMessages::lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CapturedMessages::handler);

    auto done = std::make_shared<bool>(false);
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(velplat::withTimeout(failAfter(150ms, done), 10ms)));
    EXPECT_THROW(std::rethrow_exception(outcome.error), velplat::TimeoutError);
    ASSERT_TRUE(veltest::waitUntil([&] { return *done; }));
    // The late failure is caught where the work ends, in the same turn that set `done`; anything
    // that handling might have posted is delivered here too.
    veltest::processPostedEvents();

    qInstallMessageHandler(previous);
    velplat::setZoneHandler({});
    EXPECT_FALSE(zoneCalled);
    ASSERT_EQ(CapturedMessages::lines.size(), 1);
    EXPECT_TRUE(CapturedMessages::lines.first().startsWith(QStringLiteral("[async]")));
    EXPECT_TRUE(CapturedMessages::lines.first().contains(QStringLiteral("late failure")));
}

} // namespace with_timeout_test
