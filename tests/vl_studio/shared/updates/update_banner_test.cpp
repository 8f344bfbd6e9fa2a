#include "tests/vl_studio/shared/updates/servizio_finto.h"
#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/support/task_wait.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/updates/update_banner_card.h"
#include "vl_studio/shared/updates/update_banner_overlay.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace update_banner_test {

namespace {

vl::AppUpdate rilascio(const QString& version = QStringLiteral("2.4.0"), int build = 118)
{
    vl::AppUpdate update;
    update.version = version;
    update.buildNumber = build;
    update.releaseDate = QStringLiteral("2026-12-01");
    update.downloadUrl = QStringLiteral("https://example.invalid/velarion.zip");
    update.sha256 = QStringLiteral("ab");
    return update;
}

TEST(EtichettaVersione, AddsTheBuildOnlyFromOne)
{
    const struct {
        QString version;
        int build;
        QString label;
    } casi[] = {
        {QStringLiteral("1.2.3"), 0, QStringLiteral("v1.2.3")},
        {QStringLiteral("1.2.3"), 7, QStringLiteral("v1.2.3+7")},
        {QStringLiteral("2.4.0"), 118, QStringLiteral("v2.4.0+118")},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(vl::etichettaVersione(rilascio(caso.version, caso.build)), caso.label);
}

TEST(BannerAggiornamento, WidthAndPercentage)
{
    EXPECT_EQ(vl::larghezzaBannerAggiornamento(379), 355);
    EXPECT_EQ(vl::larghezzaBannerAggiornamento(380), 340);
    EXPECT_EQ(vl::larghezzaBannerAggiornamento(1280), 340);
    EXPECT_EQ(vl::UpdateBannerCard::percentuale(0.426), QStringLiteral("43%"));
    EXPECT_EQ(vl::UpdateBannerCard::percentuale(0.0), QStringLiteral("0%"));
    EXPECT_EQ(vl::UpdateBannerCard::percentuale(1.0), QStringLiteral("100%"));
}

class UpdateBannerTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        veltest::DialoghiTest::SetUp();
        m_folder = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        vl::setTerminaProcesso([this](int code) { uscite << code; });
        contenuto = new QWidget;
        contenuto->setObjectName(QStringLiteral("contenuto"));
        overlay = new vl::UpdateBannerOverlay(contenuto, &servizio, root());
        overlay->setGeometry(0, 0, 1000, 700);
        overlay->show();
    }
    void TearDown() override
    {
        vl::setTerminaProcesso({});
        vl::S::setAssetsFolder(m_folder);
        veltest::DialoghiTest::TearDown();
    }

    static QString t(const char* key) { return vl::S::current().t(QString::fromLatin1(key)); }

    QString testo(const char* name) const { return find<QLabel>(QString::fromLatin1(name))->text(); }
    bool visibile(const char* name) const { return find<QWidget>(QString::fromLatin1(name))->isVisible(); }
    bool attivo(const char* name) const { return find<QWidget>(QString::fromLatin1(name))->isEnabled(); }

    veltest::ServizioFinto servizio;
    QWidget* contenuto = nullptr;
    vl::UpdateBannerOverlay* overlay = nullptr;
    QList<int> uscite;

private:
    QString m_folder;
};

TEST_F(UpdateBannerTest, ShowsThePublishedUpdateInTheCornerAndGoesWithIt)
{
    EXPECT_EQ(overlay->card(), nullptr);
    EXPECT_EQ(contenuto->geometry(), overlay->rect());
    vl::AppUpdate update = rilascio();
    update.changelog = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    servizio.pubblica(update);
    ASSERT_NE(waitFor(QStringLiteral("update_banner")), nullptr);
    const QRect card = overlay->card()->geometry();
    EXPECT_EQ(card.width(), 340);
    EXPECT_EQ(card.right() + 1, 1000 - 16);
    EXPECT_EQ(card.bottom() + 1, 700 - 16);
    EXPECT_EQ(testo("update_banner_titolo"), t("update.available"));
    EXPECT_NE(t("update.available"), QStringLiteral("update.available"));
    EXPECT_EQ(testo("update_banner_versione"), QStringLiteral("v2.4.0+118 · 2026-12-01"));
    EXPECT_EQ(testo("update_banner_novita"), QStringLiteral("one"));
    EXPECT_FALSE(visibile("update_banner_progresso"));
    EXPECT_FALSE(visibile("update_banner_errore"));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("update_banner_chiudi"))->toolTip(), t("update.close"));

    update.releaseDate.clear();
    update.changelog.clear();
    servizio.pubblica(update);
    EXPECT_EQ(testo("update_banner_versione"), QStringLiteral("v2.4.0+118"));
    EXPECT_FALSE(visibile("update_banner_novita"));

    servizio.pubblica(std::nullopt);
    EXPECT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("update_banner")) == nullptr; }));
}

TEST_F(UpdateBannerTest, NarrowScreenGivesANarrowerCard)
{
    overlay->setGeometry(0, 0, 379, 700);
    servizio.pubblica(rilascio());
    ASSERT_NE(waitFor(QStringLiteral("update_banner")), nullptr);
    EXPECT_EQ(overlay->card()->width(), 355);
}

TEST_F(UpdateBannerTest, CloseSkipsTheReleaseAndLaterDoesNot)
{
    servizio.pubblica(rilascio(QStringLiteral("2.4.0"), 118));
    click(QStringLiteral("update_banner_chiudi"));
    ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("update_banner")) == nullptr; }));
    ASSERT_EQ(servizio.saltate.size(), 1);
    EXPECT_EQ(servizio.saltate.first(), std::pair(QStringLiteral("2.4.0"), 118));
    EXPECT_EQ(servizio.chiusureBanner, 1);

    servizio.pubblica(rilascio(QStringLiteral("2.5.0"), 0));
    click(QStringLiteral("update_banner_dopo"));
    ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("update_banner")) == nullptr; }));
    EXPECT_EQ(servizio.saltate.size(), 1);
    EXPECT_EQ(servizio.chiusureBanner, 2);
    EXPECT_TRUE(servizio.applicate.isEmpty());
}

TEST_F(UpdateBannerTest, UpdateNowWithoutAddressDoesNothing)
{
    vl::AppUpdate update = rilascio();
    update.downloadUrl.reset();
    servizio.pubblica(update);
    click(QStringLiteral("update_banner_ora"));
    // The click decides at once: a download would have been asked for, and the button disabled,
    // before it returned; anything it posted is delivered here.
    veltest::processPostedEvents();
    EXPECT_TRUE(servizio.scaricati.isEmpty());
    EXPECT_TRUE(attivo("update_banner_ora"));
    EXPECT_FALSE(visibile("update_banner_progresso"));
}

TEST_F(UpdateBannerTest, FailedDownloadShowsThePhraseAndAllowsARetry)
{
    const struct {
        QString chiave;
        const char* frase;
    } casi[] = {
        {QStringLiteral("update.failed_sha_mismatch"), "update.failed_sha_mismatch"},
        {QString(), "update.download_failed"},
    };
    servizio.pubblica(rilascio());
    for (const auto& caso : casi) {
        click(QStringLiteral("update_banner_ora"));
        ASSERT_TRUE(veltest::waitUntil([&] { return bool(servizio.progresso); }));
        servizio.progresso(0.426);
        EXPECT_EQ(testo("update_banner_percentuale"), QStringLiteral("43%"));
        EXPECT_EQ(find<QProgressBar>(QStringLiteral("update_banner_progresso"))->value(), 426);
        EXPECT_TRUE(visibile("update_banner_progresso"));
        EXPECT_FALSE(visibile("update_banner_errore"));
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("update_banner_ora"))->text(), t("update.downloading"));
        for (const char* name : {"update_banner_ora", "update_banner_dopo", "update_banner_chiudi"})
            EXPECT_FALSE(attivo(name)) << name;
        servizio.errore = caso.chiave;
        servizio.esito = false;
        ASSERT_TRUE(veltest::waitUntil([&] { return attivo("update_banner_ora"); }));
        servizio.progresso = {};
        EXPECT_EQ(testo("update_banner_errore"), t(caso.frase));
        EXPECT_NE(t(caso.frase), QString::fromLatin1(caso.frase));
        EXPECT_TRUE(visibile("update_banner_errore"));
        EXPECT_FALSE(visibile("update_banner_progresso"));
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("update_banner_ora"))->text(), t("update.now"));
    }
    EXPECT_EQ(servizio.scaricati.size(), 2);
    EXPECT_TRUE(servizio.applicate.isEmpty());
    EXPECT_TRUE(uscite.isEmpty());
}

TEST_F(UpdateBannerTest, SuccessRecordsTheReleaseAndShowsDone)
{
    servizio.pubblica(rilascio(QStringLiteral("2.4.0"), 118));
    click(QStringLiteral("update_banner_ora"));
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio.scaricati.size() == 1; }));
    servizio.esito = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return !servizio.applicate.isEmpty(); }));
    EXPECT_EQ(servizio.applicate.first(), std::pair(QStringLiteral("2.4.0"), 118));
    EXPECT_EQ(testo("update_banner_percentuale"), t("update.done"));
    for (const char* name : {"update_banner_ora", "update_banner_dopo", "update_banner_chiudi"})
        EXPECT_FALSE(attivo(name)) << name;
    // The process ends only after the 2 s pause, not at once, and then with success.
    EXPECT_TRUE(uscite.isEmpty());
    ASSERT_TRUE(veltest::waitUntil([&] { return !uscite.isEmpty(); }));
    EXPECT_EQ(uscite, QList<int>{0});
}

TEST_F(UpdateBannerTest, OutcomeIsIgnoredOnceTheUpdateIsWithdrawn)
{
    servizio.pubblica(rilascio());
    click(QStringLiteral("update_banner_ora"));
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio.scaricati.size() == 1; }));
    servizio.pubblica(std::nullopt);
    servizio.esito = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio.conclusi == 1; }));
    EXPECT_TRUE(servizio.applicate.isEmpty());
    EXPECT_EQ(overlay->card(), nullptr);
    EXPECT_TRUE(uscite.isEmpty());
}

} // namespace

} // namespace update_banner_test
