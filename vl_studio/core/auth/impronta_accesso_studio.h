#pragma once
// Quick login as the studio runs it: the key list in the secure store, the back end's
// operations over ApiClient, the application's one service, and the alignment arguments read
// from the session.
//
//   servizioImprontaAccessoProvider   the one ServizioImprontaAccesso
//   improntaAccessoControllerProvider the biometric controller (improntaStudio)

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_state.h"

#include "vel_impronta/sign_in/servizio_impronta_accesso.h"
#include "vel_impronta/lock/impronta_controller.h"

#include "platform/state/provider.h"

#include <memory>
#include <optional>

namespace vl {

inline const QString kImprontaAccessi = QStringLiteral("impronta_accessi_v2");
inline const QString kImprontaAccessoV1 = QStringLiteral("impronta_accesso_v1");

// The stored list under "impronta_accessi_v2" (strict: failures are thrown); a list left only
// under the former "impronta_accesso_v1" is moved over on reading.
class ArchivioPortachiavi final : public velimp::ArchivioChiaveImpronta {
public:
    QCoro::Task<std::optional<QString>> leggi() override;
    QCoro::Task<> scrivi(QString testo) override;
    QCoro::Task<> cancella() override;
};

// The back end's quick-login operations. Refusals become ErroreImpronta with the answer's
// "error" code, else "http_" + status (0 without an answer); other failures pass unchanged.
// The session token goes as the client's own (to its own origin only): a token given here only
// marks a call that needs the session.
class PortaImprontaHttp final : public velimp::PortaImpronta {
public:
    explicit PortaImprontaHttp(std::shared_ptr<ApiClient> client);

    QCoro::Task<QString> registra(QString publicKeyBase64, QString token) override;
    QCoro::Task<QString> sfida(QString keyId) override;
    QCoro::Task<nlohmann::ordered_json> entra(QString keyId, QString sfida, QString firmaBase64) override;
    QCoro::Task<> togli(QString keyId, QString token) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

// "negozio"/"shop" -> "negozio", "scuola"/"school" -> "scuola", anything else "studio".
QString tipoImpronta(const QString& accountType);

// What an alignment needs from the session, the controller, the last studio name and the
// session token (empty without one).
velimp::ArgomentiAllinea argomentiAllinea(const AuthState& stato, const velimp::ImprontaController& controller,
                                          const std::optional<QString>& studioName, const QString& token);

// The service over the secure store and `client`.
std::shared_ptr<velimp::ServizioImprontaAccesso> creaServizioImprontaAccesso(std::shared_ptr<ApiClient> client);
velimp::ImprontaController* controllerImprontaStudio();

inline const velplat::Provider<velimp::ImprontaController*> improntaAccessoControllerProvider(
    QStringLiteral("impronta_accesso_controller"), [](velplat::Ref&) { return controllerImprontaStudio(); });

inline const velplat::Provider<std::shared_ptr<velimp::ServizioImprontaAccesso>> servizioImprontaAccessoProvider(
    QStringLiteral("servizio_impronta_accesso"),
    [](velplat::Ref& ref) { return creaServizioImprontaAccesso(ref.watch(apiClientProvider)); });

} // namespace vl
