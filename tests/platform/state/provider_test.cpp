// Plain providers: creation, read/watch/listen, invalidation, overrides, errors and cycles.
#include "platform/state/provider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace provider_test {

using namespace velplat;

namespace {

using Change = std::pair<std::optional<int>, int>;

ListenCallback<int> recordInto(std::vector<Change>& changes)
{
    return [&changes](const int* previous, const int& next) {
        changes.emplace_back(previous ? std::optional<int>(*previous) : std::nullopt, next);
    };
}

TEST(StateProviderTest, IsCreatedOnFirstReadOncePerContainer)
{
    int created = 0;
    const Provider<int> answer("answer", [&](Ref&) { return 40 + ++created; });
    ProviderContainer first;
    ProviderContainer second;
    EXPECT_EQ(created, 0);
    EXPECT_EQ(first.read(answer), 41);
    EXPECT_EQ(first.read(answer), 41);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(second.read(answer), 42);
    EXPECT_EQ(created, 2);
}

TEST(StateProviderTest, WatchingDependentIsRecomputedLazilyAfterInvalidate)
{
    int base = 1;
    int doubledBuilds = 0;
    const Provider<int> source("source", [&](Ref&) { return base; });
    const Provider<int> doubled("doubled", [&](Ref& ref) {
        ++doubledBuilds;
        return ref.watch(source) * 2;
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(doubled), 2);
    base = 5;
    container.invalidate(source);
    EXPECT_EQ(doubledBuilds, 1) << "nothing listens, so nothing is rebuilt yet";
    EXPECT_EQ(container.read(doubled), 10);
    EXPECT_EQ(doubledBuilds, 2);
}

TEST(StateProviderTest, ReadInsideABuildDoesNotDepend)
{
    int base = 1;
    const Provider<int> source("source", [&](Ref&) { return base; });
    const Provider<int> snapshot("snapshot", [&](Ref& ref) { return ref.read(source) * 2; });
    ProviderContainer container;
    EXPECT_EQ(container.read(snapshot), 2);
    base = 4;
    container.invalidate(source);
    EXPECT_EQ(container.read(source), 4);
    EXPECT_EQ(container.read(snapshot), 2);
}

TEST(StateProviderTest, ListenersOfProviderAndDependentHearPreviousAndNext)
{
    int base = 1;
    const Provider<int> source("source", [&](Ref&) { return base; });
    const Provider<int> doubled("doubled", [&](Ref& ref) { return ref.watch(source) * 2; });
    ProviderContainer container;
    std::vector<Change> sourceChanges;
    std::vector<Change> doubledChanges;
    const auto sourceSubscription = container.listen(source, recordInto(sourceChanges));
    const auto doubledSubscription = container.listen(doubled, recordInto(doubledChanges));

    base = 3;
    container.invalidate(source);
    EXPECT_EQ(sourceChanges, (std::vector<Change>{{1, 3}}));
    EXPECT_EQ(doubledChanges, (std::vector<Change>{{2, 6}})) << "a listened dependent is recomputed at once";

    base = 7;
    EXPECT_EQ(container.refresh(source), 7);
    EXPECT_EQ(doubledChanges, (std::vector<Change>{{2, 6}, {6, 14}}));
}

TEST(StateProviderTest, FireImmediatelyGivesTheCurrentValueWithoutPrevious)
{
    const Provider<int> source("source", [](Ref&) { return 9; });
    ProviderContainer container;
    std::vector<Change> changes;
    const auto subscription = container.listen(source, recordInto(changes), true);
    EXPECT_EQ(changes, (std::vector<Change>{{std::nullopt, 9}}));
}

TEST(StateProviderTest, EqualValueAfterRebuildNotifiesNobodyAndSparesDependents)
{
    int number = 1;
    int labelBuilds = 0;
    const Provider<int> source("number", [&](Ref&) { return number; });
    const Provider<int> parity("parity", [&](Ref& ref) { return ref.watch(source) % 2; });
    const Provider<QString> label("label", [&](Ref& ref) {
        ++labelBuilds;
        return ref.watch(parity) ? QStringLiteral("odd") : QStringLiteral("even");
    });
    ProviderContainer container;
    QStringList heard;
    const auto subscription = container.listen(label, [&](const QString*, const QString& next) { heard << next; });
    ASSERT_EQ(labelBuilds, 1);

    number = 3;
    container.invalidate(source);
    EXPECT_EQ(labelBuilds, 1) << "parity did not change";
    EXPECT_TRUE(heard.isEmpty());

    number = 4;
    container.invalidate(source);
    EXPECT_EQ(labelBuilds, 2);
    EXPECT_EQ(heard, QStringList{QStringLiteral("even")});
}

TEST(StateProviderTest, ClosedOrDestroyedSubscriptionHearsNothing)
{
    int base = 0;
    const Provider<int> source("source", [&](Ref&) { return base; });
    ProviderContainer container;
    std::vector<Change> closedChanges;
    std::vector<Change> destroyedChanges;
    auto closed = container.listen(source, recordInto(closedChanges));
    {
        const auto destroyed = container.listen(source, recordInto(destroyedChanges));
    }
    closed.close();
    EXPECT_FALSE(closed.isActive());
    base = 1;
    container.invalidate(source);
    EXPECT_EQ(container.read(source), 1);
    EXPECT_TRUE(closedChanges.empty());
    EXPECT_TRUE(destroyedChanges.empty());
}

TEST(StateProviderTest, InvalidateRunsOnDisposeAtOnceAndInvalidateSelfRebuilds)
{
    int builds = 0;
    int disposed = 0;
    Ref* stashed = nullptr;
    const Provider<int> ticking("ticking", [&](Ref& ref) {
        stashed = &ref;
        ref.onDispose([&] { ++disposed; });
        return ++builds;
    });
    ProviderContainer container;
    std::vector<Change> changes;
    const auto subscription = container.listen(ticking, recordInto(changes));

    container.invalidate(ticking);
    EXPECT_EQ(disposed, 1);
    ASSERT_NE(stashed, nullptr);
    stashed->invalidateSelf();
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 2}, {2, 3}}));
}

TEST(StateProviderTest, OverridesReplaceTheProviderInTheirContainerOnly)
{
    int realBuilds = 0;
    const Provider<int> base("base", [](Ref&) { return 2; });
    const Provider<int> price("price", [&](Ref&) {
        ++realBuilds;
        return 100;
    });
    const Provider<int> total("total", [&](Ref& ref) { return ref.watch(price) * 2; });

    struct Case {
        const char* name;
        ProviderOverride override;
        int expectedPrice;
    };
    const Case cases[] = {
        {"fixed value", price.overrideWithValue(7), 7},
        {"other creation function", price.overrideWith([&](Ref& ref) { return ref.watch(base) * 10; }), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderContainer container({c.override});
        EXPECT_EQ(container.read(price), c.expectedPrice);
        EXPECT_EQ(container.read(total), c.expectedPrice * 2);
    }
    EXPECT_EQ(realBuilds, 0);
    ProviderContainer plain;
    EXPECT_EQ(plain.read(total), 200);
}

TEST(StateProviderTest, FailedBuildRethrowsUntilInvalidatedThenRecovers)
{
    bool failing = true;
    int builds = 0;
    const Provider<int> flaky("flaky", [&](Ref&) {
        ++builds;
        if (failing)
            throw std::runtime_error("offline");
        return 7;
    });
    const Provider<int> dependent("dependent", [&](Ref& ref) { return ref.watch(flaky) + 1; });
    ProviderContainer container;

    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_EQ(builds, 1) << "the error is kept, not retried on every read";
    EXPECT_THROW(container.read(dependent), std::runtime_error);

    std::vector<Change> changes;
    const auto subscription = container.listen(dependent, recordInto(changes));
    failing = false;
    container.invalidate(flaky);
    EXPECT_EQ(changes, (std::vector<Change>{{std::nullopt, 8}}));
    EXPECT_EQ(container.read(flaky), 7);
    EXPECT_EQ(container.read(dependent), 8);
}

TEST(StateProviderTest, CyclesThrowNamingTheProviders)
{
    const Provider<int> self("self", [&](Ref& ref) { return ref.watch(self) + 1; });
    const Provider<int>* second = nullptr;
    const Provider<int> first("first", [&](Ref& ref) { return ref.watch(*second) + 1; });
    const Provider<int> secondProvider("second", [&](Ref& ref) { return ref.watch(first) + 1; });
    second = &secondProvider;

    struct Case {
        const Provider<int>* entry;
        QStringList expected;
    };
    const Case cases[] = {
        {&self, {"self", "self"}},
        {&first, {"first", "second", "first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry->name().toStdString());
        ProviderContainer container;
        try {
            container.read(*c.entry);
            ADD_FAILURE() << "no cycle reported";
        } catch (const ProviderCycleError& error) {
            EXPECT_EQ(error.providers(), c.expected);
            EXPECT_NE(std::string(error.what()).find(c.expected.join(" -> ").toStdString()), std::string::npos);
        }
        EXPECT_THROW(container.read(*c.entry), ProviderCycleError) << "the provider stays in error";
    }
}

TEST(StateProviderTest, RefListenFollowsAnotherProviderUntilTheListenerRebuilds)
{
    int base = 1;
    const Provider<int> source("source", [&](Ref&) { return base; });
    std::vector<Change> changes;
    const Provider<int> logger("logger", [&](Ref& ref) {
        ref.listen(source, recordInto(changes));
        return 0;
    });
    ProviderContainer container;
    container.read(logger);

    base = 2;
    container.invalidate(source);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 2}})) << "the listened provider is kept fresh";

    container.invalidate(logger);
    container.read(logger);
    base = 3;
    container.invalidate(source);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 2}, {2, 3}})) << "the old build's listener was closed";
}

} // namespace

} // namespace provider_test
