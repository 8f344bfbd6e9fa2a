#include "vl_studio/core/time/fusi_orari.h"

#include <QSet>

#include <gtest/gtest.h>

namespace fusi_orari_test {

namespace {

TEST(FusiOrari, ListIsTheOfferedZonesInPickerOrder)
{
    const QStringList& elenco = vl::fusiOrariDellElenco();
    ASSERT_EQ(elenco.size(), 53);
    EXPECT_EQ(elenco.front(), "Atlantic/Azores");
    EXPECT_EQ(elenco.indexOf("Europe/Rome"), 10);
    EXPECT_EQ(elenco.indexOf("America/Argentina/Buenos_Aires"), 41);
    EXPECT_EQ(elenco.back(), "Africa/Johannesburg");
    EXPECT_EQ(QSet<QString>(elenco.begin(), elenco.end()).size(), elenco.size());
}

TEST(FusiOrari, FuoriElenco)
{
    const struct {
        const char* name;
        std::optional<QString> zone;
        bool expected;
    } cases[] = {
        {"listed", QString("Europe/Rome"), false},
        {"listed with blanks", QString("  Europe/Rome "), false},
        {"not listed", QString("Asia/Tokyo"), true},
        {"blank", QString("   "), false},
        {"empty", QString(""), false},
        {"none", std::nullopt, false},
        {"case matters", QString("europe/rome"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::fusoOrarioFuoriElenco(c.zone), c.expected);
    }
}

TEST(FusiOrari, NomeDelFuso)
{
    const struct {
        const char* zone;
        const char* expected;
    } cases[] = {
        {"America/Argentina/Buenos_Aires", "Buenos Aires (America/Argentina/Buenos_Aires)"},
        {" Europe/Rome ", "Rome (Europe/Rome)"},
        {"UTC", "UTC"},
        {" UTC ", "UTC"},
        {"Europe/", "Europe/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(vl::nomeDelFuso(QString::fromLatin1(c.zone)), QString::fromLatin1(c.expected));
    }
}

} // namespace

} // namespace fusi_orari_test
