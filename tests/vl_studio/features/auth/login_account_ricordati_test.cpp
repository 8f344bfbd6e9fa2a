#include "tests/vl_studio/features/auth/login_fixture.h"
#include "tests/support/task_wait.h"
#include "tests/vel_impronta/support/porta_di_prova.h"

#include "vl_studio/core/auth/impronta_accesso_studio.h"
#include "vl_studio/features/auth/account_ricordati_studio.h"

#include "vel_impronta/sign_in/chiave_impronta.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"

#include <QFrame>

namespace login_account_ricordati_test {

using Json = nlohmann::ordered_json;

class FacoltaDiProvaRicordati final : public velimp::FacoltaBiometrica {
public:
    bool supporta = true;
    int prompt = 0;
    QCoro::Task<bool> dispositivoSupportato() override { co_return supporta; }
    QCoro::Task<bool> autentica(QString) override
    {
        ++prompt;
        co_return true;
    }
};

velimp::ChiaveImpronta chiaveRicordata(const QString& id, const QString& nome, qint64 usato)
{
    const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
    return velimp::ChiaveImpronta{id, QString::fromLatin1(coppia.seed().view().toByteArray().toBase64()),
                                  id + QStringLiteral("@nord.it"), QStringLiteral("studio-") + id, nome,
                                  QStringLiteral("studio"), usato};
}

// The sign-in screen with the studio's remembered-accounts list over a service whose archive
// and back end are the test's.
class AccountRicordatiLoginTest : public veltest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        m_archivio->testo = velimp::inTesto({chiaveRicordata(QStringLiteral("k1"), QStringLiteral("Studio Nord"), 20),
                                             chiaveRicordata(QStringLiteral("k2"), QStringLiteral("Atelier Sud"), 10)});
        auto servizio = std::make_shared<velimp::ServizioImprontaAccesso>(m_archivio, m_porta);
        m_container = std::make_unique<velplat::ProviderContainer>(
            std::vector<velplat::ProviderOverride>{vl::servizioImprontaAccessoProvider.overrideWithValue(servizio)});
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; }, std::make_shared<velimp::SbloccoDiSistema>(m_facolta));
        velplat::ProviderContainer* container = m_container.get();
        velimp::ImprontaController* controller = m_controller.get();
        finta->ricordati = [container, controller](std::function<QCoro::Task<bool>(Json)> accedi) {
            return vl::auth::accountRicordatiStudio(*container, std::move(accedi), controller);
        };
    }

    void TearDown() override
    {
        LoginTest::TearDown();
        m_controller.reset();
        m_container.reset();
    }

    void apriConSupporto(bool supporta)
    {
        m_facolta->supporta = supporta;
        veltest::waitOrThrow(m_controller->carica());
        apri();
    }

    QFrame* riga(const QString& id) const { return trova<QFrame>(QStringLiteral("entra_account_") + id); }

    std::shared_ptr<FacoltaDiProvaRicordati> m_facolta = std::make_shared<FacoltaDiProvaRicordati>();
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velimp::ImprontaController> m_controller;
    std::shared_ptr<veltest::ArchivioDiProva> m_archivio = std::make_shared<veltest::ArchivioDiProva>();
    std::shared_ptr<veltest::PortaDiProva> m_porta = std::make_shared<veltest::PortaDiProva>();
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

TEST_F(AccountRicordatiLoginTest, TheFirstScreenShowsTheAccountsAboveTheStudioId)
{
    apriConSupporto(true);
    ASSERT_TRUE(finche([&] { return riga(QStringLiteral("k1")) && riga(QStringLiteral("k1"))->isVisible(); }));
    ASSERT_NE(riga(QStringLiteral("k2")), nullptr);
    auto* studioId = trova<QLineEdit>(QStringLiteral("login_id_studio"));
    EXPECT_LT(riga(QStringLiteral("k1"))->mapTo(screen, QPoint()).y(), studioId->mapTo(screen, QPoint()).y());
    auto* titolo = trova<QLabel>(QStringLiteral("account_titolo"));
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->text(), t(QStringLiteral("impronta.account_titolo")));
}

TEST_F(AccountRicordatiLoginTest, ADeviceWithoutBiometricsShowsNoAccounts)
{
    apriConSupporto(false);
    // The list follows the keys' first load: once they are loaded, the rows would be shown.
    const std::shared_ptr<velimp::ServizioImprontaAccesso> servizio =
        m_container->read(vl::servizioImprontaAccessoProvider);
    ASSERT_TRUE(veltest::waitUntil([&] { return servizio->caricato(); }));
    EXPECT_EQ(servizio->account().size(), 2);
    EXPECT_TRUE(riga(QStringLiteral("k1")) == nullptr || !riga(QStringLiteral("k1"))->isVisible());
}

TEST_F(AccountRicordatiLoginTest, ATapSignsInWithTheDeviceKeyOnce)
{
    apriConSupporto(true);
    ASSERT_TRUE(finche([&] { return riga(QStringLiteral("k2")) && riga(QStringLiteral("k2"))->isVisible(); }));
    QTest::mouseClick(riga(QStringLiteral("k2")), Qt::LeftButton);
    ASSERT_TRUE(finche([&] { return !finta->navigazioni.isEmpty(); }));
    EXPECT_EQ(m_facolta->prompt, 1);
    EXPECT_EQ(m_porta->chiamate, (QStringList{QStringLiteral("sfida:k2"), QStringLiteral("entra:k2")}));
    ASSERT_EQ(finta->impronte.size(), 1);
    EXPECT_EQ(finta->impronte.first().value("token", ""), "tok-q");
    EXPECT_EQ(finta->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_TRUE(finta->porta.empty()) << "no password sign-in";
}

TEST_F(AccountRicordatiLoginTest, AKeyTheBackEndNoLongerKnowsLeavesTheList)
{
    m_porta->rifiuta(QStringLiteral("sfida"), QStringLiteral("key_unknown"));
    apriConSupporto(true);
    ASSERT_TRUE(finche([&] { return riga(QStringLiteral("k1")) && riga(QStringLiteral("k1"))->isVisible(); }));
    QTest::mouseClick(riga(QStringLiteral("k1")), Qt::LeftButton);
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty(); }));
    EXPECT_EQ(avviso(), t(QStringLiteral("impronta.entra_chiave_tolta")));
    EXPECT_TRUE(finche([&] { return riga(QStringLiteral("k1")) == nullptr; }));
    EXPECT_NE(riga(QStringLiteral("k2")), nullptr);
    EXPECT_TRUE(finta->impronte.isEmpty());
    EXPECT_TRUE(finta->navigazioni.isEmpty());
    ASSERT_TRUE(m_archivio->testo.has_value());
    EXPECT_EQ(velimp::daTesto(m_archivio->testo).size(), 1);
}

} // namespace login_account_ricordati_test
