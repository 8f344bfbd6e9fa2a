#include "vl_studio/core/notifications/tocco_in_attesa.h"

#include <gtest/gtest.h>

namespace tocco_in_attesa_test {

namespace {

TEST(ToccoInAttesaTest, KeepsOnlyTheNewestUntilReady)
{
    vl::ToccoInAttesa tocco;
    EXPECT_FALSE(tocco.ricevi(QStringLiteral("   "), false));
    EXPECT_FALSE(tocco.inAttesa());
    EXPECT_FALSE(tocco.ricevi(QStringLiteral(" a "), false));
    EXPECT_FALSE(tocco.ricevi(QStringLiteral("b"), false));
    EXPECT_EQ(tocco.alPronto(), QStringLiteral("b"));
    EXPECT_FALSE(tocco.alPronto());

    EXPECT_FALSE(tocco.ricevi(QStringLiteral("c"), false));
    EXPECT_EQ(tocco.ricevi(QStringLiteral(" d "), true), QStringLiteral("d"));
    EXPECT_FALSE(tocco.inAttesa()) << "routing a tap drops the older waiting one";

    tocco.ricevi(QStringLiteral("e"), false);
    tocco.dimentica();
    EXPECT_FALSE(tocco.alPronto());
}

} // namespace

} // namespace tocco_in_attesa_test
