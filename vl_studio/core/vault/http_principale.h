#pragma once
// The back end's choice of the studio's principal backup device: this device asks to become it
// ("scelta") or reports itself and asks who it is ("presenza"). Never fails: any failure reads
// as not the principal, with nothing known.

#include "vl_studio/core/vault/backup_al_giorno.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

class ApiClient;

// Requested at the back end's base address directly (not under "/dash").
inline constexpr char kPercorsoPrincipale[] = "/backup/principale";

// The body of a 200 answer: answered when an object with "ok" true and a "principale" object.
RispostaPrincipale leggiRispostaPrincipale(const nlohmann::ordered_json& corpo);

class HttpPrincipale {
public:
    // `idRoster`: this device's id in the studio's roster. `identitaBackup`: this installation's
    // 16-byte device backup identity.
    HttpPrincipale(std::shared_ptr<ApiClient> client, std::function<QCoro::Task<QString>()> idRoster,
                   std::function<QCoro::Task<QByteArray>()> identitaBackup);

    QCoro::Task<RispostaPrincipale> scegli() const;
    QCoro::Task<RispostaPrincipale> presenza() const;

private:
    QCoro::Task<RispostaPrincipale> chiedi(QString motivo) const;

    std::shared_ptr<ApiClient> m_client;
    std::function<QCoro::Task<QString>()> m_idRoster;
    std::function<QCoro::Task<QByteArray>()> m_identitaBackup;
};

} // namespace vl
