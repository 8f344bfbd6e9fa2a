#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "vl_studio/core/auth/impronta_accesso_studio.h"
#include "vl_studio/core/auth/impronta_studio.h"

#include "vel_impronta/sign_in/impostazioni_impronta.h"

#include "platform/crypto/ed25519_key_pair.h"

namespace impronta_accesso_studio_test {

namespace {

using veltest::answer;
using Json = nlohmann::ordered_json;

class FacoltaPronta final : public velimp::FacoltaBiometrica {
public:
    bool supporta = true;
    QCoro::Task<bool> dispositivoSupportato() override { co_return supporta; }
    QCoro::Task<bool> autentica(QString) override { co_return true; }
};

class ImprontaStudioTest : public veltest::AuthNotifierTest {
protected:
    void SetUp() override
    {
        AuthNotifierTest::SetUp();
        m_prefs->setBool(velimp::kPrefAttivo, true);
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; }, std::make_shared<velimp::SbloccoDiSistema>(m_facolta));
        veltest::waitOrThrow(m_controller->carica());
        m_servizio = vl::creaServizioImprontaAccesso(m_client);
    }

    void TearDown() override
    {
        m_servizio.reset();
        AuthNotifierTest::TearDown();
    }

    void allinea()
    {
        veltest::waitOrThrow(m_servizio->allinea(
            vl::argomentiAllinea(stato(), *m_controller, auth().studioName, auth().tokenDiSessione())));
    }

    Json archivio() const
    {
        const std::optional<QString> testo = veltest::waitOrThrow(m_store->read(vl::kImprontaAccessi));
        return testo ? Json::parse(testo->toStdString()) : Json();
    }

    // A key remembered from an earlier launch.
    velplat::Ed25519KeyPair ricorda(const QString& keyId)
    {
        velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
        velimp::ChiaveImpronta chiave{keyId, QString::fromLatin1(coppia.seed().view().toByteArray().toBase64()),
                                      QStringLiteral("o@nord.it"), QStringLiteral("studio-nord"), QStringLiteral("Nord"),
                                      QStringLiteral("studio"), 10};
        veltest::waitOrThrow(m_store->write(vl::kImprontaAccessi, velimp::inTesto({chiave})));
        return coppia;
    }

    static QCoro::Task<bool> si() { co_return true; }

    std::shared_ptr<FacoltaPronta> m_facolta = std::make_shared<FacoltaPronta>();
    std::unique_ptr<velimp::ImprontaController> m_controller;
    std::shared_ptr<velimp::ServizioImprontaAccesso> m_servizio;
};

TEST_F(ImprontaStudioTest, AnOwnerSessionEnrolsADeviceKeyWithThePlatformLabel)
{
    entraComeTitolare("tok-1");
    quando("/auth/impronta/registra", {answer(200, R"({"key_id":"kid-1"})")});
    allinea();
    const std::vector<veltest::SeenRequest> sent = richieste("/auth/impronta/registra");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("X-Dash-Token"), "tok-1");
    const Json body = Json::parse(sent[0].body);
    EXPECT_EQ(body.value("etichetta", ""), velimp::kEtichettaDispositivo);
    EXPECT_EQ(std::string(velimp::kEtichettaDispositivo), std::string(
#ifdef _WIN32
                                                               "windows"
#else
                                                               "linux"
#endif
                                                               ));
    const QByteArray pubblica = QByteArray::fromBase64(QByteArray::fromStdString(body.value("public_key", "")));
    ASSERT_EQ(pubblica.size(), 32);

    const Json stored = archivio();
    ASSERT_EQ(stored["account"].size(), 1u);
    EXPECT_EQ(stored["account"][0].value("key_id", ""), "kid-1");
    EXPECT_EQ(stored["account"][0].value("email", ""), "o@nord.it");
    const QByteArray seme = QByteArray::fromBase64(QByteArray::fromStdString(stored["account"][0].value("seme", "")));
    EXPECT_EQ(velplat::Ed25519KeyPair::fromSeed(seme).publicKey(), pubblica);

    // A later alignment of the same account sends nothing.
    allinea();
    EXPECT_EQ(richieste("/auth/impronta/registra").size(), 1u);
}

TEST_F(ImprontaStudioTest, QuickSignInWithARememberedKeyOpensTheSession)
{
    const velplat::Ed25519KeyPair coppia = ricorda(QStringLiteral("kid-7"));
    quando("/auth/impronta/sfida", {answer(200, R"({"sfida":"c-123"})")});
    quando("/auth/impronta/entra",
           {answer(200, R"({"token":"tok-q","studio_id":"studio-nord","email":"o@nord.it","studio_name":"Nord Ink","account_type":"studio"})")});
    quando("/auth/me", {answer(200, R"({"email":"o@nord.it","account_type":"studio"})")});

    vl::AuthNotifier& notifier = auth();
    velimp::ServizioImprontaAccesso::Conferma conferma = [] { return si(); };
    velimp::ServizioImprontaAccesso::Accedi accedi = [&notifier](Json risposta) {
        return notifier.entraConImpronta(std::move(risposta));
    };
    EXPECT_EQ(veltest::waitOrThrow(m_servizio->entra(QStringLiteral("kid-7"), conferma, accedi)),
              velimp::EsitoEntraImpronta::entrato);

    const std::vector<veltest::SeenRequest> entra = richieste("/auth/impronta/entra");
    ASSERT_EQ(entra.size(), 1u);
    EXPECT_FALSE(entra[0].hasHeader("X-Dash-Token"));
    const Json body = Json::parse(entra[0].body);
    EXPECT_EQ(body.value("key_id", ""), "kid-7");
    EXPECT_EQ(body.value("sfida", ""), "c-123");
    const QByteArray firma = QByteArray::fromBase64(QByteArray::fromStdString(body.value("firma", "")));
    EXPECT_TRUE(velplat::ed25519Verify(coppia.publicKey(), velimp::testoDaFirmareImpronta(QStringLiteral("kid-7"), QStringLiteral("c-123")), firma));
    EXPECT_FALSE(velplat::ed25519Verify(coppia.publicKey(), velimp::testoDaFirmareImpronta(QStringLiteral("kid-7"), QStringLiteral("c-124")), firma));

    EXPECT_TRUE(stato().isAuthenticated);
    EXPECT_EQ(stato().email, QStringLiteral("o@nord.it"));
    EXPECT_EQ(notifier.studioName, QStringLiteral("Nord Ink"));
    EXPECT_EQ(notifier.tokenDiSessione(), QStringLiteral("tok-q"));
    EXPECT_EQ(tokenSalvato(), QStringLiteral("tok-q"));
}

TEST_F(ImprontaStudioTest, BackEndRefusalsOfAQuickSignIn)
{
    struct Caso {
        const char* nome;
        veltest::FakeAnswer sfida;
        velimp::EsitoEntraImpronta atteso;
        bool chiaveResta;
    };
    const Caso casi[] = {
        {"unknown key", answer(404, R"({"error":"key_unknown"})"), velimp::EsitoEntraImpronta::chiaveTolta, false},
        {"server error", answer(500, "oops"), velimp::EsitoEntraImpronta::errore, true},
        {"no challenge", answer(200, R"({"sfida":""})"), velimp::EsitoEntraImpronta::errore, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ricorda(QStringLiteral("kid-7"));
        quando("/auth/impronta/sfida", {caso.sfida});
        auto servizio = vl::creaServizioImprontaAccesso(m_client);
        velimp::ServizioImprontaAccesso::Conferma conferma = [] { return si(); };
        velimp::ServizioImprontaAccesso::Accedi accedi = [](Json) { return si(); };
        EXPECT_EQ(veltest::waitOrThrow(servizio->entra(QStringLiteral("kid-7"), conferma, accedi)), caso.atteso);
        EXPECT_EQ(archivio().is_object(), caso.chiaveResta);
        EXPECT_TRUE(richieste("/auth/impronta/entra").empty());
    }
}

TEST_F(ImprontaStudioTest, ForgettingAndTurningOff)
{
    ricorda(QStringLiteral("kid-7"));
    veltest::waitOrThrow(m_servizio->dimentica(QStringLiteral("kid-7")));
    EXPECT_TRUE(archivio().is_null());
    EXPECT_TRUE(richieste("/auth/impronta/togli").empty());

    // Off with an owner session: the account's key is removed on the back end too.
    entraComeTitolare("tok-1");
    ricorda(QStringLiteral("kid-8"));
    m_servizio = vl::creaServizioImprontaAccesso(m_client);
    m_controller->spegni();
    allinea();
    const std::vector<veltest::SeenRequest> togli = richieste("/auth/impronta/togli");
    ASSERT_EQ(togli.size(), 1u);
    EXPECT_EQ(togli[0].header("X-Dash-Token"), "tok-1");
    EXPECT_EQ(Json::parse(togli[0].body).value("key_id", ""), "kid-8");
    EXPECT_TRUE(archivio().is_null());
}

TEST_F(ImprontaStudioTest, TheFormerSlotMovesToTheCurrentOne)
{
    veltest::waitOrThrow(m_store->write(vl::kImprontaAccessoV1, QStringLiteral(R"({"key_id":"k1","seme":"c2VtZQ=="})")));
    const QList<velimp::ChiaveImpronta> chiavi = veltest::waitOrThrow(m_servizio->carica());
    ASSERT_EQ(chiavi.size(), 1);
    EXPECT_EQ(chiavi.first().keyId, QStringLiteral("k1"));
    EXPECT_FALSE(veltest::waitOrThrow(m_store->read(vl::kImprontaAccessoV1)).has_value());
    EXPECT_EQ(archivio().value("key_id", ""), "k1");
}

TEST_F(ImprontaStudioTest, SensitiveActionsOnADeviceWithoutBiometrics)
{
    m_facolta->supporta = false;
    veltest::waitOrThrow(m_controller->carica());
    EXPECT_FALSE(veltest::waitOrThrow(vl::chiediImprontaStudio(QStringLiteral("Revoca dispositivo"), m_controller.get())));
    QString chiesta;
    m_controller->setConfermaEsplicita([&chiesta](QString azione) -> QCoro::Task<bool> {
        chiesta = azione;
        co_return true;
    });
    EXPECT_TRUE(veltest::waitOrThrow(vl::chiediImprontaStudio(QStringLiteral("Revoca dispositivo"), m_controller.get())));
    EXPECT_EQ(chiesta, QStringLiteral("Revoca dispositivo"));
}

TEST(TipoImprontaTest, KindFromAccountType)
{
    const std::pair<const char*, const char*> casi[] = {
        {"negozio", "negozio"}, {"shop", "negozio"}, {"scuola", "scuola"}, {"school", "scuola"},
        {"studio", "studio"},   {"artist", "studio"}, {"", "studio"}};
    for (const auto& [dato, atteso] : casi)
        EXPECT_EQ(vl::tipoImpronta(QString::fromLatin1(dato)), QString::fromLatin1(atteso)) << dato;
}

} // namespace

} // namespace impronta_accesso_studio_test
