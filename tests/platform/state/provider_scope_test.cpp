#include "platform/state/provider_scope.h"

#include "platform/state/provider_container.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace provider_scope_test {

namespace {

TEST(ProviderScopeTest, DescendantsFindTheNearestScope)
{
    velplat::ProviderContainer outer;
    velplat::ProviderContainer inner;
    QWidget root;
    auto* middle = new QWidget(&root);
    auto* leaf = new QWidget(middle);
    QObject plain;

    EXPECT_EQ(velplat::findProviderScope(leaf), nullptr);
    velplat::setProviderScope(&root, &outer);
    EXPECT_EQ(velplat::findProviderScope(leaf), &outer);
    EXPECT_EQ(&velplat::providerScopeOf(middle), &outer);

    velplat::setProviderScope(middle, &inner);
    EXPECT_EQ(velplat::findProviderScope(leaf), &inner);
    EXPECT_EQ(velplat::findProviderScope(&root), &outer);

    // A widget moved out of the tree leaves its scope behind.
    leaf->setParent(nullptr);
    EXPECT_EQ(velplat::findProviderScope(leaf), nullptr);
    delete leaf;

    velplat::setProviderScope(middle, nullptr);
    EXPECT_EQ(velplat::findProviderScope(middle), &outer);
    EXPECT_EQ(velplat::findProviderScope(&plain), nullptr);
}

TEST(ProviderScopeTest, AWindowOfItsOwnStillFindsItsParentsScope)
{
    velplat::ProviderContainer container;
    QWidget root;
    velplat::setProviderScope(&root, &container);
    auto* popup = new QWidget(&root, Qt::Popup);
    EXPECT_EQ(velplat::findProviderScope(popup), &container);
}

} // namespace

} // namespace provider_scope_test
