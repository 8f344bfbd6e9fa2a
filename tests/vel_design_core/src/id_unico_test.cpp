// The process-wide id counter.

#include "vel_design_core/src/id_unico.h"

#include <gtest/gtest.h>

namespace id_unico_test {

using namespace veldc;

namespace {

qint64 numberOf(const QString& id)
{
    return id.section(QLatin1Char('_'), -1).toLongLong();
}

class IdUnicoTest : public ::testing::Test {
protected:
    void TearDown() override { setIdUnicoClockForTests({}); }
    qint64 m_now = 1'700'000'000'000;
};

} // namespace

TEST_F(IdUnicoTest, FollowsTheClockAndStaysStrictlyIncreasing)
{
    setIdUnicoClockForTests([this] { return m_now; });
    const QString first = idUnico(QStringLiteral("layer"));
    EXPECT_EQ(first, "layer_1700000000000");
    // Same millisecond: one more.
    EXPECT_EQ(numberOf(idUnico(QStringLiteral("layer"))), m_now + 1);
    // Clock set back: still larger than the last.
    m_now -= 60'000;
    EXPECT_EQ(numberOf(idUnico(QStringLiteral("layer"))), 1'700'000'000'002);
    // Clock far ahead: the clock again.
    m_now = 1'800'000'000'000;
    EXPECT_EQ(numberOf(idUnico(QStringLiteral("layer"))), m_now);
}

TEST_F(IdUnicoTest, PrefixesShareOneCounter)
{
    setIdUnicoClockForTests([this] { return m_now; });
    const QString layer = idUnico(QStringLiteral("layer"));
    const QString image = idUnico(QStringLiteral("img"));
    const QString text = idUnico(QStringLiteral("txt"));
    EXPECT_TRUE(image.startsWith("img_"));
    EXPECT_GT(numberOf(image), numberOf(layer));
    EXPECT_GT(numberOf(text), numberOf(image));
}

TEST_F(IdUnicoTest, RealClockIdsAreMillisecondsNow)
{
    const qint64 before = currentMicrosSinceEpoch() / 1000;
    const qint64 number = numberOf(idUnico(QStringLiteral("sheet")));
    EXPECT_GE(number, before);
    EXPECT_LT(number, before + 60'000);
}

} // namespace id_unico_test
