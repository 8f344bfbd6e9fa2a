#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "tests/support/test_support.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zone_handler_test {

using namespace std::chrono_literals;

namespace {

struct CapturedMessages {
    static inline QStringList lines;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; }
};

class ZoneHandlerTest : public testing::Test {
protected:
    void TearDown() override { velplat::setZoneHandler({}); }
};

QCoro::Task<> failAfter(std::chrono::milliseconds wait, std::string message)
{
    if (wait > 0ms)
        co_await velplat::delay(wait);
    throw std::runtime_error(message);
}

QCoro::Task<int> countSteps(std::shared_ptr<int> counter, int steps, std::shared_ptr<int> lifetime)
{
    Q_UNUSED(lifetime);
    for (int i = 0; i < steps; ++i) {
        co_await velplat::delay(5ms);
        ++*counter;
    }
    co_return *counter;
}

QCoro::Task<> setFlagAfter(std::chrono::milliseconds wait, std::shared_ptr<bool> flag)
{
    co_await velplat::delay(wait);
    *flag = true;
}

} // namespace

TEST_F(ZoneHandlerTest, EscapingExceptionReachesHandlerAndLoopGoesOn)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds failAfter;
    };
    const Case cases[] = {{"before the first suspension", 0ms}, {"after a suspension", 20ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto seen = std::make_shared<QStringList>();
        velplat::setZoneHandler([seen](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                seen->append(QString::fromUtf8(e.what()));
            }
        });
        velplat::start(failAfter(c.failAfter, "boom"));
        ASSERT_TRUE(veltest::waitUntil([&] { return !seen->isEmpty(); }));
        EXPECT_EQ(*seen, QStringList{QStringLiteral("boom")});

        // The loop still serves other work after the failure.
        auto flag = std::make_shared<bool>(false);
        velplat::start(setFlagAfter(10ms, flag));
        EXPECT_TRUE(veltest::waitUntil([&] { return *flag; }));
        EXPECT_EQ(seen->size(), 1);
    }
}

TEST_F(ZoneHandlerTest, DefaultHandlerLogsOneZonaLine)
{
    CapturedMessages::lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CapturedMessages::handler);
    velplat::start(failAfter(0ms, "disk full"));
    qInstallMessageHandler(previous);
    ASSERT_EQ(CapturedMessages::lines.size(), 1);
    EXPECT_TRUE(CapturedMessages::lines.first().startsWith(QStringLiteral("[zona]")));
    EXPECT_TRUE(CapturedMessages::lines.first().contains(QStringLiteral("disk full")));
}

TEST_F(ZoneHandlerTest, HandlerThatThrowsIsContained)
{
    velplat::setZoneHandler([](std::exception_ptr) { throw std::logic_error("handler broke"); });
    CapturedMessages::lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CapturedMessages::handler);
    velplat::start(failAfter(0ms, "first"));
    qInstallMessageHandler(previous);
    ASSERT_EQ(CapturedMessages::lines.size(), 1);
    EXPECT_TRUE(CapturedMessages::lines.first().contains(QStringLiteral("handler broke")));
    EXPECT_TRUE(CapturedMessages::lines.first().contains(QStringLiteral("first")));
}

TEST_F(ZoneHandlerTest, StartedTaskRunsToItsEndThenFreesItsFrame)
{
    auto counter = std::make_shared<int>(0);
    auto lifetime = std::make_shared<int>(0);
    std::weak_ptr<int> frameWatch = lifetime;
    velplat::start(countSteps(counter, 3, std::move(lifetime)));

    // Only the suspended frame owns `lifetime`: it must survive until the last step.
    EXPECT_EQ(*counter, 0);
    EXPECT_FALSE(frameWatch.expired());
    ASSERT_TRUE(veltest::waitUntil([&] { return *counter == 3; }));
    EXPECT_TRUE(veltest::waitUntil([&] { return frameWatch.expired(); }));
}

} // namespace zone_handler_test
