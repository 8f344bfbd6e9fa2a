// The dashboards' text helpers in several languages: money, whole and short numbers, periods,
// days, rises and AI cost sources.

#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace kit_testi_test {

using namespace vl;

using namespace vl::overview;

namespace {

const QString nbsp(QChar(0x00A0));

// The text tables of the test: a few keys, the language written into each text.
class KitTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        for (const QString& lang : {QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")}) {
            QFile file(m_dir.filePath(QStringLiteral("i18n/%1.json").arg(lang)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral(R"({"overview": {"period_last_days": "%1 {days}", "period_last_year": "%1 year",
                "fonte_instagram": "%1 IG", "fonte_marketing": "%1 MK", "fonte_image": "%1 IMG", "fonte_agent": "%1 AG",
                "fonte_chat": "%1 CH", "fonte_canvas": "%1 CV", "fonte_studio": "%1 ST", "fonte_altro": "%1 other"}})")
                           .arg(lang)
                           .toUtf8());
        }
        m_previous = S::assetsFolder();
        S::setAssetsFolder(m_dir.path());
    }
    void TearDown() override { S::setAssetsFolder(m_previous); }

    static S lingua(const char* code) { return veltest::waitOrThrow(S::load(QString::fromLatin1(code))); }

    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace

TEST_F(KitTesti, ShortNumberTakesTwoDecimalsOnlyUnderTenWithAFraction)
{
    const struct {
        const char* lang;
        double value;
        bool euro;
        QString expected;
    } cases[] = {
        {"it", 9.5, false, QStringLiteral("9,50")},
        {"en", 9.5, false, QStringLiteral("9.50")},
        {"it", -3.25, false, QStringLiteral("-3,25")},
        {"en", 9, false, QStringLiteral("9")},
        {"en", 10, false, QStringLiteral("10")},
        // Italian and German keep thousands in full: grouped digits instead.
        {"it", 1234, false, QStringLiteral("1.234")},
        {"de", 1234, false, QStringLiteral("1.234")},
        {"en", 1234, false, QStringLiteral("1.2K")},
        {"fr", 1234, false, QStringLiteral("1,2") + nbsp + QStringLiteral("k")},
        {"it", 1500000, false, QStringLiteral("1,5") + nbsp + QStringLiteral("Mln")},
        {"it", 0.5, true, QStringLiteral("0,50 €")},
        {"en", 12, true, QStringLiteral("12 €")},
        {"en", 1234, true, QStringLiteral("1.2K €")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panoramicaCorto(lingua(c.lang), c.value, c.euro), c.expected) << c.lang << " " << c.value;
}

TEST_F(KitTesti, MoneyAndWholeNumbersFollowTheLanguage)
{
    const S it = lingua("it");
    EXPECT_EQ(panoramicaEuro(it, 1234.5), QStringLiteral("1.235") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(panoramicaEuro(it, 1234.5, true), QStringLiteral("1.234,50") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(panoramicaEuro(it, 0, true), QStringLiteral("0,00") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(panoramicaDollari(it, 3), QStringLiteral("3,00") + nbsp + QStringLiteral("$"));
    const S en = lingua("en");
    EXPECT_EQ(panoramicaEuro(en, 1234.5), QStringLiteral("€1,235"));
    EXPECT_EQ(panoramicaDollari(en, 1234.5), QStringLiteral("$1,234.50"));
    // Halves away from zero.
    EXPECT_EQ(panoramicaIntero(en, 2.5), QStringLiteral("3"));
    EXPECT_EQ(panoramicaIntero(en, -2.5), QStringLiteral("-3"));
    EXPECT_EQ(panoramicaIntero(en, 1234567.4), QStringLiteral("1,234,567"));
    EXPECT_EQ(panoramicaIntero(lingua("de"), 1234567.4), QStringLiteral("1.234.567"));
}

TEST_F(KitTesti, PeriodUnderAYearCountsDays)
{
    const S it = lingua("it");
    EXPECT_EQ(overviewPeriodoScritto(it, 364), QStringLiteral("it 364"));
    EXPECT_EQ(overviewPeriodoScritto(it, 7), QStringLiteral("it 7"));
    EXPECT_EQ(overviewPeriodoScritto(it, 365), QStringLiteral("it year"));
    EXPECT_EQ(overviewPeriodoScritto(lingua("en"), 400), QStringLiteral("en year"));
}

TEST_F(KitTesti, DayIsShortMonthAndDayOfTheLanguage)
{
    const QDateTime quinto(QDate(2025, 3, 5), QTime(23, 30));
    EXPECT_EQ(panoramicaData(lingua("en"), quinto), QStringLiteral("Mar 5"));
    EXPECT_EQ(panoramicaData(lingua("it"), quinto), QStringLiteral("5 mar"));
    EXPECT_EQ(panoramicaData(lingua("de"), quinto), QString::fromUtf8("5. März"));
    EXPECT_EQ(panoramicaData(lingua("fr"), quinto), QStringLiteral("5 mars"));
}

TEST_F(KitTesti, RiseNoteOnlyForARoundedRise)
{
    EXPECT_EQ(notaSeSale(0.125), QStringLiteral("+13%"));
    EXPECT_EQ(notaSeSale(1.5), QStringLiteral("+150%"));
    EXPECT_EQ(notaSeSale(0.004), std::nullopt);
    EXPECT_EQ(notaSeSale(-0.2), std::nullopt);
    EXPECT_EQ(notaSeSale(std::nullopt), std::nullopt);
    EXPECT_EQ(notaSeSale(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST_F(KitTesti, AiCostSourcesReadByName)
{
    const S en = lingua("en");
    const struct {
        QString fonte;
        QString expected;
    } cases[] = {
        {QStringLiteral("Instagram_DM"), QStringLiteral("en IG")},   {QStringLiteral("marketing_post"), QStringLiteral("en MK")},
        {QStringLiteral("vision"), QStringLiteral("en IMG")},        {QStringLiteral("IMAGE"), QStringLiteral("en IMG")},
        {QStringLiteral("agent"), QStringLiteral("en AG")},          {QStringLiteral("chat"), QStringLiteral("en CH")},
        {QStringLiteral("canvas"), QStringLiteral("en CV")},         {QStringLiteral("Studio"), QStringLiteral("en ST")},
        {QString(), QStringLiteral("en other")},                     {QStringLiteral("chatbot"), QStringLiteral("en other")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panoramicaNomeFonte(en, c.fonte), c.expected) << c.fonte.toStdString();
}

} // namespace kit_testi_test
