// The root's duties around the session: restore check and daily backup after a sign-in or a
// return to the foreground, and the two blocking questions, each at most once at a time.
#include "vl_studio/app/vl_studio_app.h"

#include "vl_studio/core/services/segnale_tocco.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "platform/async/delay.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace doveri_radice_test {

namespace {

using namespace std::chrono_literals;

// A restore object whose key alignment waits until the test lets it go.
class RipristinoFinto : public vl::RipristinoAllAvvio {
public:
    QCoro::Task<bool> allinea() override
    {
        ++allineamenti;
        while (trattieni)
            co_await velplat::delay(5ms);
        co_return allineato;
    }
    QCoro::Task<bool> daProporre() override { co_return proposta; }
    QCoro::Task<Risposta> chiediRipristino(QWidget* contesto) override
    {
        domandaSu = contesto;
        co_return risposta;
    }
    void segnaControllato() override { ++controllati; }

    bool trattieni = false;
    bool allineato = true;
    bool proposta = false;
    Risposta risposta = Risposta::ripristinato;
    int allineamenti = 0;
    int controllati = 0;
    QWidget* domandaSu = nullptr;
};

class DoveriRadice : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
    }
    void TearDown() override
    {
        app.reset();
        velplat::Motion::setReducedMotion(false);
        vl::setVelIconFolder({});
    }

    void avvia()
    {
        vl::DipendenzeRadice d;
        d.container = &container;
        d.segnaleTocco = &signal;
        d.accessoFatto = [this] { return conSessione; };
        d.clientConSessione = [this] { return conSessione; };
        d.pushAlRitorno = [this]() -> QCoro::Task<> {
            ++push;
            co_return;
        };
        d.riassuntoDelMattino = [this]() -> QCoro::Task<> {
            ++riassunti;
            co_return;
        };
        d.ripristino.ripristino = [this] { return ripristino; };
        d.ripristino.backupDelGiorno = [this] { ++backup; };
        d.mostraAggiornaApp = [this](QWidget*, QString versione) -> QCoro::Task<> {
            versioniChieste.append(versione);
            while (!aggiornaChiuso)
                co_await velplat::delay(5ms);
        };
        d.dimenticaAppTroppoVecchia = [this] { ++segnaliAzzerati; };
        d.chiediCodiceConferma = [this](QWidget*, QString email) -> QCoro::Task<> {
            codiciChiesti.append(email);
            co_return;
        };
        d.emailDellaSessione = [] { return QStringLiteral("anna@example.com"); };
        app = std::make_unique<vl::VlStudioApp>(std::move(d));
        app->resize(1000, 700);
        app->show();
        app->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
        ASSERT_TRUE(veltest::waitUntil([&] { return app->pronto(); }));
    }

    void click(const QString& name)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(veltest::waitUntil([&] {
            button = app->findChild<QAbstractButton*>(name);
            return button && button->isVisible();
        })) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    int dialoghiAperti() const
    {
        int shown = 0;
        for (QWidget* barrier : app->findChildren<QWidget*>(QStringLiteral("vel_overlay_barrier")))
            shown += barrier->isVisible() ? 1 : 0;
        return shown;
    }

    velplat::ProviderContainer container;
    vl::SegnaleTocco signal;
    std::shared_ptr<RipristinoFinto> ripristino = std::make_shared<RipristinoFinto>();
    std::unique_ptr<vl::VlStudioApp> app;
    bool conSessione = false;
    bool aggiornaChiuso = false;
    int push = 0;
    int riassunti = 0;
    int backup = 0;
    int segnaliAzzerati = 0;
    QStringList versioniChieste;
    QStringList codiciChiesti;
};

TEST_F(DoveriRadice, SignInRunsTheRestoreCheckOnceEvenWhenSignalledTwice)
{
    avvia();
    EXPECT_EQ(ripristino->allineamenti, 0) << "nothing runs without a session";

    ripristino->trattieni = true;
    conSessione = true;
    app->sessioneCambiata(false, true);
    app->sessioneCambiata(false, true);
    ASSERT_TRUE(veltest::waitUntil([&] { return ripristino->allineamenti == 1; }));
    ripristino->trattieni = false;
    ASSERT_TRUE(veltest::waitUntil([&] { return backup == 1; }));
    EXPECT_EQ(ripristino->allineamenti, 1);

    // Signing out and in again runs it again.
    app->sessioneCambiata(true, false);
    app->sessioneCambiata(false, true);
    ASSERT_TRUE(veltest::waitUntil([&] { return backup == 2; }));
    EXPECT_EQ(ripristino->allineamenti, 2);
}

TEST_F(DoveriRadice, KeysOutOfLineSkipTheProposalAndTheDailyBackup)
{
    ripristino->allineato = false;
    ripristino->proposta = true;
    conSessione = true;
    avvia();
    ASSERT_TRUE(veltest::waitUntil([&] { return ripristino->allineamenti == 1; }));
    // The alignment answers at once; the steps that would follow it go on in the same turn or
    // through posted events and zero-delay timers, all delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(backup, 0);
    EXPECT_EQ(ripristino->domandaSu, nullptr);
}

TEST_F(DoveriRadice, AProposalIsAskedAboveTheInterfaceThenMarkedDone)
{
    const struct {
        vl::RipristinoAllAvvio::Risposta risposta;
        int controllati;
        int backup;
    } casi[] = {
        {vl::RipristinoAllAvvio::Risposta::ripristinato, 1, 1},
        {vl::RipristinoAllAvvio::Risposta::rifiutato, 1, 1},
        {vl::RipristinoAllAvvio::Risposta::nonRiuscito, 0, 0},
    };
    for (const auto& caso : casi) {
        ripristino = std::make_shared<RipristinoFinto>();
        ripristino->proposta = true;
        ripristino->risposta = caso.risposta;
        backup = 0;
        conSessione = true;
        avvia();
        ASSERT_TRUE(veltest::waitUntil([&] { return ripristino->domandaSu != nullptr; }));
        EXPECT_EQ(ripristino->domandaSu->window(), app.get());
        // The question answers at once and the run ends in the same turn.
        EXPECT_EQ(ripristino->controllati, caso.controllati);
        EXPECT_EQ(backup, caso.backup);
    }
}

TEST_F(DoveriRadice, StartUpAndReturnsToTheForegroundWithASessionRunPushDigestAndChecks)
{
    conSessione = true;
    avvia();
    ASSERT_TRUE(veltest::waitUntil([&] { return backup == 1; }));
    EXPECT_EQ(push, 1);
    EXPECT_EQ(riassunti, 1);

    app->tornataInPrimoPiano();
    ASSERT_TRUE(veltest::waitUntil([&] { return backup == 2; }));
    EXPECT_EQ(push, 2);
    EXPECT_EQ(riassunti, 2);

    conSessione = false;
    app->tornataInPrimoPiano();
    // The return decides at once, and these fakes answer at once: duties it started would
    // have counted by now.
    EXPECT_EQ(push, 2);
    EXPECT_EQ(backup, 2);
}

TEST_F(DoveriRadice, TooOldTwiceWhileOpenAsksOnceAndClearsTheSignalWhenClosed)
{
    avvia();
    app->appTroppoVecchia(std::nullopt);
    app->appTroppoVecchia(QStringLiteral("4.1.0"));
    app->appTroppoVecchia(QStringLiteral("4.1.0"));
    ASSERT_TRUE(veltest::waitUntil([&] { return versioniChieste.size() == 1; }));
    // Each call decides at once whether to ask, and this fake records a question as it opens:
    // a second one would be listed by now.
    EXPECT_EQ(versioniChieste, QStringList{QStringLiteral("4.1.0")});
    EXPECT_EQ(segnaliAzzerati, 0);

    aggiornaChiuso = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return segnaliAzzerati == 1; }));
    app->appTroppoVecchia(QStringLiteral(""));
    ASSERT_TRUE(veltest::waitUntil([&] { return versioniChieste.size() == 2; })) << "a later refusal asks again";
}

TEST_F(DoveriRadice, EmailRefusalsOpenOneQuestionAndOnlyTheCodeButtonAsksForTheCode)
{
    avvia();
    app->emailDaConfermare();
    app->emailDaConfermare();
    app->emailDaConfermare();
    ASSERT_TRUE(veltest::waitUntil([&] { return dialoghiAperti() == 1; }));
    // Whatever the three calls posted to open their questions is delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(dialoghiAperti(), 1) << "three refusals open one question";
    click(QStringLiteral("vel_conferma_no"));
    ASSERT_TRUE(veltest::waitUntil([&] { return dialoghiAperti() == 0; }));
    // The answer reaches the question's caller through posted turns once the dialog is gone.
    veltest::processPostedEvents();
    EXPECT_TRUE(codiciChiesti.isEmpty()) << "later closes without the code prompt";

    app->emailDaConfermare();
    click(QStringLiteral("prima_conferma_codice"));
    ASSERT_TRUE(veltest::waitUntil([&] { return codiciChiesti.size() == 1; }));
    EXPECT_EQ(codiciChiesti.first(), QStringLiteral("anna@example.com"));
}

} // namespace

} // namespace doveri_radice_test
