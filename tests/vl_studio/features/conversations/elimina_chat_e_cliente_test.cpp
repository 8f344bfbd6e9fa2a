#include "finestra_con_back_end.h"

#include "vl_studio/features/conversations/elimina_chat_e_cliente.h"

#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"

#include "vel_impronta/lock/facolta_biometrica.h"
#include "vel_impronta/lock/impronta_controller.h"
#include "tests/support/scrigno_di_prova.h"

#include <QPointer>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

namespace elimina_chat_e_cliente_test {

namespace {

using conversazioni_finte::FinestraConBackEnd;
using Json = nlohmann::ordered_json;

// A desktop without biometrics: the identity check is the explicit question, answered here.
class SenzaBiometria final : public velimp::FacoltaBiometrica {
public:
    QCoro::Task<bool> dispositivoSupportato() override { co_return false; }
    QCoro::Task<bool> autentica(QString) override { co_return false; }
};

QCoro::Task<bool> rispondi(bool risposta, int* domande)
{
    ++*domande;
    co_return risposta;
}

// What the flow did with the device's store: whether it was opened at all, and how many
// requests the server had seen by then.
struct AperturaDeposito {
    int aperture = 0;
    size_t richiesteGiaViste = 0;
    bool fallisce = false;
};

QCoro::Task<std::shared_ptr<vl::DepositoLocale>> apriDeposito(AperturaDeposito* stato, veltest::FakeBackEnd* server)
{
    ++stato->aperture;
    stato->richiesteGiaViste = server->seen().size();
    if (stato->fallisce)
        throw std::runtime_error("deposito non apribile");
    co_return std::shared_ptr<vl::DepositoLocale>();
}

enum class Identita { conferma, rifiuta, nessunaDomanda };

class EliminaChatEClienteTest : public FinestraConBackEnd {
protected:
    void SetUp() override
    {
        FinestraConBackEnd::SetUp();
        m_vivo = root();
    }

    // With `trattieni` the server holds its answer until m_rilascia is set.
    velplat::ProviderContainer& avviaCon(int stato, Identita identita = Identita::conferma, bool trattieni = false)
    {
        auto* prefs = m_prefs.get();
        m_controller = std::make_unique<velimp::ImprontaController>(
            [prefs]() -> velplat::Preferences& { return *prefs; },
            std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<SenzaBiometria>()));
        veltest::waitOrThrow(m_controller->carica());
        if (identita != Identita::nessunaDomanda) {
            const bool risposta = identita == Identita::conferma;
            int* domande = &m_domandeIdentita;
            m_controller->setConfermaEsplicita([risposta, domande](QString) { return rispondi(risposta, domande); });
        }
        std::shared_ptr<veltest::ScrignoDiProva> scrigno = m_scrigno;
        AperturaDeposito* deposito = &m_deposito;
        veltest::FakeBackEnd** server = &m_serverGrezzo;
        std::vector<velplat::ProviderOverride> altri{
            vl::scrignoDispositivoProvider.overrideWithValue(scrigno),
            vl::mediaFileSystemProvider.overrideWithValue(
                std::make_shared<vl::IoMediaFileSystem>(velplat::AppFolders(m_cartella.path()))),
            vl::sessioneBusteProvider.overrideWith([scrigno](velplat::Ref& ref) {
                return std::make_shared<vl::SessioneBuste>(ref.read(vl::apiClientProvider), *scrigno);
            }),
            vl::depositoLocaleProvider.overrideWith(
                [deposito, server](velplat::Ref&) { return apriDeposito(deposito, *server); }),
        };
        velplat::ProviderContainer& container = avvia(
            [stato, trattieni, rilascia = &m_rilascia](const veltest::SeenRequest&, int) {
                for (int i = 0; trattieni && !rilascia->load() && i < 20000; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return veltest::answer(stato, stato < 300 ? R"({"ok": true})" : R"({"detail": "Cliente non eliminabile"})");
            },
            std::move(altri));
        m_serverGrezzo = m_server.get();
        return container;
    }

    std::shared_ptr<veltest::Esito<bool>> elimina(velplat::ProviderContainer& container)
    {
        QPointer<QWidget>* vivo = &m_vivo;
        return avvia(vl::conversations::eliminaChatECliente([vivo] { return vivo->data(); }, container,
                                                            QStringLiteral("39 333/1?x"), m_controller.get()));
    }

    void TearDown() override
    {
        m_rilascia = true;
        FinestraConBackEnd::TearDown();
        m_controller.reset();
    }

    QTemporaryDir m_cartella;
    std::shared_ptr<veltest::ScrignoDiProva> m_scrigno = std::make_shared<veltest::ScrignoDiProva>();
    std::unique_ptr<velimp::ImprontaController> m_controller;
    int m_domandeIdentita = 0;
    AperturaDeposito m_deposito;
    veltest::FakeBackEnd* m_serverGrezzo = nullptr;
    std::atomic<bool> m_rilascia{false};
    // The caller's screen as the flow sees it: null once "closed".
    QPointer<QWidget> m_vivo;
};

TEST_F(EliminaChatEClienteTest, DeletesOnTheServerFirstThenForgetsOnTheDevice)
{
    velplat::ProviderContainer& container = avviaCon(200);
    auto esito = elimina(container);
    click(QStringLiteral("vel_conferma_si"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_TRUE(*esito->value);
    EXPECT_EQ(m_domandeIdentita, 1);
    const auto inviate = viste("POST");
    ASSERT_EQ(inviate.size(), 1u);
    EXPECT_EQ(inviate.front().path, "/dash/privacy/delete-client");
    EXPECT_EQ(Json::parse(inviate.front().body), Json::parse(R"({"wa_user_id": "39 333/1?x", "confirmation": "DELETE"})"));
    EXPECT_EQ(m_deposito.aperture, 1) << "without a store on the device the flow still ends well";
    EXPECT_EQ(m_deposito.richiesteGiaViste, 1u) << "the device is touched only after the server answered";
    EXPECT_EQ(avviso(), std::make_pair(QStringLiteral("privacy.delete_client_done"), false));
}

TEST_F(EliminaChatEClienteTest, NothingIsDeletedUnlessBothQuestionsPass)
{
    const struct {
        const char* name;
        const char* tasto;
        Identita identita;
        int domandeIdentita;
    } casi[] = {
        {"confirmation cancelled", "vel_conferma_no", Identita::conferma, 0},
        {"identity refused", "vel_conferma_si", Identita::rifiuta, 1},
        {"no identity check available", "vel_conferma_si", Identita::nessunaDomanda, 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        m_domandeIdentita = 0;
        velplat::ProviderContainer& container = avviaCon(200, caso.identita);
        auto esito = elimina(container);
        click(QString::fromLatin1(caso.tasto));
        ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
        EXPECT_FALSE(*esito->value);
        EXPECT_EQ(m_domandeIdentita, caso.domandeIdentita);
        EXPECT_TRUE(m_server->seen().empty());
        EXPECT_EQ(m_deposito.aperture, 0);
        EXPECT_TRUE(avviso().first.isEmpty()) << "nothing is shown";
        ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
        ferma();
    }
}

TEST_F(EliminaChatEClienteTest, ARefusalOnTheServerLeavesTheDeviceAlone)
{
    velplat::ProviderContainer& container = avviaCon(403);
    auto esito = elimina(container);
    click(QStringLiteral("vel_conferma_si"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_EQ(viste("POST").size(), 1u);
    EXPECT_EQ(m_deposito.aperture, 0) << "nothing local is forgotten";
    EXPECT_TRUE(avviso().second);
    EXPECT_FALSE(avviso().first.isEmpty());
}

TEST_F(EliminaChatEClienteTest, AStoreThatCannotOpenAfterTheServerDeletionEndsInTheError)
{
    m_deposito.fallisce = true;
    velplat::ProviderContainer& container = avviaCon(200);
    auto esito = elimina(container);
    click(QStringLiteral("vel_conferma_si"));
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_EQ(viste("POST").size(), 1u);
    EXPECT_TRUE(avviso().second);
}

TEST_F(EliminaChatEClienteTest, AClosedScreenStillForgetsTheClientWithoutANotice)
{
    velplat::ProviderContainer& container = avviaCon(200, Identita::conferma, true);
    auto esito = elimina(container);
    click(QStringLiteral("vel_conferma_si"));
    ASSERT_TRUE(veltest::waitUntil([&] { return m_server->seen().size() == 1; }));
    m_vivo = nullptr;
    m_rilascia = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_TRUE(*esito->value);
    EXPECT_EQ(m_deposito.aperture, 1);
    EXPECT_TRUE(avviso().first.isEmpty());
}

TEST_F(EliminaChatEClienteTest, WithoutAScreenNothingStarts)
{
    velplat::ProviderContainer& container = avviaCon(200);
    m_vivo = nullptr;
    auto esito = elimina(container);
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->done; }));
    EXPECT_FALSE(*esito->value);
    EXPECT_TRUE(m_server->seen().empty());
}

} // namespace

} // namespace elimina_chat_e_cliente_test
