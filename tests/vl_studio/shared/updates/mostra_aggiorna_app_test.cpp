#include "tests/vl_studio/shared/updates/servizio_finto.h"
#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/support/task_wait.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/updates/mostra_aggiorna_app.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"

#include <QLabel>

namespace mostra_aggiorna_app_test {

namespace {

class MostraAggiornaAppTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        veltest::DialoghiTest::SetUp();
        m_folder = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    }
    void TearDown() override
    {
        vl::S::setAssetsFolder(m_folder);
        veltest::DialoghiTest::TearDown();
    }

    static QString t(const char* key, const vl::S::Params& params = {})
    {
        return vl::S::current().t(QString::fromLatin1(key), params);
    }

    // The texts shown in the window, joined.
    QString testi() const
    {
        QStringList found;
        for (QLabel* label : find(QStringLiteral("aggiorna_app_finestra"))->findChildren<QLabel*>())
            found << label->text();
        return found.join(QLatin1Char('|'));
    }

    veltest::ServizioFinto servizio;

private:
    QString m_folder;
};

TEST_F(MostraAggiornaAppTest, BodyNamesTheMinimumVersionOnlyWhenGiven)
{
    struct Caso {
        QString minima;
        QString corpo;
    };
    const QList<Caso> casi = {
        {QString(), t("aggiorna_app.testo")},
        {QStringLiteral("2.5.0"),
         t("aggiorna_app.testo") + QStringLiteral("\n\n") + t("aggiorna_app.minima", {{QStringLiteral("versione"), QStringLiteral("2.5.0")}})},
    };
    for (const Caso& caso : casi) {
        auto esito = avviaVuoto(vl::mostraAggiornaApp(root(), caso.minima, &servizio));
        ASSERT_NE(waitFor(QStringLiteral("aggiorna_app_finestra")), nullptr);
        EXPECT_TRUE(testi().split(QLatin1Char('|')).contains(caso.corpo)) << testi().toStdString();
        EXPECT_TRUE(testi().contains(t("aggiorna_app.titolo")));
        EXPECT_NE(t("aggiorna_app.titolo"), QStringLiteral("aggiorna_app.titolo"));
        auto* tasto = find<QAbstractButton>(QStringLiteral("aggiorna_app_tasto"));
        ASSERT_NE(tasto, nullptr);
        EXPECT_EQ(tasto->accessibleName(), t("aggiorna_app.tasto"));
        click(QStringLiteral("aggiorna_app_tasto"));
        ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
        EXPECT_EQ(barriers(), 0);
    }
    EXPECT_EQ(servizio.controlli, 2);
}

TEST_F(MostraAggiornaAppTest, OutsideClickAndEscapeLeaveItOpen)
{
    auto esito = avviaVuoto(vl::mostraAggiornaApp(root(), QStringLiteral("3.0.0"), &servizio));
    ASSERT_NE(waitFor(QStringLiteral("aggiorna_app_finestra")), nullptr);
    clickOutside();
    pressEscape();
    // Click and key are delivered at once; with reduced motion a close they started would end
    // on posted turns, all delivered here.
    veltest::processPostedEvents();
    EXPECT_FALSE(esito->done);
    EXPECT_EQ(barriers(), 1);
    click(QStringLiteral("aggiorna_app_tasto"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
}

TEST_F(MostraAggiornaAppTest, ButtonPublishesTheNewestReleaseBeforeClosing)
{
    vl::AppUpdate nuova;
    nuova.version = QStringLiteral("3.1.0");
    nuova.buildNumber = 12;
    servizio.risultatoControllo = nuova;
    auto esito = avviaVuoto(vl::mostraAggiornaApp(root(), QString(), &servizio));
    click(QStringLiteral("aggiorna_app_tasto"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_EQ(servizio.controlli, 1);
    ASSERT_TRUE(servizio.aggiornamento().has_value());
    EXPECT_EQ(*servizio.aggiornamento(), nuova);
}

TEST_F(MostraAggiornaAppTest, WithoutServiceTheButtonJustCloses)
{
    auto esito = avviaVuoto(vl::mostraAggiornaApp(root(), QString(), nullptr));
    click(QStringLiteral("aggiorna_app_tasto"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_EQ(barriers(), 0);
}

} // namespace

} // namespace mostra_aggiorna_app_test
