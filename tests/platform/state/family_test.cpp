// Families: one provider per argument, each with its own state.
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <gtest/gtest.h>

#include <map>

namespace family_test {

using namespace velplat;

namespace {

TEST(StateFamilyTest, OneProviderPerArgumentBuiltOnce)
{
    std::map<int, int> builds;
    const ProviderFamily<QString, int> greeting("greeting", [&](Ref&, const int& id) {
        ++builds[id];
        return QStringLiteral("hello %1").arg(id);
    });
    EXPECT_EQ(&greeting(1), &greeting(1));
    EXPECT_NE(&greeting(1), &greeting(2));
    EXPECT_EQ(greeting(7).name(), QStringLiteral("greeting(7)"));

    ProviderContainer container;
    EXPECT_EQ(container.read(greeting(1)), QStringLiteral("hello 1"));
    EXPECT_EQ(container.read(greeting(2)), QStringLiteral("hello 2"));
    EXPECT_EQ(container.read(greeting(1)), QStringLiteral("hello 1"));
    EXPECT_EQ(builds, (std::map<int, int>{{1, 1}, {2, 1}}));
}

class Tally : public Notifier<int> {
public:
    explicit Tally(const QString& key)
        : m_start(key.size())
    {
    }
    int build(Ref&) override { return m_start; }
    void add(int amount) { setState(state() + amount); }

private:
    int m_start;
};

TEST(StateFamilyTest, NotifierFamilyMembersKeepIndependentStates)
{
    const NotifierProviderFamily<Tally, QString> tally("tally");
    ProviderContainer container;
    int otherChanges = 0;
    const auto subscription = container.listen(tally(QStringLiteral("ab")), [&](const int*, const int&) { ++otherChanges; });

    container.readNotifier(tally(QStringLiteral("abcd"))).add(10);
    EXPECT_EQ(container.read(tally(QStringLiteral("abcd"))), 14);
    EXPECT_EQ(container.read(tally(QStringLiteral("ab"))), 2);
    EXPECT_EQ(otherChanges, 0);
    EXPECT_EQ(tally(QStringLiteral("ab")).name(), QStringLiteral("tally(ab)"));
}

// Ordered but without std::hash: the family falls back to ordering.
struct Cell {
    int row = 0;
    int column = 0;
    auto operator<=>(const Cell&) const = default;
};

TEST(StateFamilyTest, OrderedArgumentsWithoutHashWork)
{
    const ProviderFamily<int, Cell> area("area", [](Ref&, const Cell& cell) { return cell.row * cell.column; });
    EXPECT_EQ(&area(Cell{2, 3}), &area(Cell{2, 3}));
    ProviderContainer container;
    EXPECT_EQ(container.read(area(Cell{2, 3})), 6);
    EXPECT_EQ(container.read(area(Cell{4, 5})), 20);
}

} // namespace

} // namespace family_test
