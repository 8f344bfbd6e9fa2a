#include "vl_studio/core/i18n/date_texts.h"
#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QTemporaryDir>

#include "tests/support/zone_guard.h"

#include <gtest/gtest.h>

#include <ctime>

namespace date_texts_test {

namespace {

using veltest::ZoneGuard;

class DateTextsTest : public ::testing::Test {
protected:
    // The date texts follow the language of the current table; the files themselves do not
    // matter here, so an empty folder will do.
    void useLanguage(const QString& language)
    {
        vl::S::setAssetsFolder(m_empty.path());
        veltest::waitOrThrow(vl::S::load(language));
    }

    QTemporaryDir m_empty;
};

TEST(DateLocale, EachLanguageHasItsDateLocale)
{
    const std::pair<const char*, const char*> cases[] = {
        {"it", "it_IT"}, {"en", "en_US"}, {"es", "es_ES"}, {"de", "de_DE"},
        {"fr", "fr_FR"}, {"pt", "pt_PT"}, {"xx", "it_IT"}, {"", "it_IT"},
    };
    for (const auto& [language, locale] : cases)
        EXPECT_EQ(vl::localeDelleDate(QString::fromLatin1(language)), QString::fromLatin1(locale)) << language;
}

TEST_F(DateTextsTest, EveryLanguageFormatsWithItsOwnNames)
{
    // Two hours ahead of UTC (POSIX writes the offset with the opposite sign).
    ZoneGuard zone("XXT-2");
    struct Case {
        const char* language;
        const char* dataOra;
        const char* giorno;
        const char* giornoCorto;
        const char* meseLungo;
        const char* lunedi;
        const char* domenica;
    };
    const Case cases[] = {
        {"it", "1 mag, 16:30", "mer 1 mag", "1 mag", "1 maggio", "Lun", "Dom"},
        {"en", "1 May, 16:30", "Wed 1 May", "1 May", "1 May", "Mon", "Sun"},
        {"es", "1 may, 16:30", "mié 1 may", "1 may", "1 mayo", "Lun", "Dom"},
        {"de", "1 Mai, 16:30", "Mi. 1 Mai", "1 Mai", "1 Mai", "Mo.", "So."},
        {"fr", "1 mai, 16:30", "mer. 1 mai", "1 mai", "1 mai", "Lun.", "Dim."},
        {"pt", "1 mai., 16:30", "quarta 1 mai.", "1 mai.", "1 maio", "Segunda", "Domingo"},
    };
    const QDateTime morningUtc(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(vl::dataOraLeggibile(QStringLiteral("2024-05-01 14:30")), QString::fromUtf8(c.dataOra));
        EXPECT_EQ(vl::giornoLeggibile(QStringLiteral("2024-05-01")), QString::fromUtf8(c.giorno));
        EXPECT_EQ(vl::giornoCortoLeggibile(QStringLiteral("2024-05-01")), QString::fromUtf8(c.giornoCorto));
        EXPECT_EQ(vl::giornoMeseLungo(morningUtc), QString::fromUtf8(c.meseLungo));
        EXPECT_EQ(vl::giornoSettimanaCorto(1), QString::fromUtf8(c.lunedi));
        EXPECT_EQ(vl::giornoSettimanaCorto(7), QString::fromUtf8(c.domenica));
    }
}

TEST_F(DateTextsTest, TimesWithoutZoneAreUtcAndZonedTimesAreKept)
{
    ZoneGuard zone("XXT-2");
    useLanguage(QStringLiteral("it"));
    const std::pair<const char*, const char*> cases[] = {
        {"2024-05-01 14:30", "1 mag, 16:30"},
        {"2024-05-01T14:30:05", "1 mag, 16:30"},
        {"2024-05-01T14:30:05.123456", "1 mag, 16:30"},
        {"  2024-05-01T22:10  ", "2 mag, 00:10"},
        {"2024-05-01T14:30:00Z", "1 mag, 16:30"},
        {"2024-05-01T14:30:00+02:00", "1 mag, 14:30"},
        {"2024-05-01T14:30:00-03:00", "1 mag, 19:30"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(vl::dataOraLeggibile(QString::fromLatin1(input)), QString::fromUtf8(expected)) << input;
    // The day of a zoned text is the UTC day; a text without zone keeps its own day.
    EXPECT_EQ(vl::giornoCortoLeggibile(QStringLiteral("2024-05-01T01:30:00+02:00")), QStringLiteral("30 apr"));
    EXPECT_EQ(vl::giornoCortoLeggibile(QStringLiteral("2024-05-01T01:30:00")), QStringLiteral("1 mag"));
}

TEST_F(DateTextsTest, DateOnlyTextKeepsItsCalendarDayInAnyZone)
{
    useLanguage(QStringLiteral("en"));
    for (const char* zoneName : {"XXT+10", "XXT-13", "UTC0"}) {
        ZoneGuard zone(zoneName);
        EXPECT_EQ(vl::giornoLeggibile(QStringLiteral("2024-05-01")), QStringLiteral("Wed 1 May")) << zoneName;
        EXPECT_EQ(vl::giornoCortoLeggibile(QStringLiteral("2024-05-01")), QStringLiteral("1 May")) << zoneName;
    }
}

TEST_F(DateTextsTest, TextThatIsNotADateComesBackAsItCame)
{
    useLanguage(QStringLiteral("de"));
    for (const QVariant& value : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("   "))}) {
        EXPECT_EQ(vl::dataOraLeggibile(value), QString());
        EXPECT_EQ(vl::giornoLeggibile(value), QString());
        EXPECT_EQ(vl::giornoCortoLeggibile(value), QString());
    }
    EXPECT_EQ(vl::dataOraLeggibile(QStringLiteral(" domani ")), QStringLiteral("domani"));
    EXPECT_EQ(vl::giornoLeggibile(QStringLiteral("2024-13-01")), QStringLiteral("2024-13-01"));
    EXPECT_EQ(vl::giornoCortoLeggibile(QStringLiteral("1/5/2024")), QStringLiteral("1/5/2024"));
}

TEST_F(DateTextsTest, WeekdayOutsideTheWeekIsAQuestionMark)
{
    useLanguage(QStringLiteral("it"));
    for (int weekday : {0, 8, -1})
        EXPECT_EQ(vl::giornoSettimanaCorto(weekday), QStringLiteral("?")) << weekday;
    const QStringList week{QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"), QStringLiteral("Gio"),
                           QStringLiteral("Ven"), QStringLiteral("Sab"), QStringLiteral("Dom")};
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(vl::giornoSettimanaCorto(weekday), week.at(weekday - 1)) << weekday;
}

} // namespace

} // namespace date_texts_test
