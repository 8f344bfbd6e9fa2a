// Numbers and dates as the CLDR data of each language writes them. Expected texts use the
// separators CLDR gives: U+00A0 (no-break space) before units in it/de/fr/es, U+202F (narrow
// no-break space) for French grouping.

#include "platform/numbers/numeri_lingua.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <limits>

namespace numeri_lingua_test {

using velplat::NumeriLingua;

namespace {

const QString nbsp = QString(QChar(0x00A0));
const QString nnbsp = QString(QChar(0x202F));

QString l(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("_"), nbsp).replace(QStringLiteral("^"), nnbsp);
}

struct Caso {
    const char* language;
    double value;
    const char* expected;
};

} // namespace

TEST(NumeriLingua, CompactShortFollowsEachLanguage)
{
    const Caso cases[] = {
        {"en", 1234, "1.2K"},  {"en", 12345, "12K"},    {"en", 1500000, "1.5M"}, {"en", 9, "9"},
        {"it", 1234, "1234"},  {"it", 1500000, "1,5_Mln"}, {"de", 1234, "1234"}, {"de", 1500000, "1,5_Mio."},
        {"fr", 1234, "1,2_k"}, {"es", 1234, "1,2_mil"}, {"pt", 1234, "1,2_mil"}, {"en", -5000, "-5K"},
    };
    for (const Caso& c : cases)
        EXPECT_EQ(NumeriLingua::per(QString::fromLatin1(c.language)).compattoCorto(c.value), l(c.expected))
            << c.language << " " << c.value;
}

TEST(NumeriLingua, DecimalPatternWithGroupingAndFixedDecimals)
{
    const struct {
        const char* language;
        double value;
        int decimals;
        bool grouping;
        const char* expected;
    } cases[] = {
        {"it", 1234, 0, true, "1.234"},   {"en", 1234, 0, true, "1,234"},       {"de", 1234567, 0, true, "1.234.567"},
        {"fr", 1234, 0, true, "1^234"},   {"es", 1234, 0, true, "1234"},        {"es", 12345, 0, true, "12.345"},
        {"it", 9.5, 2, true, "9,50"},     {"en", 9.5, 2, true, "9.50"},         {"fr", -3.25, 2, true, "-3,25"},
        {"en", 1234.5, 1, false, "1234.5"}, {"it", 2.4, 0, true, "2"},
        {"en", 0.125, 2, true, "0.13"},   {"en", -2.5, 0, true, "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeriLingua::per(QString::fromLatin1(c.language)).decimale(c.value, c.decimals, c.grouping), l(c.expected))
            << c.language << " " << c.value;
}

TEST(NumeriLingua, CurrencyUsesTheLanguagePatternAndNarrowSymbol)
{
    const struct {
        const char* language;
        const char* code;
        int decimals;
        const char* expected;
    } cases[] = {
        {"it", "EUR", 2, "1.234,50_€"}, {"en", "EUR", 2, "€1,234.50"}, {"de", "EUR", 0, "1.235_€"},
        {"fr", "EUR", 2, "1^234,50_€"}, {"it", "USD", 2, "1.234,50_$"}, {"en", "USD", 2, "$1,234.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeriLingua::per(QString::fromLatin1(c.language)).valuta(1234.5, QString::fromLatin1(c.code), c.decimals),
                  l(c.expected))
            << c.language << " " << c.code;
}

TEST(NumeriLingua, BadCurrencyCodeThrows)
{
    EXPECT_THROW(NumeriLingua::per(QStringLiteral("it")).valuta(1, QStringLiteral("EURO"), 2), velplat::ErroreFormato);
}

TEST(NumeriLingua, DateSkeletonGivesTheLanguagesShortMonthAndDay)
{
    const QDate fifthOfMarch(2025, 3, 5);
    EXPECT_EQ(NumeriLingua::per(QStringLiteral("en")).data(fifthOfMarch, QStringLiteral("MMMd")), QStringLiteral("Mar 5"));
    EXPECT_EQ(NumeriLingua::per(QStringLiteral("it")).data(fifthOfMarch, QStringLiteral("MMMd")), QStringLiteral("5 mar"));
    EXPECT_EQ(NumeriLingua::per(QStringLiteral("de")).data(fifthOfMarch, QStringLiteral("MMMd")), QString::fromUtf8("5. März"));
    EXPECT_EQ(NumeriLingua::per(QStringLiteral("fr")).data(fifthOfMarch, QStringLiteral("MMMd")), QStringLiteral("5 mars"));
    EXPECT_THROW(NumeriLingua::per(QStringLiteral("en")).data(QDate(), QStringLiteral("MMMd")), velplat::ErroreFormato);
}

TEST(NumeriLingua, SharedInstancePerLanguage)
{
    const NumeriLingua& first = NumeriLingua::per(QStringLiteral("de"));
    EXPECT_EQ(&first, &NumeriLingua::per(QStringLiteral("de")));
    EXPECT_NE(&first, &NumeriLingua::per(QStringLiteral("fr")));
    EXPECT_EQ(first.language(), QStringLiteral("de"));
}

TEST(NumeriLingua, NotANumberStillFormats)
{
    const QString text = NumeriLingua::per(QStringLiteral("en")).compattoCorto(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(text, QStringLiteral("NaN"));
}

} // namespace numeri_lingua_test
