// Future providers: loading, data and error, restarts, waiting for the value, families, overrides.
#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include "tests/platform/state/completer.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <stdexcept>
#include <vector>

namespace future_provider_test {

using namespace velplat;
using veltest::Completer;

namespace {

class Offline : public std::runtime_error {
public:
    Offline()
        : std::runtime_error("offline")
    {
    }
};

// Each build waits for a completer of its own, which the test settles.
FutureCreate<int> gatedBuilds(std::vector<Completer<int>>& gates)
{
    return [&gates](Ref&) {
        gates.emplace_back();
        return gates.back().future();
    };
}

ListenCallback<AsyncValue<int>> recordInto(std::vector<AsyncValue<int>>& states)
{
    return [&states](const AsyncValue<int>*, const AsyncValue<int>& next) { states.push_back(next); };
}

class Query : public Notifier<int> {
public:
    int build(Ref&) override { return 1; }
    void set(int query) { setState(query); }
};

TEST(StateFutureProviderTest, BuildStartsOnFirstUseAndSettlesIntoDataOrError)
{
    struct Case {
        const char* name;
        std::function<void(Completer<int>&)> settle;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"data", [](Completer<int>& gate) { gate.complete(5); }, 5},
        {"error", [](Completer<int>& gate) { gate.fail(std::make_exception_ptr(Offline())); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Completer<int>> gates;
        const FutureProvider<int> number("number", gatedBuilds(gates));
        ProviderContainer container;
        EXPECT_TRUE(gates.empty()) << "nothing runs before first use";
        std::vector<AsyncValue<int>> states;
        const auto subscription = container.listen(number, recordInto(states), true);
        ASSERT_EQ(gates.size(), 1u);
        QCoreApplication::processEvents();
        ASSERT_EQ(states.size(), 1u);
        EXPECT_TRUE(states[0].isLoading());
        EXPECT_FALSE(states[0].hasValue());

        c.settle(gates[0]);
        ASSERT_EQ(states.size(), 2u);
        const AsyncValue<int> settled = container.read(number);
        EXPECT_EQ(settled, states[1]);
        EXPECT_FALSE(settled.isLoading());
        EXPECT_EQ(settled.valueOrNull(), c.value);
        if (c.value)
            EXPECT_EQ(settled.value(), *c.value);
        else
            EXPECT_THROW(settled.value(), Offline);
        EXPECT_EQ(gates.size(), 1u) << "reading again does not restart";
    }
}

TEST(StateFutureProviderTest, DependencyChangeRestartsAndDropsTheStaleResult)
{
    std::vector<Completer<int>> gates;
    std::vector<int> queries;
    const NotifierProvider<Query> query("query");
    const FutureProvider<int> results("results", [&](Ref& ref) {
        queries.push_back(ref.watch(query));
        gates.emplace_back();
        return gates.back().future();
    });
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    const auto subscription = container.listen(results, recordInto(states));
    container.readNotifier(query).set(2);
    ASSERT_EQ(queries, (std::vector<int>{1, 2}));

    gates[0].complete(100); // the answer to the old query arrives late
    EXPECT_TRUE(container.read(results).isLoading());
    gates[1].complete(200);
    EXPECT_EQ(container.read(results), AsyncValue<int>::data(200));
    for (const AsyncValue<int>& state : states)
        EXPECT_NE(state.valueOrNull(), std::optional<int>(100)) << "the stale result was never shown";
}

TEST(StateFutureProviderTest, ReloadKeepsThePreviousValue)
{
    std::vector<Completer<int>> gates;
    const FutureProvider<int> number("number", gatedBuilds(gates));
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    const auto subscription = container.listen(number, recordInto(states));
    gates[0].complete(1);

    container.invalidate(number);
    ASSERT_EQ(gates.size(), 2u) << "invalidate restarts a listened provider";
    const AsyncValue<int> reloading = container.read(number);
    EXPECT_TRUE(reloading.isLoading());
    EXPECT_EQ(reloading.valueOrNull(), 1);
    EXPECT_EQ(reloading.value(), 1);

    gates[1].fail(std::make_exception_ptr(Offline()));
    const AsyncValue<int> failed = container.read(number);
    EXPECT_TRUE(failed.hasError());
    EXPECT_EQ(failed.valueOrNull(), 1) << "the last value stays available beside the error";
    EXPECT_THROW(failed.value(), Offline);
}

TEST(StateFutureProviderTest, ReadFutureWaitsForTheValueOrRethrowsTheError)
{
    struct Case {
        const char* name;
        bool succeed;
    };
    for (const Case c : {Case{"value", true}, Case{"error", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<Completer<int>> gates;
        const FutureProvider<int> number("number", gatedBuilds(gates), ProviderLifetime::AutoDispose);
        ProviderContainer container;
        QCoro::Task<int> waiting = container.readFuture(number);
        QCoreApplication::processEvents();
        EXPECT_FALSE(waiting.isReady());
        ASSERT_EQ(gates.size(), 1u) << "waiting keeps the auto-dispose provider and its build alive";
        if (c.succeed) {
            gates[0].complete(9);
            EXPECT_EQ(veltest::waitOrThrow(std::move(waiting)), 9);
        } else {
            gates[0].fail(std::make_exception_ptr(Offline()));
            EXPECT_THROW(veltest::waitOrThrow(std::move(waiting)), Offline);
        }
    }
}

TEST(StateFutureProviderTest, ReadFutureFollowsARebuildWhileWaiting)
{
    std::vector<Completer<int>> gates;
    const FutureProvider<int> number("number", gatedBuilds(gates));
    ProviderContainer container;
    QCoro::Task<int> waiting = container.readFuture(number);
    container.invalidate(number);
    gates[0].complete(1); // replaced: not what the waiter gets
    ASSERT_TRUE(veltest::waitUntil([&] { return gates.size() == 2; }));
    EXPECT_FALSE(waiting.isReady());
    gates[1].complete(2);
    EXPECT_EQ(veltest::waitOrThrow(std::move(waiting)), 2);
}

TEST(StateFutureProviderTest, WatchFutureWaitsAndRebuildsOnlyWhenItsDependencyRebuilds)
{
    std::vector<Completer<int>> gates;
    int plusOneBuilds = 0;
    const FutureProvider<int> base("base", gatedBuilds(gates));
    const FutureProvider<int> plusOne("plusOne", [&](Ref& ref) -> QCoro::Task<int> {
        ++plusOneBuilds;
        auto loading = ref.watchFuture(base);
        const int value = co_await loading;
        co_return value + 1;
    });
    ProviderContainer container;
    std::vector<AsyncValue<int>> states;
    const auto subscription = container.listen(plusOne, recordInto(states));
    EXPECT_TRUE(container.read(plusOne).isLoading());

    gates[0].complete(1);
    EXPECT_EQ(container.read(plusOne), AsyncValue<int>::data(2));
    EXPECT_EQ(plusOneBuilds, 1) << "the dependency completing is not a rebuild";

    container.invalidate(base);
    EXPECT_EQ(plusOneBuilds, 2);
    EXPECT_EQ(container.read(plusOne), AsyncValue<int>::loading(2));
    gates[1].fail(std::make_exception_ptr(Offline()));
    const AsyncValue<int> failed = container.read(plusOne);
    EXPECT_THROW(failed.value(), Offline) << "the dependency's error reaches the waiter";
    EXPECT_EQ(failed.valueOrNull(), 2);
}

TEST(StateFutureProviderTest, WatchFutureAfterAnAwaitStillRecordsTheDependency)
{
    std::vector<Completer<int>> userGates;
    std::map<int, std::vector<Completer<QString>>> itemGates;
    const FutureProvider<int> user("user", gatedBuilds(userGates));
    const FutureProviderFamily<QString, int> items("items", [&](Ref&, const int& id) {
        itemGates[id].emplace_back();
        return itemGates[id].back().future();
    });
    const FutureProvider<QString> screen("screen", [&](Ref& ref) -> QCoro::Task<QString> {
        auto who = ref.watchFuture(user);
        const int id = co_await who;
        auto list = ref.watchFuture(items(id)); // chosen by the first value
        const QString shown = co_await list;
        co_return shown;
    });
    ProviderContainer container;
    const auto subscription = container.listen(screen, [](const auto*, const auto&) {});
    userGates[0].complete(7);
    ASSERT_EQ(itemGates[7].size(), 1u);
    itemGates[7][0].complete(QStringLiteral("seven"));
    EXPECT_EQ(container.read(screen).valueOrNull(), QStringLiteral("seven"));

    container.invalidate(items(7));
    EXPECT_TRUE(container.read(screen).isLoading()) << "the later dependency rebuilt the screen";
    EXPECT_EQ(userGates.size(), 1u);
    ASSERT_EQ(itemGates[7].size(), 2u);
    itemGates[7][1].complete(QStringLiteral("seven again"));
    EXPECT_EQ(container.read(screen).valueOrNull(), QStringLiteral("seven again"));
}

TEST(StateFutureProviderTest, PlainProviderWatchingAFutureProviderFollowsItsStates)
{
    std::vector<Completer<int>> gates;
    const FutureProvider<int> number("number", gatedBuilds(gates));
    const Provider<QString> label("label", [&](Ref& ref) {
        return ref.watch(number).when([](int value) { return QString::number(value); },
                                      [](std::exception_ptr) { return QStringLiteral("failed"); },
                                      [] { return QStringLiteral("..."); });
    });
    ProviderContainer container;
    std::vector<QString> labels;
    const auto subscription =
        container.listen(label, [&](const QString*, const QString& next) { labels.push_back(next); }, true);
    gates[0].complete(3);
    container.invalidate(number);
    gates[1].fail(std::make_exception_ptr(Offline()));
    EXPECT_EQ(labels, (std::vector<QString>{"...", "3", "failed"})) << "reloading shows the kept value";
}

TEST(StateFutureProviderTest, FamilyHasOneProviderPerArgument)
{
    std::map<int, Completer<QString>> gates;
    std::vector<int> builds;
    const FutureProviderFamily<QString, int> label("label", [&](Ref&, const int& id) -> QCoro::Task<QString> {
        builds.push_back(id);
        auto prefix = gates[id].future();
        const QString text = co_await prefix;
        co_return text + QString::number(id); // the argument outlives the wait
    });
    EXPECT_EQ(&label(1), &label(1));
    EXPECT_EQ(label(2).name(), QStringLiteral("label(2)"));
    ProviderContainer container;
    QCoro::Task<QString> first = container.readFuture(label(1));
    QCoro::Task<QString> second = container.readFuture(label(2));
    QCoro::Task<QString> firstAgain = container.readFuture(label(1));
    gates[2].complete(QStringLiteral("b"));
    gates[1].complete(QStringLiteral("a"));
    EXPECT_EQ(veltest::waitOrThrow(std::move(first)), QStringLiteral("a1"));
    EXPECT_EQ(veltest::waitOrThrow(std::move(second)), QStringLiteral("b2"));
    EXPECT_EQ(veltest::waitOrThrow(std::move(firstAgain)), QStringLiteral("a1"));
    EXPECT_EQ(builds, (std::vector<int>{1, 2}));
}

TEST(StateFutureProviderTest, OverridesReplaceTheBuild)
{
    int realBuilds = 0;
    const FutureProvider<int> number("number", [&](Ref&) {
        ++realBuilds;
        return Completer<int>().future();
    });
    const FutureProvider<int> failing("failing", [&](Ref&) {
        ++realBuilds;
        return Completer<int>().future();
    });
    ProviderContainer container({number.overrideWithValue(7), failing.overrideWith([](Ref&) -> QCoro::Task<int> {
        throw Offline();
        co_return 0;
    })});
    EXPECT_EQ(container.read(number), AsyncValue<int>::data(7)) << "a value override is never loading";
    EXPECT_EQ(veltest::waitOrThrow(container.readFuture(number)), 7);
    EXPECT_THROW(container.read(failing).value(), Offline);
    EXPECT_THROW(veltest::waitOrThrow(container.readFuture(failing)), Offline);
    EXPECT_EQ(realBuilds, 0);
}

} // namespace

} // namespace future_provider_test
