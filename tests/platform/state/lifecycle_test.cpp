// Lifetimes: auto-dispose, keep-alive, container destruction and widget-owned subscriptions.
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "platform/state/widget_watch.h"

#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lifecycle_test {

using namespace velplat;

namespace {

// Counts its builds and disposals through the hooks a caller passes in.
class Counter : public Notifier<int> {
public:
    Counter(int* builds, int* disposals)
        : m_builds(builds)
        , m_disposals(disposals)
    {
    }
    int build(Ref& ref) override
    {
        ++*m_builds;
        ref.onDispose([this] { ++*m_disposals; });
        return 0;
    }
    void increment() { setState(state() + 1); }

private:
    int* m_builds;
    int* m_disposals;
};

NotifierProvider<Counter>::Factory countingFactory(int& builds, int& disposals)
{
    return [&builds, &disposals] { return std::make_unique<Counter>(&builds, &disposals); };
}

TEST(StateLifecycleTest, AutoDisposeProviderIsDisposedAfterItsLastListenerAndRecreatedFresh)
{
    int builds = 0;
    int disposals = 0;
    const NotifierProvider<Counter> counter("counter", countingFactory(builds, disposals), ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto first = container.listen(counter, [](const int*, const int&) {});
    auto second = container.listen(counter, [](const int*, const int&) {});
    container.readNotifier(counter).increment();

    first.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(disposals, 0) << "one listener is left";

    second.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return disposals == 1; }));
    EXPECT_EQ(container.read(counter), 0) << "a fresh state after disposal";
    EXPECT_EQ(builds, 2);
}

TEST(StateLifecycleTest, ReWatchingWithinTheSameTurnKeepsTheState)
{
    int builds = 0;
    int disposals = 0;
    const NotifierProvider<Counter> counter("counter", countingFactory(builds, disposals), ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto subscription = container.listen(counter, [](const int*, const int&) {});
    container.readNotifier(counter).increment();
    subscription.close();
    subscription = container.listen(counter, [](const int*, const int&) {});
    QCoreApplication::processEvents();
    EXPECT_EQ(disposals, 0);
    EXPECT_EQ(container.read(counter), 1);
    EXPECT_EQ(builds, 1);
}

TEST(StateLifecycleTest, OnlyAutoDisposeProvidersAreDisposedWhenUnwatched)
{
    struct Case {
        ProviderLifetime lifetime;
        int expectedDisposals;
        int expectedState;
    };
    const Case cases[] = {
        {ProviderLifetime::AutoDispose, 1, 0},
        {ProviderLifetime::KeepAlive, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime == ProviderLifetime::AutoDispose ? "auto-dispose" : "keep-alive");
        int builds = 0;
        int disposals = 0;
        int witnessBuilds = 0;
        int witnessDisposals = 0;
        const NotifierProvider<Counter> counter("counter", countingFactory(builds, disposals), c.lifetime);
        // Disposed in the same pass as an unwatched auto-dispose provider would be.
        const NotifierProvider<Counter> witness("witness", countingFactory(witnessBuilds, witnessDisposals),
                                                ProviderLifetime::AutoDispose);
        ProviderContainer container;
        {
            const auto subscription = container.listen(counter, [](const int*, const int&) {});
            container.readNotifier(counter).increment();
            container.read(witness);
        }
        ASSERT_TRUE(veltest::waitUntil([&] { return witnessDisposals == 1; }));
        EXPECT_EQ(disposals, c.expectedDisposals);
        EXPECT_EQ(container.read(counter), c.expectedState);
    }
}

TEST(StateLifecycleTest, AutoDisposeDependencyLivesAsLongAsItsDependent)
{
    std::vector<QString> disposed;
    const Provider<int> source(
        "source",
        [&](Ref& ref) {
            ref.onDispose([&] { disposed.push_back(QStringLiteral("source")); });
            return 1;
        },
        ProviderLifetime::AutoDispose);
    const Provider<int> view(
        "view",
        [&](Ref& ref) {
            ref.onDispose([&] { disposed.push_back(QStringLiteral("view")); });
            return ref.watch(source) + 1;
        },
        ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto subscription = container.listen(view, [](const int*, const int&) {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(disposed.empty()) << "source is watched by view";

    subscription.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return disposed.size() == 2; }));
    EXPECT_EQ(disposed, (std::vector<QString>{QStringLiteral("view"), QStringLiteral("source")}));
}

TEST(StateLifecycleTest, DestroyingTheContainerDisposesInReverseOrder)
{
    std::vector<QString> disposed;
    const auto make = [&](const char* name, const Provider<int>* watched) {
        return std::make_unique<Provider<int>>(QString::fromLatin1(name), [&disposed, name, watched](Ref& ref) {
            ref.onDispose([&disposed, name] { disposed.push_back(QString::fromLatin1(name)); });
            return watched ? ref.watch(*watched) : 0;
        });
    };
    const auto first = make("first", nullptr);
    const auto second = make("second", nullptr);
    const auto base = make("base", nullptr);
    const auto top = make("top", base.get());
    {
        ProviderContainer container;
        container.read(*first);
        container.read(*second);
        container.read(*top); // builds base inside, so base is complete before top
        EXPECT_TRUE(disposed.empty());
    }
    EXPECT_EQ(disposed, (std::vector<QString>{"top", "base", "second", "first"}));
}

TEST(StateLifecycleTest, WidgetSubscriptionEndsWithTheWidget)
{
    int builds = 0;
    int disposals = 0;
    const NotifierProvider<Counter> counter("counter", countingFactory(builds, disposals), ProviderLifetime::AutoDispose);
    ProviderContainer container;
    std::vector<int> seen;
    auto* widget = new QWidget;
    watchFromWidget(widget, container, counter, [&](const int& next) { seen.push_back(next); });
    EXPECT_EQ(seen, (std::vector<int>{0})) << "the widget gets its first state at once";

    container.readNotifier(counter).increment();
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    QCoreApplication::processEvents();
    EXPECT_EQ(disposals, 0) << "the widget keeps the provider alive";

    delete widget;
    ASSERT_TRUE(veltest::waitUntil([&] { return disposals == 1; }));
    container.readNotifier(counter).increment();
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(StateLifecycleTest, SubscriptionOutlivingItsContainerIsHarmless)
{
    const Provider<int> source("source", [](Ref&) { return 1; });
    ProviderSubscription subscription;
    {
        ProviderContainer container;
        subscription = container.listen(source, [](const int*, const int&) {});
        EXPECT_TRUE(subscription.isActive());
    }
    EXPECT_FALSE(subscription.isActive());
    subscription.close();
}

} // namespace

TEST(StateLifecycleDeathTest, UseFromAnotherThreadStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Provider<int> source("source", [](Ref&) { return 1; });
    EXPECT_DEATH(
        {
            ProviderContainer container;
            std::unique_ptr<QThread> thread(QThread::create([&] { container.read(source); }));
            thread->start();
            thread->wait();
        },
        "other than the one that created it");
}

} // namespace lifecycle_test
