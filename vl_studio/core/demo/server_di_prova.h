#pragma once
// The guided demo's server: the first interceptor of the API client. While the demo is on it
// answers every request itself and nothing leaves the machine: door routes fail with the
// demo's readable error (and open the door), reads come from the canned answers, writes go to
// the in-memory studio. While the demo is off every request passes on untouched.
//
//   auto server = std::make_shared<vl::ServerDiProva>();
//   client.insertFirst(server);
//   server->setRisposte(std::make_shared<vl::RisposteProva>(vl::RisposteProva::daJson(testo)));
//   server->setMemoria(vl::MemoriaProva::nuova());
//
// Every decision is made synchronously inside the hook. UI thread only.

#include "vl_studio/core/api/api_interceptor.h"
#include "vl_studio/core/demo/memoria_prova.h"
#include "vl_studio/core/demo/risposte_prova.h"

#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace vl {

class ServerDiProva final : public ApiInterceptor {
public:
    // An empty store and a fresh memory: every read answers {"ok": true} until answers are set.
    ServerDiProva();

    QCoro::Task<ApiResponse> intercept(ApiRequest request, ApiNext next) override;

    // Replaced each time the demo is entered.
    void setRisposte(std::shared_ptr<RisposteProva> risposte);
    void setMemoria(std::shared_ptr<MemoriaProva> memoria);
    const std::shared_ptr<RisposteProva>& risposte() const { return m_risposte; }
    const std::shared_ptr<MemoriaProva>& memoria() const { return m_memoria; }

    // The answer the demo gives to a request it does not refuse.
    nlohmann::ordered_json rispondi(const QString& metodo, const QString& rotta, const QueryProva& query,
                                    const std::optional<nlohmann::ordered_json>& corpo);

private:
    std::optional<nlohmann::ordered_json> statoConsenso(const QString& rotta, const QueryProva& query) const;

    std::shared_ptr<RisposteProva> m_risposte;
    std::shared_ptr<MemoriaProva> m_memoria;
};

// The route of a request path: what follows the first "/dash" ("/" for a path ending in it),
// without one trailing "/", "/" when empty.
QString rottaDellaProva(const QString& percorso);

// Marks the messages of a conversation answer as already in `lingua`, so nothing is translated.
void segnaGiaTradotti(nlohmann::ordered_json& risposta, const QString& lingua);

// The language of the loaded text table, cut at "-" or "_".
QString linguaDellaProva();

// The refusal of a door route: the readable error the caller's phrase comes from.
std::exception_ptr erroreDellaPorta();

// The application's demo server (it installs it at start-up); none elsewhere, and then the
// guided tour's scripted events are skipped.
inline const velplat::Provider<std::shared_ptr<ServerDiProva>> serverDiProvaProvider(
    QStringLiteral("server_di_prova"), [](velplat::Ref&) { return std::shared_ptr<ServerDiProva>(); });

} // namespace vl
