#include "tests/vl_studio/shared/updates/servizio_finto.h"
#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/updates/version_update_settings_card.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

namespace version_update_settings_card_test {

namespace {

vl::AppUpdate versionCardRelease(int build, int changelog, bool withUrl = true)
{
    vl::AppUpdate update;
    update.version = QStringLiteral("2.4.0");
    update.buildNumber = build;
    update.sizeMb = 42;
    for (int i = 1; i <= changelog; ++i)
        update.changelog << QStringLiteral("novità %1").arg(i);
    if (withUrl)
        update.downloadUrl = QStringLiteral("https://example.com/vl.zip");
    return update;
}

class VersionCardTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        veltest::DialoghiTest::SetUp();
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1+77"));
        uscite = std::make_shared<QList<int>>();
        vl::setTerminaProcesso([out = uscite](int code) { out->append(code); });
    }
    void TearDown() override
    {
        // A hand-over still waiting its two seconds must not end the test process.
        vl::setTerminaProcesso([](int) {});
        QCoreApplication::setApplicationVersion(m_version);
        veltest::DialoghiTest::TearDown();
    }

    vl::VersionUpdateSettingsCard* makeCard(vl::VersioneConMotore motore = {})
    {
        auto* card = new vl::VersionUpdateSettingsCard(&servizio, std::move(motore), root());
        card->setGeometry(300, 100, 400, 160);
        card->show();
        return card;
    }

    static QString testo(QWidget* widget) { return static_cast<vl::VelTesto*>(widget)->text(); }

    // The text of the notice on this window, if one is shown (the pill breaks long lines).
    QString pill() const
    {
        for (auto* notice : root()->findChildren<velplat::PillNotice*>()) {
            auto* label = notice->findChild<QLabel*>(QStringLiteral("vel_pill_text"));
            if (notice->isVisible() && label)
                return label->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return {};
    }

    veltest::ServizioFinto servizio;
    std::shared_ptr<QList<int>> uscite;

private:
    QString m_version;
};

TEST_F(VersionCardTest, ShowsTheInstalledVersionThroughTheEngineDecoration)
{
    auto* card = makeCard([](const QString& v) { return v + QStringLiteral(" (motore abc)"); });
    ASSERT_TRUE(veltest::waitUntil([&] { return card->installedVersion().has_value(); }));
    EXPECT_EQ(testo(find(QStringLiteral("vel_versione_installata"))),
              vl::t("settings.version_installed") + QStringLiteral(": 2.3.1+77 (motore abc)"));
    EXPECT_FALSE(find(QStringLiteral("vel_versione_ultima"))->isVisible());
}

TEST_F(VersionCardTest, CheckWithoutAnUpdateSaysUpToDate)
{
    auto* card = makeCard();
    click(QStringLiteral("vel_versione_controlla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio.controlli == 1 && !card->checking(); }));
    EXPECT_EQ(pill(), vl::t("settings.version_up_to_date"));
    EXPECT_FALSE(card->latest().has_value());
    EXPECT_TRUE(find(QStringLiteral("vel_versione_controlla"))->isEnabled());
    EXPECT_EQ(find(QStringLiteral("vel_versione_dialogo")), nullptr);
}

TEST_F(VersionCardTest, FoundUpdateIsShownAndItsDialogListsFiveNewsLines)
{
    servizio.risultatoControllo = versionCardRelease(118, 8);
    auto* card = makeCard();
    click(QStringLiteral("vel_versione_controlla"));
    // The button waits while the check runs.
    EXPECT_TRUE(card->checking());
    EXPECT_FALSE(find(QStringLiteral("vel_versione_controlla"))->isEnabled());
    ASSERT_NE(waitFor(QStringLiteral("vel_versione_dialogo")), nullptr);
    EXPECT_EQ(testo(find(QStringLiteral("vel_versione_ultima"))),
              vl::t("settings.version_latest_available") + QStringLiteral(": v2.4.0+118"));
    EXPECT_EQ(testo(find(QStringLiteral("vel_versione_dialogo_etichetta"))), QStringLiteral("v2.4.0+118"));
    EXPECT_EQ(testo(find(QStringLiteral("vel_versione_dialogo_peso"))), QStringLiteral("42 MB"));
    EXPECT_EQ(testo(find(QStringLiteral("vel_versione_dialogo_novita"))),
              QStringLiteral("novità 1\n• novità 2\n• novità 3\n• novità 4\n• novità 5"));
    // The published update makes the banner appear too.
    EXPECT_EQ(servizio.aggiornamento(), versionCardRelease(118, 8));

    click(QStringLiteral("vel_versione_dopo"));
    ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
    EXPECT_TRUE(servizio.scaricati.isEmpty());
}

TEST_F(VersionCardTest, FailedDownloadClosesTheProgressWindowAndNamesTheFailure)
{
    const struct {
        const char* name;
        QString key;
        const char* shown;
    } cases[] = {
        {"service key", QStringLiteral("update.failed_sha_mismatch"), "update.failed_sha_mismatch"},
        {"no key", QString(), "update.download_failed"},
    };
    auto* card = makeCard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servizio.risultatoControllo = versionCardRelease(0, 1, false);
        click(QStringLiteral("vel_versione_controlla"));
        click(QStringLiteral("vel_versione_aggiorna"));
        ASSERT_NE(waitFor(QStringLiteral("vel_versione_progresso")), nullptr);
        // Neither a click outside nor Escape ends the wait.
        clickOutside();
        pressEscape();
        ASSERT_TRUE(veltest::waitUntil([&] { return !servizio.scaricati.isEmpty(); }));
        EXPECT_EQ(barriers(), 1);
        servizio.errore = c.key;
        servizio.esito = false;
        ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0 && pill() == vl::t(c.shown); }));
        EXPECT_TRUE(servizio.applicate.isEmpty());
        servizio.scaricati.clear();
    }
    EXPECT_TRUE(uscite->isEmpty());
    EXPECT_NE(card, nullptr);
}

TEST_F(VersionCardTest, SuccessfulDownloadRecordsTheAppliedRelease)
{
    servizio.risultatoControllo = versionCardRelease(7, 0);
    makeCard();
    click(QStringLiteral("vel_versione_controlla"));
    ASSERT_NE(waitFor(QStringLiteral("vel_versione_dialogo")), nullptr);
    // No news lines, no news block.
    EXPECT_EQ(find(QStringLiteral("vel_versione_dialogo_novita")), nullptr);
    click(QStringLiteral("vel_versione_aggiorna"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !servizio.scaricati.isEmpty(); }));
    EXPECT_EQ(servizio.scaricati.first().version, QStringLiteral("2.4.0"));
    servizio.esito = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return !servizio.applicate.isEmpty(); }));
    EXPECT_EQ(servizio.applicate.first(), std::pair(QStringLiteral("2.4.0"), 7));
    EXPECT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
    // The process ends only after the two seconds the swap script is given, then with success.
    EXPECT_TRUE(uscite->isEmpty());
    ASSERT_TRUE(veltest::waitUntil([&] { return !uscite->isEmpty(); }));
    EXPECT_EQ(*uscite, QList<int>{0});
}

} // namespace

} // namespace version_update_settings_card_test
