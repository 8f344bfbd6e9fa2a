#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "vl_studio/core/auth/impronta_accesso_studio.h"

#include "vel_impronta/sign_in/impostazioni_impronta.h"

#include "platform/crypto/ed25519_key_pair.h"

namespace impronta_etichette_studio_test {

namespace {

using veltest::answer;
using Json = nlohmann::ordered_json;

class FacoltaEtichette final : public velimp::FacoltaBiometrica {
public:
    QCoro::Task<bool> dispositivoSupportato() override { co_return true; }
    QCoro::Task<bool> autentica(QString) override { co_return true; }
};

QCoro::Task<bool> esitoEtichette(bool valore)
{
    co_return valore;
}

// The studio's quick login reads both labels from the device preferences at each use.
class EtichetteStudioTest : public veltest::AuthNotifierTest {
protected:
    void SetUp() override
    {
        AuthNotifierTest::SetUp();
        m_prefs->setBool(velimp::kPrefAttivo, true);
        m_prefs->setString(velimp::kPrefEtichettaDispositivo, QStringLiteral("postazione-cassa"));
        m_prefs->setString(velimp::kPrefEtichettaProtocollo, QStringLiteral("velarion-impronta-prova"));
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; },
            std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<FacoltaEtichette>()));
        veltest::waitOrThrow(m_controller->carica());
        m_servizio = vl::creaServizioImprontaAccesso(m_client);
    }

    void TearDown() override
    {
        m_servizio.reset();
        AuthNotifierTest::TearDown();
    }

    std::unique_ptr<velimp::ImprontaController> m_controller;
    std::shared_ptr<velimp::ServizioImprontaAccesso> m_servizio;
};

TEST_F(EtichetteStudioTest, ANewKeyCarriesTheStoredDeviceLabel)
{
    entraComeTitolare("tok-1");
    quando("/auth/impronta/registra", {answer(200, R"({"key_id":"kid-1"})")});
    veltest::waitOrThrow(m_servizio->allinea(
        vl::argomentiAllinea(stato(), *m_controller, auth().studioName, auth().tokenDiSessione())));
    const std::vector<veltest::SeenRequest> sent = richieste("/auth/impronta/registra");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::parse(sent[0].body).value("etichetta", ""), "postazione-cassa");
}

TEST_F(EtichetteStudioTest, AQuickSignInSignsWithTheStoredProtocolLabel)
{
    const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
    const velimp::ChiaveImpronta chiave{QStringLiteral("kid-7"), QString::fromLatin1(coppia.seed().view().toByteArray().toBase64()),
                                        QStringLiteral("o@nord.it"), QStringLiteral("studio-nord"), QStringLiteral("Nord"),
                                        QStringLiteral("studio"), 10};
    veltest::waitOrThrow(m_store->write(vl::kImprontaAccessi, velimp::inTesto({chiave})));
    quando("/auth/impronta/sfida", {answer(200, R"({"sfida":"c-9"})")});
    quando("/auth/impronta/entra", {answer(200, R"({"token":"tok-q"})")});
    velimp::ServizioImprontaAccesso::Conferma conferma = [] { return esitoEtichette(true); };
    velimp::ServizioImprontaAccesso::Accedi accedi = [](Json) { return esitoEtichette(true); };
    EXPECT_EQ(veltest::waitOrThrow(m_servizio->entra(QStringLiteral("kid-7"), conferma, accedi)),
              velimp::EsitoEntraImpronta::entrato);
    const std::vector<veltest::SeenRequest> entra = richieste("/auth/impronta/entra");
    ASSERT_EQ(entra.size(), 1u);
    const QByteArray firma = QByteArray::fromBase64(QByteArray::fromStdString(Json::parse(entra[0].body).value("firma", "")));
    const QString etichetta = velimp::etichettaProtocolloImpronta(m_prefs.get());
    EXPECT_EQ(etichetta, QStringLiteral("velarion-impronta-prova"));
    EXPECT_TRUE(velplat::ed25519Verify(coppia.publicKey(),
                                       velimp::testoDaFirmareImpronta(etichetta, QStringLiteral("kid-7"), QStringLiteral("c-9")),
                                       firma));
    EXPECT_FALSE(velplat::ed25519Verify(coppia.publicKey(),
                                        velimp::testoDaFirmareImpronta(QStringLiteral("kid-7"), QStringLiteral("c-9")), firma));
}

} // namespace

} // namespace impronta_etichette_studio_test
