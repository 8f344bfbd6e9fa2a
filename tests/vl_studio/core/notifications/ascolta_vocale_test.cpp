#include "notifiche_fixture.h"

#include "vl_studio/core/notifications/ascolta_vocale.h"

#include <QDateTime>

namespace ascolta_vocale_test {

namespace {

class AscoltaVocaleTest : public veltest::NotificheTest {
protected:
    void TearDown() override
    {
        vl::vocaleDaAscoltare().setValue(std::nullopt);
        veltest::NotificheTest::TearDown();
    }
};

TEST(AscoltaVocaleValori, StoredRequestHoldsTwoMinutes)
{
    const qint64 adesso = 10'000'000;
    struct Case {
        QString valore;
        std::optional<QString> atteso;
    };
    const auto a = [](qint64 ms, const char* id) { return QString::number(ms) + QLatin1Char('|') + QString::fromLatin1(id); };
    const Case cases[] = {
        {a(adesso - 119'000, "v1"), QStringLiteral("v1")},
        {a(adesso - 121'000, "v1"), std::nullopt},
        {a(adesso + 59'000, " v1 "), QStringLiteral("v1")},
        {a(adesso + 61'000, "v1"), std::nullopt},
        {a(adesso, "con spazio"), std::nullopt},
        {QStringLiteral("|v1"), std::nullopt},
        {QStringLiteral("abc|v1"), std::nullopt},
        {a(adesso, std::string(129, 'x').c_str()), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valore.toStdString());
        EXPECT_EQ(vl::vocaleDaValore(c.valore, adesso), c.atteso);
    }
}

TEST_F(AscoltaVocaleTest, StoredRequestStartsOnePlayerAfterARestart)
{
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    vl::DevicePreferences::instance().setString(QStringLiteral("ascolta_vocale"),
                                                QString::number(adesso - 121'000) + QStringLiteral("|v7"));
    EXPECT_FALSE(vl::vocaleDaFarPartire(QStringLiteral("v7")));
    // Too old: it stays until replaced.
    EXPECT_TRUE(vl::DevicePreferences::instance().contains(QStringLiteral("ascolta_vocale")));

    vl::DevicePreferences::instance().setString(QStringLiteral("ascolta_vocale"),
                                                QString::number(adesso - 100'000) + QStringLiteral("|v7"));
    EXPECT_FALSE(vl::vocaleDaFarPartire(QStringLiteral("v8")));
    EXPECT_TRUE(vl::vocaleDaFarPartire(QStringLiteral(" v7 ")));
    EXPECT_FALSE(vl::vocaleDaFarPartire(QStringLiteral("v7")));
    EXPECT_FALSE(vl::DevicePreferences::instance().contains(QStringLiteral("ascolta_vocale")));
}

TEST_F(AscoltaVocaleTest, ListenButtonOpensTheChatEvenWithoutVoice)
{
    QStringList aperte;
    const auto apri = [&](const QString& payload) { aperte.append(payload); };
    vl::gestisciAscolta({5, vl::kTastoAscolta, std::nullopt, QStringLiteral("393")}, apri);
    EXPECT_EQ(aperte, QStringList{QStringLiteral("393")});
    EXPECT_EQ(vl::vocaleDaAscoltare().value(), std::nullopt);

    vl::ricordaVocaleDellaNotifica(6, QStringLiteral(" v9 "));
    vl::ricordaVocaleDellaNotifica(7, QStringLiteral("non valido!"));
    vl::gestisciAscolta({6, vl::kTastoAscolta, std::nullopt, QStringLiteral("394")}, apri);
    EXPECT_EQ(vl::vocaleDaAscoltare().value(), QStringLiteral("v9"));
    EXPECT_EQ(vl::prendiVocaleDellaNotifica(6), std::nullopt);
    EXPECT_EQ(vl::prendiVocaleDellaNotifica(7), std::nullopt);
    // While the value holder has the id, the player starts whatever the stored request says.
    vl::DevicePreferences::instance().setString(QStringLiteral("ascolta_vocale"), QStringLiteral("1|v9"));
    EXPECT_TRUE(vl::vocaleDaFarPartire(QStringLiteral("v9")));
    EXPECT_EQ(vl::vocaleDaAscoltare().value(), std::nullopt);
}

} // namespace

} // namespace ascolta_vocale_test
