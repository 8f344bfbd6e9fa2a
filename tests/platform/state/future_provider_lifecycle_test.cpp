// Future providers that die before their task ends: auto-dispose, a destroyed container, a
// dependent disposed while it waits. A late completion must be ignored without touching the dead
// element (these tests are also meant for the address-sanitizer build).
#include "platform/state/future_provider.h"

#include "tests/platform/state/completer.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace future_provider_lifecycle_test {

using namespace velplat;
using veltest::Completer;

namespace {

TEST(StateFutureLifecycleTest, AutoDisposeEndsAfterTheLastListenerAndIgnoresTheLateCompletion)
{
    std::vector<Completer<int>> gates;
    int disposals = 0;
    const FutureProvider<int> number(
        "number",
        [&](Ref& ref) {
            ref.onDispose([&] { ++disposals; });
            gates.emplace_back();
            return gates.back().future();
        },
        ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto subscription = container.listen(number, [](const auto*, const auto&) {});
    subscription.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return disposals == 1; }));

    gates[0].complete(1); // the element that started this build is gone
    std::vector<AsyncValue<int>> states;
    const auto again = container.listen(
        number, [&](const AsyncValue<int>*, const AsyncValue<int>& next) { states.push_back(next); }, true);
    ASSERT_EQ(gates.size(), 2u) << "a fresh build after disposal";
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], AsyncValue<int>::loading()) << "the late result of the disposed build is not shown";
    gates[1].complete(2);
    EXPECT_EQ(container.read(number), AsyncValue<int>::data(2));
}

TEST(StateFutureLifecycleTest, DestroyingTheContainerEndsWaitersAndIgnoresTheLateCompletion)
{
    std::vector<Completer<int>> gates;
    const FutureProvider<int> number("number", [&](Ref&) {
        gates.emplace_back();
        return gates.back().future();
    });
    auto container = std::make_unique<ProviderContainer>();
    std::vector<AsyncValue<int>> states;
    auto subscription = container->listen(
        number, [&](const AsyncValue<int>*, const AsyncValue<int>& next) { states.push_back(next); });
    QCoro::Task<int> waiting = container->readFuture(number);
    container.reset();

    gates[0].complete(1);
    EXPECT_THROW(veltest::waitOrThrow(std::move(waiting)), ProviderDisposedError);
    EXPECT_TRUE(states.empty()) << "no listener hears from a destroyed container";
    EXPECT_FALSE(subscription.isActive());
}

TEST(StateFutureLifecycleTest, DependentDisposedWhileWaitingStopsBeforeUsingItsRef)
{
    std::vector<Completer<int>> gates;
    bool stopped = false;
    bool resumed = false;
    int dependentDisposals = 0;
    const FutureProvider<int> base("base", [&](Ref&) {
        gates.emplace_back();
        return gates.back().future();
    });
    const FutureProvider<int> dependent(
        "dependent",
        [&](Ref& ref) -> QCoro::Task<int> {
            ref.onDispose([&] { ++dependentDisposals; });
            auto loading = ref.watchFuture(base);
            try {
                const int value = co_await loading;
                resumed = true;
                co_return value + ref.read(base).value(); // would touch a dead element
            } catch (const FutureBuildDroppedError&) {
                stopped = true;
                throw;
            }
        },
        ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto subscription = container.listen(dependent, [](const auto*, const auto&) {});
    subscription.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return dependentDisposals == 1; }));

    gates[0].complete(1); // keep-alive base finishes after its dependent is gone
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(container.read(base), AsyncValue<int>::data(1));
}

TEST(StateFutureLifecycleTest, FamilyArgumentStaysValidForALateCompletion)
{
    std::map<int, Completer<int>> gates;
    std::vector<int> seen;
    int disposals = 0;
    const FutureProviderFamily<int, int> doubled(
        "doubled",
        [&](Ref& ref, const int& id) -> QCoro::Task<int> {
            ref.onDispose([&] { ++disposals; });
            auto factor = gates[id].future();
            const int value = co_await factor;
            seen.push_back(id);
            co_return value * id;
        },
        ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto subscription = container.listen(doubled(21), [](const auto*, const auto&) {});
    subscription.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return disposals == 1; }));

    gates[21].complete(2);
    EXPECT_EQ(seen, (std::vector<int>{21}));
}

} // namespace

} // namespace future_provider_lifecycle_test
