#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "vl_studio/core/auth/impronta_accesso_studio.h"
#include "vl_studio/core/auth/impronta_studio.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/features/auth/blocco_impronta_studio.h"

#include "vel_impronta/account/allinea_impronta_accesso.h"
#include "vel_impronta/lock/impronta_controller.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace blocco_impronta_studio_test {

namespace {

using veltest::answer;

class FacoltaDelBlocco final : public velimp::FacoltaBiometrica {
public:
    QCoro::Task<bool> dispositivoSupportato() override { co_return true; }
    QCoro::Task<bool> autentica(QString) override { co_return true; }
};

// A desktop without biometrics, as every Linux one: any prompt would be a fault.
class SenzaBiometria final : public velimp::FacoltaBiometrica {
public:
    int richieste = 0;
    QCoro::Task<bool> dispositivoSupportato() override { co_return false; }
    QCoro::Task<bool> autentica(QString) override
    {
        ++richieste;
        co_return true;
    }
};

// The wrapper over the application's scope: a real session notifier and quick-login service
// talking to a fake back end.
class BloccoImprontaStudioTest : public veltest::AuthNotifierTest {
protected:
    void SetUp() override
    {
        AuthNotifierTest::SetUp();
        m_prefs->setBool(velimp::kPrefAttivo, true);
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; },
            std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<FacoltaDelBlocco>()));
        veltest::waitOrThrow(m_controller->carica());
        auth();
    }

    void TearDown() override
    {
        m_blocco.reset();
        AuthNotifierTest::TearDown();
        m_controller.reset();
    }

    void apri()
    {
        auto* pagina = new QLabel(QStringLiteral("pagina"));
        pagina->setObjectName(QStringLiteral("pagina"));
        m_blocco = std::make_unique<vl::auth::BloccoImprontaStudio>(*m_container, pagina, nullptr, m_controller.get());
        m_blocco->resize(600, 400);
        m_blocco->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_blocco.get()));
    }

    std::unique_ptr<velimp::ImprontaController> m_controller;
    std::unique_ptr<vl::auth::BloccoImprontaStudio> m_blocco;
};

TEST_F(BloccoImprontaStudioTest, AlignsAfterTheFirstFrameAndAgainWhenSomeoneSignsIn)
{
    apri();
    ASSERT_TRUE(veltest::waitUntil([&] { return m_blocco->allinea()->allineamentiAvviati() == 1; }));
    auto* pagina = m_blocco->findChild<QLabel*>(QStringLiteral("pagina"));
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(pagina->isVisible());
    EXPECT_TRUE(richieste("/auth/impronta/registra").empty()) << "nobody is signed in yet";
    EXPECT_FALSE(m_controller->stato().sessioneAperta);

    quando("/auth/impronta/registra", {answer(200, R"({"key_id":"kid-1"})")});
    entraComeTitolare("tok-1");
    ASSERT_TRUE(veltest::waitUntil([&] { return richieste("/auth/impronta/registra").size() == 1; }));
    EXPECT_GT(m_blocco->allinea()->allineamentiAvviati(), 1);
    EXPECT_TRUE(veltest::waitUntil([&] { return m_controller->stato().sessioneAperta; }));
    const std::shared_ptr<velimp::ServizioImprontaAccesso> servizio = m_container->read(vl::servizioImprontaAccessoProvider);
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio->account().size() == 1; }));
    EXPECT_EQ(servizio->account().first().keyId, QStringLiteral("kid-1"));
    // The sign-in starts alignments from session changes and queued notices; they are all over
    // once none runs and nothing posted is left to start another.
    ASSERT_TRUE(veltest::waitUntil([&] {
        if (servizio->allineamentoInCorso())
            return false;
        veltest::processPostedEvents();
        return !servizio->allineamentoInCorso();
    }));
    EXPECT_EQ(richieste("/auth/impronta/registra").size(), 1u) << "the same account registers once";
}

TEST_F(BloccoImprontaStudioTest, WithoutBiometricsASensitiveActionIsConfirmedInAQuestionNamingIt)
{
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    QCoro::waitFor(vl::S::load(QStringLiteral("en")));
    auto facolta = std::make_shared<SenzaBiometria>();
    auto* prefs = m_prefs.get();
    m_controller = std::make_unique<velimp::ImprontaController>(
        [prefs]() -> velplat::Preferences& { return *prefs; }, std::make_shared<velimp::SbloccoDiSistema>(facolta));
    veltest::waitOrThrow(m_controller->carica());
    ASSERT_FALSE(m_controller->supportato());
    apri();
    const QString azione = QStringLiteral("Revoke the device Laptop");

    const struct {
        const char* name;
        const char* tasto;
        bool atteso;
    } casi[] = {{"confirmed", "impronta_conferma_si", true}, {"cancelled", "vel_conferma_no", false}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        std::optional<bool> esito;
        auto chiedi = [](velimp::ImprontaController* c, QString a, std::optional<bool>* out) -> QCoro::Task<> {
            *out = co_await vl::chiediImprontaStudio(std::move(a), c);
        };
        QCoro::Task<> domanda = chiedi(m_controller.get(), azione, &esito);
        QAbstractButton* tasto = nullptr;
        ASSERT_TRUE(veltest::waitUntil([&] {
            tasto = m_blocco->window()->findChild<QAbstractButton*>(QString::fromLatin1(caso.tasto));
            return tasto && tasto->isVisible();
        }));
        // The question names the action the person is about to run.
        bool nominata = false;
        for (const QLabel* label : m_blocco->window()->findChildren<QLabel*>())
            nominata = nominata || (label->isVisible() && label->text().contains(azione));
        EXPECT_TRUE(nominata);
        EXPECT_FALSE(esito.has_value()) << "nothing runs before the answer";
        QTest::mouseClick(tasto, Qt::LeftButton);
        ASSERT_TRUE(veltest::waitUntil([&] { return esito.has_value(); }));
        EXPECT_EQ(*esito, caso.atteso);
        veltest::waitUntil([&] { return !m_blocco->window()->findChild<QAbstractButton*>(QString::fromLatin1(caso.tasto)); });
    }
    EXPECT_EQ(facolta->richieste, 0);

    // Once the wrapper is gone there is no window to ask in: the action is refused.
    m_blocco.reset();
    EXPECT_FALSE(veltest::waitOrThrow(vl::chiediImprontaStudio(azione, m_controller.get())));
}

} // namespace

} // namespace blocco_impronta_studio_test
