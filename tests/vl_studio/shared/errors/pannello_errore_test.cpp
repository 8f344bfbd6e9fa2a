#include "platform/async/delay.h"
#include "platform/ui/motion.h"
#include "platform/ui/pill_notice.h"
#include "tests/support/test_support.h"
#include "vl_studio/core/errors/segnalazione_supporto.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/errors/pannello_errore.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pannello_errore_test {

namespace {

std::exception_ptr errore(vl::GenereErrore genere, const QString& dettaglio = QStringLiteral("dettaglio"))
{
    return std::make_exception_ptr(vl::ErroreLeggibile(dettaglio, genere));
}

class ErroriUiTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        root = std::make_unique<QWidget>();
        root->resize(600, 400);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    void TearDown() override
    {
        vl::setSegnalazioneSupporto(nullptr);
        vl::PortaAvvisi::nascondi();
        root.reset();
        vl::setVelIconFolder({});
        velplat::Motion::setReducedMotion(false);
    }

    // Installs a sender that records each ticket and fails while `fail` holds.
    void installa()
    {
        vl::SegnalazioneSupporto::Invio invio = [this](QString, nlohmann::ordered_json) -> QCoro::Task<> {
            ++sent;
            QCoro::Task<> pause = velplat::delay(std::chrono::milliseconds(10));
            co_await std::move(pause);
            // The button's own work resumes in this same turn, so once this shows it is done.
            ++ended;
            if (fail)
                throw std::runtime_error("offline");
            co_return;
        };
        vl::setSegnalazioneSupporto(std::make_shared<vl::SegnalazioneSupporto>(invio));
    }

    QString pillText() const
    {
        auto* pill = vl::PortaAvvisi::corrente();
        return pill ? pill->findChild<QLabel*>(QStringLiteral("vel_pill_text"))->text() : QString();
    }

    std::unique_ptr<QWidget> root;
    int sent = 0;
    int ended = 0;
    bool fail = false;
};

TEST_F(ErroriUiTest, KindChoosesIconAndPhrase)
{
    const struct {
        vl::GenereErrore genere;
        QString icon;
        QString phrase;
    } cases[] = {
        {vl::GenereErrore::rete, QStringLiteral("cloud_off"), QStringLiteral("errori.rete")},
        {vl::GenereErrore::scaduta, QStringLiteral("lock"), QStringLiteral("errori.scaduta")},
        {vl::GenereErrore::permesso, QStringLiteral("lock"), QStringLiteral("errori.permesso")},
        {vl::GenereErrore::server, QStringLiteral("error_outline"), QStringLiteral("errori.server")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        EXPECT_EQ(vl::iconaDelGenere(c.genere), c.icon);
        vl::PannelloErrore panel(errore(c.genere));
        EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("errore_frase"))->text(),
                  vl::S::current().t(vl::chiaveDelGenere(c.genere)));
        EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("errore_icona"))->property("icona").toString(), c.icon);
    }
}

TEST_F(ErroriUiTest, RetryButtonOnlyWithOnRetry)
{
    for (bool withRetry : {false, true}) {
        int retried = 0;
        vl::PannelloErrore panel(errore(vl::GenereErrore::server), QStringLiteral("Cassa"),
                                 withRetry ? std::function<void()>([&] { ++retried; }) : std::function<void()>());
        auto* retry = panel.findChild<QAbstractButton*>(QStringLiteral("errore_riprova"));
        EXPECT_EQ(retry != nullptr, withRetry);
        EXPECT_NE(panel.findChild<vl::VelTastoSupporto*>(), nullptr);
        if (retry) {
            retry->click();
            EXPECT_EQ(retried, 1);
        }
    }
}

TEST_F(ErroriUiTest, SupportButtonSendsOnceAndReportsTheOutcome)
{
    const struct {
        const char* name;
        bool fail;
        vl::StatoInvio after;
        QString notice;
    } cases[] = {{"success", false, vl::StatoInvio::inviato, QStringLiteral("errori.inviato")},
                 {"failure", true, vl::StatoInvio::fermo, QStringLiteral("errori.invio_fallito")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installa();
        sent = 0;
        fail = c.fail;
        auto* row = new vl::RigaErrore(errore(vl::GenereErrore::rete), QStringLiteral("Agenda"), root.get());
        row->show();
        auto* button = row->findChild<vl::VelTastoSupporto*>();
        ASSERT_NE(button, nullptr);
        button->click();
        button->click(); // the second tap finds the button disabled
        ASSERT_TRUE(veltest::waitUntil([&] { return button->stato() != vl::StatoInvio::inCorso; }));
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(button->stato(), c.after);
        EXPECT_EQ(button->isEnabled(), c.after == vl::StatoInvio::fermo);
        EXPECT_EQ(pillText(), vl::S::current().t(c.notice));
        delete row;
    }
}

TEST_F(ErroriUiTest, SendFinishingAfterThePanelClosedShowsNothing)
{
    installa();
    auto* panel = new vl::PannelloErrore(errore(vl::GenereErrore::server), std::nullopt, {}, root.get());
    panel->findChild<vl::VelTastoSupporto*>()->click();
    delete panel;
    ASSERT_TRUE(veltest::waitUntil([&] { return ended == 1; }));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(vl::PortaAvvisi::corrente(), nullptr);
}

} // namespace

} // namespace pannello_errore_test
