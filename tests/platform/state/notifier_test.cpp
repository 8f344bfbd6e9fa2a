// Notifiers: state replaced whole, notification rules, dependents, rebuilds and overrides.
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace notifier_test {

using namespace velplat;

namespace {

using Change = std::pair<std::optional<int>, int>;

class Counter : public Notifier<int> {
public:
    explicit Counter(int start = 0)
        : m_start(start)
    {
    }
    int build(Ref&) override
    {
        ++builds;
        return m_start;
    }
    void increment() { setState(state() + 1); }
    void set(int value) { setState(value); }
    int builds = 0;

private:
    int m_start;
};

ListenCallback<int> recordInto(std::vector<Change>& changes)
{
    return [&changes](const int* previous, const int& next) {
        changes.emplace_back(previous ? std::optional<int>(*previous) : std::nullopt, next);
    };
}

TEST(StateNotifierTest, MethodsReplaceTheStateAndNotifyListeners)
{
    const NotifierProvider<Counter> counter("counter");
    ProviderContainer container;
    std::vector<Change> changes;
    const auto subscription = container.listen(counter, recordInto(changes));
    Counter& notifier = container.readNotifier(counter);
    notifier.increment();
    notifier.increment();
    EXPECT_EQ(container.read(counter), 2);
    EXPECT_EQ(changes, (std::vector<Change>{{0, 1}, {1, 2}}));
    EXPECT_EQ(&container.readNotifier(counter), &notifier);
    EXPECT_EQ(notifier.builds, 1);
}

TEST(StateNotifierTest, StateEqualToTheCurrentOneIsNotNotified)
{
    const NotifierProvider<Counter> counter("counter");
    ProviderContainer container;
    std::vector<Change> changes;
    const auto subscription = container.listen(counter, recordInto(changes));
    container.readNotifier(counter).set(5);
    container.readNotifier(counter).set(5);
    container.readNotifier(counter).set(0);
    EXPECT_EQ(changes, (std::vector<Change>{{0, 5}, {5, 0}}));
}

// No operator==: every new state counts as a change.
struct Blob {
    int size = 0;
};

class BlobNotifier : public Notifier<Blob> {
public:
    Blob build(Ref&) override { return {}; }
    void put(int size) { setState(Blob{size}); }
};

TEST(StateNotifierTest, StateWithoutEqualityIsNotifiedEveryTime)
{
    const NotifierProvider<BlobNotifier> blob("blob");
    ProviderContainer container;
    std::vector<int> sizes;
    const auto subscription = container.listen(blob, [&](const Blob*, const Blob& next) { sizes.push_back(next.size); });
    container.readNotifier(blob).put(3);
    container.readNotifier(blob).put(3);
    EXPECT_EQ(sizes, (std::vector<int>{3, 3}));
}

struct Form {
    QString name;
    QString email;
    bool operator==(const Form&) const = default;
};

class FormNotifier : public Notifier<Form> {
public:
    Form build(Ref&) override { return {QStringLiteral("Ada"), QStringLiteral("ada@example.org")}; }
    void rename(const QString& name)
    {
        Form next = state();
        next.name = name;
        setState(std::move(next));
    }
};

TEST(StateNotifierTest, PreviousStateStaysIntactWhenReplaced)
{
    const NotifierProvider<FormNotifier> form("form");
    ProviderContainer container;
    std::vector<std::pair<Form, Form>> heard;
    const auto subscription = container.listen(form, [&](const Form* previous, const Form& next) {
        ASSERT_NE(previous, nullptr);
        heard.emplace_back(*previous, next);
    });
    container.readNotifier(form).rename(QStringLiteral("Grace"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first.name, QStringLiteral("Ada"));
    EXPECT_EQ(heard[0].second.name, QStringLiteral("Grace"));
    EXPECT_EQ(heard[0].second.email, QStringLiteral("ada@example.org"));
    EXPECT_EQ(container.read(form).name, QStringLiteral("Grace"));
}

TEST(StateNotifierTest, DependentsFollowTheNotifierLazilyAndEagerly)
{
    const NotifierProvider<Counter> counter("counter");
    int labelBuilds = 0;
    const Provider<QString> label("label", [&](Ref& ref) {
        ++labelBuilds;
        return QStringLiteral("count %1").arg(ref.watch(counter));
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(label), QStringLiteral("count 0"));
    container.readNotifier(counter).increment();
    EXPECT_EQ(labelBuilds, 1) << "not listened: rebuilt on next read";
    EXPECT_EQ(container.read(label), QStringLiteral("count 1"));

    QStringList heard;
    const auto subscription = container.listen(label, [&](const QString*, const QString& next) { heard << next; });
    container.readNotifier(counter).increment();
    EXPECT_EQ(heard, QStringList{QStringLiteral("count 2")});
}

class LimitedCounter : public Notifier<int> {
public:
    explicit LimitedCounter(const Provider<int>& limit)
        : m_limit(limit)
    {
    }
    int build(Ref& ref) override { return ref.watch(m_limit); }
    void increment() { setState(state() + 1); }

private:
    const Provider<int>& m_limit;
};

TEST(StateNotifierTest, BuildRunsAgainOnTheSameNotifierWhenAWatchedProviderChanges)
{
    int limit = 10;
    const Provider<int> limitProvider("limit", [&](Ref&) { return limit; });
    const NotifierProvider<LimitedCounter> counter(
        "limited", [&] { return std::make_unique<LimitedCounter>(limitProvider); });
    ProviderContainer container;
    std::vector<Change> changes;
    const auto subscription = container.listen(counter, recordInto(changes));
    LimitedCounter& notifier = container.readNotifier(counter);
    notifier.increment();
    limit = 20;
    container.invalidate(limitProvider);
    EXPECT_EQ(changes, (std::vector<Change>{{10, 11}, {11, 20}}));
    EXPECT_EQ(&container.readNotifier(counter), &notifier);
    container.invalidate(counter);
    EXPECT_EQ(container.read(counter), 20) << "invalidate gives the state build() makes";
}

TEST(StateNotifierTest, OverrideSuppliesAnotherNotifier)
{
    const NotifierProvider<Counter> counter("counter");
    ProviderContainer container({counter.overrideWith([] { return std::make_unique<Counter>(100); })});
    EXPECT_EQ(container.read(counter), 100);
    container.readNotifier(counter).increment();
    EXPECT_EQ(container.read(counter), 101);
}

TEST(StateNotifierTest, ListenerChangingTheStateIsHeardInOrder)
{
    const NotifierProvider<Counter> counter("counter");
    ProviderContainer container;
    const auto reset = container.listen(counter, [&](const int*, const int& next) {
        if (next == 3)
            container.readNotifier(counter).set(0);
    });
    std::vector<Change> changes;
    const auto subscription = container.listen(counter, recordInto(changes));
    container.readNotifier(counter).set(2);
    container.readNotifier(counter).set(3);
    EXPECT_EQ(changes, (std::vector<Change>{{0, 2}, {2, 3}, {3, 0}}));
    EXPECT_EQ(container.read(counter), 0);
}

} // namespace

} // namespace notifier_test
