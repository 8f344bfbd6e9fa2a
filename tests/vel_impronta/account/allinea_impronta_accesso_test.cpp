#include "vel_impronta/account/allinea_impronta_accesso.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/prefs/preferences.h"
#include "platform/ui/after_frame.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vel_impronta/support/porta_di_prova.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace allinea_impronta_accesso_test {

namespace {

class FacoltaSempreSi final : public velimp::FacoltaBiometrica {
public:
    QCoro::Task<bool> dispositivoSupportato() override { co_return true; }
    QCoro::Task<bool> autentica(QString) override { co_return true; }
};

// A wrapper over a real service and controller; the session facts are the test's to change.
class AllineaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prefs->setBool(velimp::kPrefAttivo, true);
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; },
            std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<FacoltaSempreSi>()));
    }

    velimp::ArgomentiAllinea argomenti() const
    {
        velimp::ArgomentiAllinea a;
        a.attivo = m_controller->usabile();
        a.email = m_email;
        a.nome = QStringLiteral("Studio Nord");
        a.sessioneAdmin = !m_email.isEmpty();
        a.studioId = QStringLiteral("nord");
        a.token = m_email.isEmpty() ? QString() : QStringLiteral("tok");
        return a;
    }

    std::unique_ptr<velimp::AllineaImprontaAccesso> apri(bool caricando = false)
    {
        veltest::waitOrThrow(m_controller->carica());
        auto contenuto = new QLabel(QStringLiteral("pagina"));
        contenuto->setObjectName(QStringLiteral("pagina"));
        auto w = std::make_unique<velimp::AllineaImprontaAccesso>(&m_servizio, m_controller.get(),
                                                                  [this] { return argomenti(); }, contenuto);
        w->setSessione(!m_email.isEmpty(), caricando, m_email);
        w->resize(400, 300);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Waits until `w` has painted and what that paint queued has run: the alignment after the
    // first frame has had its turn by then.
    static void dopoIlPrimoFotogramma(QWidget* w)
    {
        auto dipinto = std::make_shared<bool>(false);
        velplat::afterFrame(w, [dipinto] { *dipinto = true; });
        ASSERT_TRUE(veltest::waitUntil([&] { return *dipinto; }));
        veltest::processPostedEvents();
    }

    int registrazioni() const { return m_porta->chiamate.filter(QStringLiteral("registra:")).size(); }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velimp::ImprontaController> m_controller;
    std::shared_ptr<veltest::ArchivioDiProva> m_archivio = std::make_shared<veltest::ArchivioDiProva>();
    std::shared_ptr<veltest::PortaDiProva> m_porta = std::make_shared<veltest::PortaDiProva>();
    velimp::ServizioImprontaAccesso m_servizio{m_archivio, m_porta};
    QString m_email = QStringLiteral("o@nord.it");
};

TEST_F(AllineaTest, AlignsOnceAfterTheFirstFrameAndShowsTheContentUnchanged)
{
    auto w = apri();
    ASSERT_TRUE(veltest::waitUntil([&] { return w->allineamentiAvviati() == 1 && registrazioni() == 1; }));
    ASSERT_TRUE(veltest::waitUntil([&] { return m_servizio.account().size() == 1; }));
    EXPECT_EQ(m_servizio.account().first().email, QStringLiteral("o@nord.it"));
    auto* pagina = w->findChild<QLabel*>(QStringLiteral("pagina"));
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(pagina->isVisible());
    // Repeated identical facts are no change.
    w->setSessione(true, false, QStringLiteral("o@nord.it"));
    // A change of the facts starts its alignment inside setSessione().
    EXPECT_EQ(w->allineamentiAvviati(), 1);
}

TEST_F(AllineaTest, EachChangeOfTheSessionFactsAlignsOnce)
{
    auto w = apri();
    ASSERT_TRUE(veltest::waitUntil([&] { return w->allineamentiAvviati() == 1 && !m_servizio.allineamentoInCorso(); }));
    struct Passo {
        const char* nome;
        bool accesso;
        bool caricando;
        const char* email;
        int avviati;
    };
    const Passo passi[] = {
        {"loading: nothing runs", true, true, "o@nord.it", 1},
        {"loading ends", true, false, "o@nord.it", 2},
        {"other account", true, false, "b@sud.it", 3},
        {"signed out", false, false, "", 4},
    };
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.nome);
        m_email = QString::fromUtf8(passo.email);
        w->setSessione(passo.accesso, passo.caricando, m_email);
        EXPECT_EQ(w->allineamentiAvviati(), passo.avviati);
        ASSERT_TRUE(veltest::waitUntil([&] { return !m_servizio.allineamentoInCorso(); }));
    }
    // The other account got its own key; signing out registers nothing.
    EXPECT_EQ(registrazioni(), 2);
}

TEST_F(AllineaTest, TheControllerTurningQuickLoginOffAlignsAndForgetsTheKeys)
{
    auto w = apri();
    ASSERT_TRUE(veltest::waitUntil([&] { return m_servizio.account().size() == 1 && !m_servizio.allineamentoInCorso(); }));
    const int prima = w->allineamentiAvviati();
    m_controller->spegni();
    EXPECT_GT(w->allineamentiAvviati(), prima);
    ASSERT_TRUE(veltest::waitUntil([&] { return m_servizio.account().isEmpty(); }));
    EXPECT_EQ(m_porta->chiamate.filter(QStringLiteral("togli:")).size(), 1);
}

TEST_F(AllineaTest, NothingRunsWhileTheSessionLoadsOrBeforeTheControllerLoaded)
{
    {
        auto w = apri(true);
        dopoIlPrimoFotogramma(w.get());
        EXPECT_EQ(w->allineamentiAvviati(), 0);
    }
    // A controller that never loaded its preferences.
    auto* prefs = m_prefs.get();
    velimp::ImprontaController nonCaricato([prefs]() -> velplat::Preferences& { return *prefs; },
                                           std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<FacoltaSempreSi>()));
    velimp::AllineaImprontaAccesso w(&m_servizio, &nonCaricato, [this] { return argomenti(); }, nullptr);
    w.setSessione(true, false, m_email);
    w.resize(200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setSessione(true, false, QStringLiteral("x@y.it"));
    // The change is decided inside setSessione(); the first frame's turn comes here.
    dopoIlPrimoFotogramma(&w);
    EXPECT_EQ(w.allineamentiAvviati(), 0);
    EXPECT_EQ(registrazioni(), 0);
}

} // namespace

} // namespace allinea_impronta_accesso_test
