#include "vel_impronta/lock/blocco_impronta.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/async/delay.h"
#include "platform/prefs/preferences.h"
#include "platform/quadro/message_bus.h"
#include "platform/quadro/method_channel.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace impronta_controller_test {

namespace {

using namespace std::chrono_literals;
using velimp::Istante;

// The device's facility as a test tells it to answer; counts the prompts.
class FacoltaDiProva final : public velimp::FacoltaBiometrica {
public:
    bool supporta = true;
    bool risposta = true;
    bool fallisce = false;
    int prompt = 0;
    QString ultimoMotivo;

    QCoro::Task<bool> dispositivoSupportato() override { co_return supporta; }
    QCoro::Task<bool> autentica(QString motivo) override
    {
        ++prompt;
        ultimoMotivo = motivo;
        if (fallisce)
            throw std::runtime_error("sensor error");
        co_return risposta;
    }
};

class ControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<velimp::ImprontaController> nuovo()
    {
        auto* prefs = m_prefs.get();
        return std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; },
            std::make_shared<velimp::SbloccoDiSistema>(m_facolta, 200ms), [this] { return m_ora; });
    }

    velimp::ImprontaController& caricato(bool attivo)
    {
        m_prefs->setBool(velimp::kPrefAttivo, attivo);
        m_controller = nuovo();
        veltest::waitOrThrow(m_controller->carica());
        return *m_controller;
    }

    static QCoro::Task<bool> valore(bool v) { co_return v; }

    Istante m_ora = Istante(std::chrono::hours(480000));
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::shared_ptr<FacoltaDiProva> m_facolta = std::make_shared<FacoltaDiProva>();
    std::unique_ptr<velimp::ImprontaController> m_controller;
};

TEST(ServeConfermaTest, Table)
{
    const Istante ora(std::chrono::hours(1000));
    struct Caso {
        const char* nome;
        bool usabile;
        std::optional<Istante> ultima;
        bool atteso;
    };
    const Caso casi[] = {
        {"not usable", false, std::nullopt, false},
        {"no last confirmation", true, std::nullopt, true},
        {"just now", true, ora, false},
        {"119.999999 s", true, ora - 119999999us, false},
        {"120 s", true, ora - 120s, true},
        {"clock went back", true, ora + 1s, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(velimp::serveConferma(caso.usabile, ora, caso.ultima), caso.atteso);
    }
}

TEST_F(ControllerTest, OneCheckCoversTheWindow)
{
    velimp::ImprontaController& c = caricato(true);
    EXPECT_TRUE(veltest::waitOrThrow(c.conferma(QStringLiteral("motivo"))));
    m_ora += 119s;
    EXPECT_TRUE(veltest::waitOrThrow(c.conferma(QStringLiteral("motivo"))));
    EXPECT_EQ(m_facolta->prompt, 1);
    m_ora += 121s;
    EXPECT_TRUE(veltest::waitOrThrow(c.conferma(QStringLiteral("  "))));
    EXPECT_EQ(m_facolta->prompt, 2);
    EXPECT_EQ(m_facolta->ultimoMotivo, QStringLiteral("Velarion"));
}

TEST_F(ControllerTest, HidingTheApplicationOrSigningOutClosesTheWindow)
{
    velimp::ImprontaController& c = caricato(true);
    veltest::waitOrThrow(c.conferma(QStringLiteral("m")));
    c.cicloDiVita(Qt::ApplicationInactive);
    veltest::waitOrThrow(c.conferma(QStringLiteral("m")));
    EXPECT_EQ(m_facolta->prompt, 1);
    c.cicloDiVita(Qt::ApplicationHidden);
    veltest::waitOrThrow(c.conferma(QStringLiteral("m")));
    EXPECT_EQ(m_facolta->prompt, 2);
    c.sessione(false, true); // loading: nothing changes
    veltest::waitOrThrow(c.conferma(QStringLiteral("m")));
    EXPECT_EQ(m_facolta->prompt, 2);
    c.sessione(false, false);
    veltest::waitOrThrow(c.conferma(QStringLiteral("m")));
    EXPECT_EQ(m_facolta->prompt, 3);
}

TEST_F(ControllerTest, SensitiveActionsWithoutBiometricsNeedTheExplicitConfirmation)
{
    struct Caso {
        const char* nome;
        bool supporta;
        bool attivo;
        std::optional<bool> esplicita; // nothing: no seam installed
        bool atteso;
        int prompt;
    };
    const Caso casi[] = {
        {"unsupported, no seam: refused", false, true, std::nullopt, false, 0},
        {"unsupported, refused", false, true, false, false, 0},
        {"unsupported, accepted", false, true, true, true, 0},
        {"off, accepted", true, false, true, true, 0},
        {"on and supported: biometric check", true, true, false, true, 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        m_facolta = std::make_shared<FacoltaDiProva>();
        m_facolta->supporta = caso.supporta;
        velimp::ImprontaController& c = caricato(caso.attivo);
        QStringList azioni;
        if (caso.esplicita) {
            const bool risposta = *caso.esplicita;
            c.setConfermaEsplicita([&azioni, risposta](QString azione) {
                azioni << azione;
                return valore(risposta);
            });
        }
        EXPECT_EQ(veltest::waitOrThrow(c.confermaAzione(QStringLiteral("motivo"), QStringLiteral("Cambia password"))),
                  caso.atteso);
        EXPECT_EQ(m_facolta->prompt, caso.prompt);
        EXPECT_EQ(azioni, caso.esplicita && caso.prompt == 0 ? QStringList{QStringLiteral("Cambia password")} : QStringList{});
    }
}

TEST_F(ControllerTest, TurningOnNeedsSupportAndASuccessfulCheck)
{
    velimp::ImprontaController& c = caricato(false);
    m_facolta->risposta = false;
    EXPECT_FALSE(veltest::waitOrThrow(c.accendi(QStringLiteral("m"))));
    EXPECT_FALSE(c.attivo());
    m_facolta->fallisce = true;
    EXPECT_FALSE(veltest::waitOrThrow(c.accendi(QStringLiteral("m"))));
    m_facolta->fallisce = false;
    m_facolta->risposta = true;
    EXPECT_TRUE(veltest::waitOrThrow(c.accendi(QStringLiteral("m"))));
    EXPECT_EQ(m_prefs->getBool(velimp::kPrefAttivo), true);
    EXPECT_EQ(m_prefs->getBool(velimp::kPrefPropostaFatta), true);
    EXPECT_TRUE(veltest::waitOrThrow(c.spegniDopoConferma(QStringLiteral("m"))));
    EXPECT_EQ(m_prefs->getBool(velimp::kPrefAttivo), false);
    EXPECT_FALSE(c.ultimaConferma().has_value());

    m_facolta->supporta = false;
    EXPECT_FALSE(veltest::waitOrThrow(c.accendi(QStringLiteral("m"))));
    EXPECT_FALSE(c.supportato());
}

TEST_F(ControllerTest, ASecondCheckWhileOneRunsIsRefused)
{
    // A facility that answers only when told.
    struct Lenta final : velimp::FacoltaBiometrica {
        bool pronto = false;
        QCoro::Task<bool> dispositivoSupportato() override { co_return true; }
        QCoro::Task<bool> autentica(QString) override
        {
            while (!pronto)
                co_await velplat::delay(5ms);
            co_return true;
        }
    };
    auto lenta = std::make_shared<Lenta>();
    auto* prefs = m_prefs.get();
    velimp::ImprontaController lento([prefs]() -> velplat::Preferences& { return *prefs; },
                                     std::make_shared<velimp::SbloccoDiSistema>(lenta));
    veltest::waitOrThrow(lento.carica());
    auto prima = veltest::outcomeOf(lento.sblocca(QStringLiteral("a")));
    EXPECT_TRUE(lento.stato().verificaInCorso);
    EXPECT_FALSE(veltest::waitOrThrow(lento.sblocca(QStringLiteral("b"))));
    lento.cicloDiVita(Qt::ApplicationHidden);
    lenta->pronto = true;
    EXPECT_TRUE(veltest::waitUntil([&] { return !lento.stato().verificaInCorso; }));
}

TEST_F(ControllerTest, TheChannelFacilityReportsNoSupportFromTheNativeSide)
{
    quadro::MessageBus bus;
    quadro::MethodChannel nativo(bus.platformMessenger(), QString::fromLatin1(velimp::kCanaleBiometria));
    nativo.setMethodCallHandler([](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
        if (call.method == QLatin1String("isDeviceSupported"))
            result->success(false);
        else
            result->error(QStringLiteral("NotAvailable"));
    });
    velimp::SbloccoDiSistema sblocco(std::make_shared<velimp::FacoltaBiometricaCanale>(bus.applicationMessenger()));
    EXPECT_FALSE(veltest::waitOrThrow(sblocco.supportato()));
    EXPECT_FALSE(veltest::waitOrThrow(sblocco.verifica(QStringLiteral("m"))));
    bus.clearHandlers();
    // No native side at all counts as unsupported too.
    EXPECT_FALSE(veltest::waitOrThrow(sblocco.supportato()));
}

TEST_F(ControllerTest, TheOfferShowsOnceForAnOpenSessionAndDecliningIsRemembered)
{
    velimp::ImprontaController& c = caricato(false);
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("contenuto"));
    velimp::BloccoImpronta blocco(&c, velimp::TestiImpronta{QStringLiteral("motivo"), QStringLiteral("T"),
                                                            QStringLiteral("X"), QStringLiteral("Si"), QStringLiteral("No")},
                                  contenuto);
    blocco.resize(800, 600);
    blocco.show();
    EXPECT_FALSE(blocco.proposta()->isVisible());
    blocco.setSessione(true, false);
    ASSERT_TRUE(veltest::waitUntil([&] { return blocco.proposta()->isVisible(); }));
    EXPECT_TRUE(contenuto->isVisible());
    EXPECT_LE(blocco.proposta()->width(), 480);
    QTest::mouseClick(blocco.proposta()->findChild<QPushButton*>(QStringLiteral("impronta.proposta_no")), Qt::LeftButton);
    EXPECT_FALSE(blocco.proposta()->isVisible());
    EXPECT_EQ(m_prefs->getBool(velimp::kPrefPropostaFatta), true);

    // After a restart the answer holds.
    auto dopo = nuovo();
    veltest::waitOrThrow(dopo->carica());
    blocco.setController(dopo.get());
    blocco.setSessione(false, false);
    blocco.setSessione(true, false);
    veltest::waitUntil([&] { return dopo->stato().sessioneAperta; });
    EXPECT_FALSE(blocco.proposta()->isVisible());
}

} // namespace

} // namespace impronta_controller_test
