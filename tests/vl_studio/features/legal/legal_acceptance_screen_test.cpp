#include "vl_studio/features/legal/legal_acceptance_screen.h"

#include "platform/prefs/preferences.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/pill_notice.h"
#include "tests/support/test_support.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace legal_acceptance_screen_test {

using namespace std::chrono_literals;

// What the screen did, shared with the door so it outlives the screen.
struct Registro {
    bool prova = false;
    bool provaFallisce = false;
    bool serverFallisce = false;
    // The back end answers only once this is set.
    bool serverLibero = true;
    bool browserOk = true;
    QString lingua = QStringLiteral("it");
    int chiamateServer = 0;
    int terminiProva = 0;
    QStringList passi;
    QStringList navigazioni;
    QList<QUrl> aperti;
};

QCoro::Task<> accettaFinto(std::shared_ptr<Registro> r)
{
    ++r->chiamateServer;
    r->passi.append(QStringLiteral("server"));
    while (!r->serverLibero)
        co_await QCoro::sleepFor(5ms);
    if (r->serverFallisce)
        throw std::runtime_error("503");
}

QCoro::Task<> terminiProvaFinti(std::shared_ptr<Registro> r)
{
    ++r->terminiProva;
    co_await QCoro::sleepFor(1ms);
    if (r->provaFallisce)
        throw std::runtime_error("store locked");
    // The real demo switch writes the device preference.
    co_await vl::ModalitaProva::segnaTerminiAccettati();
}

vl::legal::PortaLegale portaDi(std::shared_ptr<Registro> r)
{
    vl::legal::PortaLegale porta;
    porta.inProva = [r] { return r->prova; };
    porta.segnaTerminiProva = [r] { return terminiProvaFinti(r); };
    porta.clearLegalAcceptanceGate = [r] { r->passi.append(QStringLiteral("gate")); };
    porta.acceptLegal = [r] { return accettaFinto(r); };
    porta.naviga = [r](QString location) { r->navigazioni.append(location); };
    porta.apriNelBrowser = [r](QUrl indirizzo) {
        r->aperti.append(indirizzo);
        return r->browserOk;
    };
    porta.lingua = [r] { return r->lingua; };
    return porta;
}

class LegalAcceptanceScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        QCoro::waitFor(vl::S::load(QStringLiteral("it")));
        m_prefs = velplat::Preferences::inMemory();
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_root = std::make_unique<QWidget>();
        m_root->resize(900, 900);
        new QVBoxLayout(m_root.get());
        m_root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_root.get()));
        velplat::OverlayHost::install(m_root.get());
    }

    void TearDown() override
    {
        vl::PortaAvvisi::nascondi();
        m_root.reset();
        vl::DevicePreferences::setInstance(nullptr);
        velplat::Motion::setReducedMotion(false);
        vl::setVelIconFolder({});
    }

    void apri()
    {
        screen = new vl::legal::LegalAcceptanceScreen(portaDi(r));
        m_root->layout()->addWidget(screen);
        screen->show();
        QApplication::processEvents();
    }

    template<typename W = QWidget>
    W* trova(const QString& nome) const
    {
        return m_root->findChild<W*>(nome);
    }

    void clicca(const QString& nome)
    {
        QWidget* w = trova(nome);
        ASSERT_NE(w, nullptr) << nome.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, w->height() / 2));
        QApplication::processEvents();
    }

    QAbstractButton* accetta() const { return trova<QAbstractButton>(QStringLiteral("legale_accetta")); }

    static QString avviso()
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        auto* testo = pill ? pill->findChild<QLabel*>(QStringLiteral("vel_pill_text")) : nullptr;
        return testo ? testo->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
    }

    static QString t(const char* chiave) { return vl::S::current().t(QString::fromLatin1(chiave)); }

    std::shared_ptr<Registro> r = std::make_shared<Registro>();
    QPointer<vl::legal::LegalAcceptanceScreen> screen;

private:
    std::unique_ptr<velplat::Preferences> m_prefs;
    std::unique_ptr<QWidget> m_root;
};

TEST_F(LegalAcceptanceScreenTest, AcceptOnlyWhileTheBoxIsChecked)
{
    apri();
    EXPECT_EQ(trova<QLabel>(QStringLiteral("legale_intro"))->text(), t("legal.accept_intro"));
    EXPECT_FALSE(accetta()->isEnabled());
    clicca(QStringLiteral("legale_accetta"));
    EXPECT_EQ(r->chiamateServer, 0);

    // The box is named by its sentence for screen readers; the sentence toggles it too.
    EXPECT_EQ(trova<QCheckBox>(QStringLiteral("legale_casella"))->accessibleName(), t("legal.accept_checkbox"));
    clicca(QStringLiteral("legale_casella_testo"));
    EXPECT_TRUE(trova<QCheckBox>(QStringLiteral("legale_casella"))->isChecked());
    EXPECT_TRUE(accetta()->isEnabled());
    trova<QCheckBox>(QStringLiteral("legale_casella"))->click();
    EXPECT_FALSE(accetta()->isEnabled());
    EXPECT_GE(accetta()->minimumHeight(), 44);
}

TEST_F(LegalAcceptanceScreenTest, AcceptClearsTheGateThenPostsOnceAndGoesHome)
{
    r->serverLibero = false;
    apri();
    trova<QCheckBox>(QStringLiteral("legale_casella"))->click();
    clicca(QStringLiteral("legale_accetta"));
    ASSERT_TRUE(veltest::waitUntil([&] { return r->chiamateServer == 1; }));
    // While the request runs the button is off: more presses send nothing.
    EXPECT_FALSE(accetta()->isEnabled());
    clicca(QStringLiteral("legale_accetta"));
    // A press is handled within the click; anything it posted is delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(r->chiamateServer, 1);
    EXPECT_TRUE(r->navigazioni.isEmpty());

    r->serverLibero = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return !r->navigazioni.isEmpty(); }));
    EXPECT_EQ(r->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_EQ(r->passi, (QStringList{QStringLiteral("gate"), QStringLiteral("server")}));
    EXPECT_EQ(r->terminiProva, 0);
    EXPECT_TRUE(avviso().isEmpty());
    EXPECT_EQ(trova(QStringLiteral("legale_errore")), nullptr);
}

TEST_F(LegalAcceptanceScreenTest, AFailedRecordingWarnsAndStillEnters)
{
    r->serverFallisce = true;
    apri();
    trova<QCheckBox>(QStringLiteral("legale_casella"))->click();
    clicca(QStringLiteral("legale_accetta"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !r->navigazioni.isEmpty(); }));
    EXPECT_EQ(r->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_TRUE(r->passi.contains(QStringLiteral("gate")));
    EXPECT_EQ(avviso(), t("legal.accept_sync_warning"));
}

TEST_F(LegalAcceptanceScreenTest, InTheDemoOnlyThisMachineRemembersAndNothingIsSent)
{
    r->prova = true;
    apri();
    EXPECT_EQ(trova<QLabel>(QStringLiteral("legale_intro"))->text(), t("prova_studio.termini_intro"));
    trova<QCheckBox>(QStringLiteral("legale_casella"))->click();
    clicca(QStringLiteral("legale_accetta"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !r->navigazioni.isEmpty(); }));
    EXPECT_EQ(vl::DevicePreferences::instance().getBool(QStringLiteral("prova_termini_accettati")), true);
    EXPECT_EQ(r->chiamateServer, 0);
    EXPECT_EQ(r->passi, QStringList{QStringLiteral("gate")});
    EXPECT_EQ(r->navigazioni, QStringList{QStringLiteral("/")});
}

TEST_F(LegalAcceptanceScreenTest, AnotherFailureIsShownAndTheChoiceKept)
{
    r->prova = true;
    r->provaFallisce = true;
    apri();
    trova<QCheckBox>(QStringLiteral("legale_casella"))->click();
    clicca(QStringLiteral("legale_accetta"));
    // A row added to a shown layout is shown on the next event-loop turn.
    ASSERT_TRUE(veltest::waitUntil([&] {
        QWidget* riga = trova(QStringLiteral("legale_errore"));
        return riga && riga->isVisible();
    }));
    EXPECT_TRUE(trova<QCheckBox>(QStringLiteral("legale_casella"))->isChecked());
    EXPECT_TRUE(accetta()->isEnabled());
    EXPECT_TRUE(r->navigazioni.isEmpty());
    EXPECT_TRUE(r->passi.isEmpty());
    EXPECT_FALSE(vl::DevicePreferences::instance().getBool(QStringLiteral("prova_termini_accettati")).has_value());

    // A second try that works clears the row.
    r->provaFallisce = false;
    clicca(QStringLiteral("legale_accetta"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !r->navigazioni.isEmpty(); }));
    EXPECT_EQ(r->terminiProva, 2);
    EXPECT_EQ(trova(QStringLiteral("legale_errore")), nullptr);
}

TEST_F(LegalAcceptanceScreenTest, LinksOpenThePagesOfTheTextLanguage)
{
    r->lingua = QStringLiteral("es");
    apri();
    clicca(QStringLiteral("legale_privacy"));
    clicca(QStringLiteral("legale_termini"));
    EXPECT_EQ(r->aperti, (QList<QUrl>{QUrl(QStringLiteral("https://velarion.studio/privacy/")),
                                      QUrl(QStringLiteral("https://velarion.studio/terms/"))}));
    EXPECT_TRUE(avviso().isEmpty());

    r->browserOk = false;
    clicca(QStringLiteral("legale_privacy"));
    EXPECT_EQ(avviso(), t("legal.open_link_failed"));
}

} // namespace legal_acceptance_screen_test
