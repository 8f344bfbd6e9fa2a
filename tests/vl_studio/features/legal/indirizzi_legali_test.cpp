#include "vl_studio/features/legal/indirizzi_legali.h"

#include "tests/support/url_catcher.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace indirizzi_legali_test {

struct CasoIndirizzi {
    QString lingua;
    QString privacy;
    QString termini;
};

TEST(IndirizziLegali, SpanishHasItsOwnPagesEveryOtherLanguageTheEnglishOnes)
{
    const QString es = QStringLiteral("https://velarion.studio");
    const CasoIndirizzi casi[] = {
        {QStringLiteral("es"), es + QStringLiteral("/privacy/"), es + QStringLiteral("/terms/")},
        {QStringLiteral("it"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QStringLiteral("en"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QStringLiteral("de"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QStringLiteral("fr"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QStringLiteral("pt"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        // Compared exactly: a region or another case is not Spanish.
        {QStringLiteral("es-MX"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QStringLiteral("ES"), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
        {QString(), es + QStringLiteral("/privacy/en/"), es + QStringLiteral("/terms/en/")},
    };
    for (const CasoIndirizzi& caso : casi) {
        EXPECT_EQ(vl::legal::privacyPolicyUrlFor(caso.lingua), caso.privacy) << caso.lingua.toStdString();
        EXPECT_EQ(vl::legal::termsOfServiceUrlFor(caso.lingua), caso.termini) << caso.lingua.toStdString();
        EXPECT_EQ(QUrl(caso.privacy).scheme(), QStringLiteral("https"));
    }
}

TEST(IndirizziLegali, OnlyHttpsAddressesReachTheBrowser)
{
    veltest::UrlCatcher catcher({QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file"),
                                 QStringLiteral("ftp"), QStringLiteral("javascript")});
    for (const char* indirizzo : {"http://velarion.studio/privacy/", "file:///etc/passwd", "javascript:alert(1)",
                                  "ftp://velarion.studio/", "", "https://"})
        EXPECT_FALSE(vl::legal::apriHttpsNelBrowser(QUrl(QString::fromLatin1(indirizzo)))) << indirizzo;
    EXPECT_TRUE(catcher.urls.isEmpty());

    const QUrl pagina(vl::legal::termsOfServiceUrlFor(QStringLiteral("es")));
    EXPECT_TRUE(vl::legal::apriHttpsNelBrowser(pagina));
    EXPECT_EQ(catcher.urls, QList<QUrl>{pagina});
}

} // namespace indirizzi_legali_test
