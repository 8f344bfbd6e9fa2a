#pragma once
// The bench of the call tests: a fake back end that plays the call service on 127.0.0.1, a
// realtime stream the test feeds, a fake audio engine with canned SDP, and short call timers.

#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include "vl_studio/features/conversations/calls/chiamate_wa_repository.h"
#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"
#include "vl_studio/features/conversations/calls/tempi_chiamate.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/utils/carico_condiviso.h"

#include "platform/state/provider_container.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace banco_chiamate {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

inline const QString kOfferta = QStringLiteral("v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\ns=offerta-finta\r\n");
inline const QString kRisposta = QStringLiteral("v=0\r\no=- 3 4 IN IP4 127.0.0.1\r\ns=risposta-finta\r\n");

// An engine with canned SDP. A gate, when set, holds the offer or the answer until opened.
class MotoreFinto final : public MotoreAudioChiamata {
public:
    std::optional<MotivoNoAudio> guasto;
    bool rispostaRifiutata = false;
    std::shared_ptr<vl::CaricoCondiviso> cancello;
    std::optional<QString> offertaRicevuta;
    QString rispostaApplicata;
    int chiusure = 0;
    std::optional<bool> ultimoMuto;
    std::optional<bool> ultimoAltoparlante;

    QCoro::Task<QString> preparaOfferta() override
    {
        co_await attendiCancello();
        if (guasto)
            throw ErroreAudioChiamata(*guasto, QStringLiteral("finto"));
        co_return kOfferta;
    }
    QCoro::Task<QString> rispondiAOfferta(QString offerta) override
    {
        offertaRicevuta = offerta;
        co_await attendiCancello();
        if (guasto)
            throw ErroreAudioChiamata(*guasto, QStringLiteral("finto"));
        co_return kRisposta;
    }
    QCoro::Task<> applicaRisposta(QString risposta) override
    {
        if (rispostaRifiutata)
            throw ErroreAudioChiamata(MotivoNoAudio::connessione, QStringLiteral("finto"));
        rispostaApplicata = risposta;
        co_return;
    }
    QCoro::Task<> muto(bool acceso) override
    {
        ultimoMuto = acceso;
        co_return;
    }
    QCoro::Task<> altoparlante(bool acceso) override
    {
        ultimoAltoparlante = acceso;
        co_return;
    }
    QCoro::Task<> chiudi() override
    {
        ++chiusure;
        co_return;
    }

private:
    QCoro::Task<> attendiCancello()
    {
        if (const std::shared_ptr<vl::CaricoCondiviso> c = cancello)
            co_await c->attendi();
    }
};

// The call service on a fake back end: each answer is set per "METHOD path" (the path after
// the API base, "/dash" included), with the service's usual answers by default.
class ServerChiamate {
public:
    ServerChiamate()
    {
        rispondi("POST", "/dash/chat/wa-call/avvia", 200, R"({"ok":true,"call_id":"c-out-1"})");
        rispondi("GET", "/dash/chat/wa-call/permesso", 200, R"({"stato":"no_permission"})");
    }

    void rispondi(const std::string& metodo, const std::string& percorso, int status, std::string corpo,
                  std::chrono::milliseconds ritardo = std::chrono::milliseconds(0))
    {
        veltest::FakeAnswer risposta = veltest::answer(status, std::move(corpo));
        risposta.delay = ritardo;
        const std::lock_guard lock(m_mutex);
        m_risposte[metodo + " " + percorso] = risposta;
    }

    // The requests seen for one method and path, in order.
    std::vector<veltest::SeenRequest> viste(const std::string& metodo, const std::string& percorso) const
    {
        std::vector<veltest::SeenRequest> esito;
        for (const veltest::SeenRequest& vista : server.seen())
            if (vista.method == metodo && vista.path == percorso)
                esito.push_back(vista);
        return esito;
    }

    // The back end has received the hang-up of `callId`.
    bool chiusa(const std::string& callId) const
    {
        return !viste("POST", "/dash/chat/wa-call/" + callId + "/chiudi").empty();
    }

    std::shared_ptr<vl::ApiClient> client()
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), QStringLiteral("admin"));
        m_clienti.push_back(client);
        return client;
    }

    // Every client made here is gone (no request of theirs is still running).
    bool clientiChiusi() const
    {
        for (const auto& client : m_clienti)
            if (!client.expired())
                return false;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, veltest::FakeAnswer> m_risposte;
    std::vector<std::weak_ptr<vl::ApiClient>> m_clienti;

public:
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& richiesta, int) {
        const std::lock_guard lock(m_mutex);
        const auto it = m_risposte.find(richiesta.method + " " + richiesta.path);
        if (it != m_risposte.end())
            return it->second;
        return veltest::answer(200, R"({"ok":true})");
    }};
};

// A provider scope over the fake back end, the test's stream and fake engines.
class Banco {
public:
    explicit Banco(TempiChiamate tempi = tempiBrevi())
    {
        const auto client = server.client();
        servizio = std::make_shared<vl::WsService>(client);
        motori = std::make_shared<std::vector<std::shared_ptr<MotoreFinto>>>();
        auto elenco = motori;
        auto preparazione = preparaMotore;
        FabbricaMotoreAudio fabbrica = [elenco, preparazione]() -> std::shared_ptr<MotoreAudioChiamata> {
            auto motore = std::make_shared<MotoreFinto>();
            if (*preparazione)
                (*preparazione)(*motore);
            elenco->push_back(motore);
            return motore;
        };
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(client),
            vl::wsServiceProvider.overrideWithValue(servizio),
            motoreAudioChiamataProvider.overrideWithValue(fabbrica),
            tempiChiamateProvider.overrideWithValue(tempi),
        });
    }

    // Hang-ups are posted detached from their call: let the last of them finish, so the client
    // and its connections go before the fake back end does.
    ~Banco()
    {
        container.reset();
        servizio.reset();
        veltest::waitUntil([&] { return server.clientiChiusi(); }, std::chrono::seconds(10));
    }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    // Long enough that nothing ends by itself unless a test shortens it.
    static TempiChiamate tempiBrevi()
    {
        TempiChiamate tempi;
        tempi.squillo = std::chrono::minutes(5);
        tempi.chiusuraPannello = std::chrono::milliseconds(50);
        tempi.attesaSistema = std::chrono::milliseconds(50);
        tempi.battito = std::chrono::milliseconds(1000);
        return tempi;
    }

    void emetti(const char* tipo, Json dati)
    {
        dati["type"] = tipo;
        servizio->events().emetti(vl::WsEvent{QString::fromUtf8(tipo), std::move(dati)});
    }

    // The engine the last call was given.
    MotoreFinto& motore() const { return *motori->back(); }

    ServerChiamate server;
    std::shared_ptr<vl::WsService> servizio;
    std::shared_ptr<std::vector<std::shared_ptr<MotoreFinto>>> motori;
    // Runs on every new engine before a call gets it.
    std::shared_ptr<std::function<void(MotoreFinto&)>> preparaMotore =
        std::make_shared<std::function<void(MotoreFinto&)>>();
    std::unique_ptr<velplat::ProviderContainer> container;
};

} // namespace banco_chiamate
