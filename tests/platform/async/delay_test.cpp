#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace delay_test {

using namespace std::chrono_literals;

namespace {

QCoro::Task<> appendAfter(std::chrono::milliseconds wait, int id, std::shared_ptr<std::vector<int>> order)
{
    co_await velplat::delay(wait);
    order->push_back(id);
}

} // namespace

TEST(DelayTest, CompletesAfterTheLoopTurnsInDurationOrder)
{
    auto order = std::make_shared<std::vector<int>>();
    velplat::start(appendAfter(80ms, 3, order));
    velplat::start(appendAfter(0ms, 1, order));
    velplat::start(appendAfter(20ms, 2, order));

    // Even a zero delay waits for the event loop.
    EXPECT_TRUE(order->empty());
    ASSERT_TRUE(veltest::waitUntil([&] { return order->size() == 3; }));
    EXPECT_EQ(*order, (std::vector<int>{1, 2, 3}));
}

TEST(DelayTest, NegativeDurationActsAsZero)
{
    auto order = std::make_shared<std::vector<int>>();
    velplat::start(appendAfter(-50ms, 7, order));
    EXPECT_TRUE(order->empty());
    ASSERT_TRUE(veltest::waitUntil([&] { return order->size() == 1; }));
}

} // namespace delay_test
