#pragma once
// What quick login needs from outside: the archive of the stored key list and the back end's
// quick-login operations. The studio fills both (secure store, HTTP client).

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace velimp {

// Where the stored text of the key list lives. Failures are thrown.
class ArchivioChiaveImpronta {
public:
    virtual ~ArchivioChiaveImpronta() = default;
    virtual QCoro::Task<std::optional<QString>> leggi() = 0;
    virtual QCoro::Task<> scrivi(QString testo) = 0;
    virtual QCoro::Task<> cancella() = 0;
};

// The back end's quick-login operations. Refusals are thrown as ErroreImpronta.
class PortaImpronta {
public:
    virtual ~PortaImpronta() = default;
    // Registers the 32-byte public key (standard base64) for the session of `token`; the key id.
    virtual QCoro::Task<QString> registra(QString publicKeyBase64, QString token) = 0;
    // A fresh challenge for `keyId`.
    virtual QCoro::Task<QString> sfida(QString keyId) = 0;
    // Trades the signed challenge for a session answer (token, studio_id, email, ...).
    virtual QCoro::Task<nlohmann::ordered_json> entra(QString keyId, QString sfida, QString firmaBase64) = 0;
    // Removes `keyId` on the back end for the session of `token`.
    virtual QCoro::Task<> togli(QString keyId, QString token) = 0;
};

} // namespace velimp
