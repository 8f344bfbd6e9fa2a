#include "vl_studio/core/utils/byte_leggibili.h"
#include "vl_studio/core/utils/nome_template_wa.h"
#include "vl_studio/core/utils/passo_backup.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace readable_formats_test {

namespace {

TEST(ByteLeggibili, UnitsDecimalsAndRounding)
{
    const struct {
        qint64 bytes;
        const char* expected;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "2 KB"},
        {2560, "3 KB"}, // a half rounds up
        {1'048'575, "1024 KB"},
        {1'048'576, "1.0 MB"},
        {1'572'864, "1.5 MB"},
        {10'433'331, "9.9 MB"},  // 9.9499...
        {10'433'332, "10.0 MB"}, // 9.9500...
        {1'073'741'823, "1024.0 MB"},
        {1'073'741'824, "1.00 GB"},
        {5'637'144'576, "5.25 GB"},
        {2'199'023'255'552, "2048.00 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(vl::byteLeggibili(c.bytes), QString::fromLatin1(c.expected));
    }
}

TEST(ByteLeggibili, DecimalSeparatorIsAPointWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(vl::byteLeggibili(1'572'864), "1.5 MB");
    QLocale::setDefault(previous);
}

TEST(NormalizeWaOutreachTemplateName, RemovesBracketsAndTrims)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"  (promo_estate)  ", "promo_estate"},
        {"benvenuto (v2)", "benvenuto v2"},
        {"( richiamo )", "richiamo"},
        {"promo_estate", "promo_estate"},
        {"  ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(vl::normalizeWaOutreachTemplateName(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(PassoBackup, TextFormNamesTheStep)
{
    const struct {
        vl::PassoBackup passo;
        const char* expected;
    } cases[] = {
        {vl::PassoBackup::raccolgo, "PassoBackup.raccolgo"},
        {vl::PassoBackup::cifro, "PassoBackup.cifro"},
        {vl::PassoBackup::carico, "PassoBackup.carico"},
        {vl::PassoBackup::verifico, "PassoBackup.verifico"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vl::toString(c.passo), QString::fromLatin1(c.expected));
    // The steps compare in the order a backup passes through them.
    EXPECT_LT(vl::PassoBackup::raccolgo, vl::PassoBackup::cifro);
    EXPECT_LT(vl::PassoBackup::carico, vl::PassoBackup::verifico);
}

} // namespace

} // namespace readable_formats_test
