#include "vl_studio/core/envelopes/cursore_buste.h"
#include "vl_studio/core/envelopes/riga_da_busta.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace cursore_buste_test {

using namespace vl;
using namespace std::chrono_literals;

namespace {

class CursoreBusteTest : public ::testing::Test {
protected:
    void SetUp() override { DevicePreferences::setInstance(m_preferenze.get()); }
    void TearDown() override { DevicePreferences::setInstance(nullptr); }

    std::unique_ptr<velplat::Preferences> m_preferenze = velplat::Preferences::inMemory();
};

RigaDaBusta nataIl(const QString& quando)
{
    RigaDaBusta riga;
    riga.idBusta = QStringLiteral("e");
    riga.creataIl = quando;
    return riga;
}

} // namespace

TEST_F(CursoreBusteTest, StoresPerDeviceIdAndNeverMovesDown)
{
    const CursoreBuste cursore;
    EXPECT_EQ(veltest::waitOrThrow(cursore.leggi(QStringLiteral("abc"))), -1);

    struct Caso {
        QString id;
        qint64 valore;
        qint64 atteso;
    };
    const Caso casi[] = {
        {QStringLiteral(" abc "), 7, 7},
        {QStringLiteral("abc"), 3, 7},  // lower: kept as it was
        {QStringLiteral("abc"), 7, 7},
        {QStringLiteral("abc"), 12, 12},
        {QStringLiteral("abc"), -2, -1},
        {QStringLiteral("  "), 5, -1},
        {QStringLiteral("def"), 0, 0},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(veltest::waitOrThrow(cursore.scrivi(caso.id, caso.valore)), caso.atteso) << caso.id.toStdString();

    EXPECT_EQ(m_preferenze->getInt(QStringLiteral("relay_cursore_abc")), 12);
    EXPECT_EQ(veltest::waitOrThrow(cursore.leggi(QStringLiteral("abc "))), 12);
    EXPECT_EQ(veltest::waitOrThrow(cursore.leggi(QStringLiteral("def"))), 0);
    EXPECT_EQ(veltest::waitOrThrow(cursore.leggi(QStringLiteral(" "))), -1);
    EXPECT_FALSE(m_preferenze->contains(QStringLiteral("relay_cursore_")));
}

TEST_F(CursoreBusteTest, ReadsMinusOneFromAValueOfAnotherType)
{
    m_preferenze->setString(chiaveCursoreBuste(QStringLiteral("abc")), QStringLiteral("12"));
    EXPECT_EQ(veltest::waitOrThrow(CursoreBuste().leggi(QStringLiteral("abc"))), -1);
}

TEST(RitardoDelleNovita, TakesTheLargestRecentDelay)
{
    const QDateTime adesso = QDateTime::fromString(QStringLiteral("2024-05-01T12:00:00Z"), Qt::ISODate);
    ASSERT_TRUE(adesso.isValid());
    struct Caso {
        const char* nome;
        QStringList date;
        std::optional<std::chrono::microseconds> atteso;
    };
    const Caso casi[] = {
        {"none", {}, std::nullopt},
        {"unparsable", {QStringLiteral("ieri"), QString()}, std::nullopt},
        {"largest wins", {QStringLiteral("2024-05-01T11:59:58Z"), QStringLiteral("2024-05-01T11:59:30.250Z")}, 29750ms},
        {"other zone", {QStringLiteral("2024-05-01T13:59:55+02:00")}, 5s},
        {"601 s is ignored", {QStringLiteral("2024-05-01T11:49:59Z")}, std::nullopt},
        {"600 s counts", {QStringLiteral("2024-05-01T11:50:00Z")}, 600s},
        {"ignored old beside a recent one", {QStringLiteral("2024-05-01T10:00:00Z"), QStringLiteral("2024-05-01T11:59:59Z")}, 1s},
        {"future is zero", {QStringLiteral("2024-05-01T12:00:09Z")}, 0us},
    };
    for (const Caso& caso : casi) {
        QList<RigaDaBusta> righe;
        for (const QString& data : caso.date)
            righe << nataIl(data);
        EXPECT_EQ(ritardoDelleNovita(righe, adesso), caso.atteso) << caso.nome;
    }
}

} // namespace cursore_buste_test
