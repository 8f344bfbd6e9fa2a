#pragma once
// Short-lived Google Drive access tokens, minted by the back end from the studio's Google
// connection: the application never holds the Google credentials. The server minter keeps the
// last token until a minute before it expires, and forgets it when Drive refuses it (401).
// Every failure is a BackupTargetException whose state tells why Drive cannot be used.

#include "vl_studio/core/api/chiamata_conio_drive.h"
#include "vl_studio/core/vault/backup_target.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// A token is used only while at least this much validity remains.
inline constexpr qint64 kMargineGettoneMs = 60000;

struct GettoneDrive {
    QString accessToken;
    // Milliseconds since the Unix epoch, on this device's clock.
    qint64 scadenzaMs = 0;
    std::optional<QString> cartellaId;
    std::optional<QString> cartellaNome;

    bool valido(qint64 oraMs) const;
    // Never shows the token.
    QString toString() const;
};

class ConioGettoneDrive {
public:
    virtual ~ConioGettoneDrive() = default;
    // A token valid for at least one more minute.
    virtual QCoro::Task<GettoneDrive> conia() = 0;
    // Drops a cached token that Drive refused; minters without a cache ignore it.
    virtual void dimentica() {}
};

// Milliseconds since the Unix epoch.
using OrologioMs = std::function<qint64()>;

// The expiry of a token answer: now + "expires_in" seconds when that is an integer above 0,
// else the instant of the ISO 8601 text "expires_at" (local time when it names no zone).
std::optional<qint64> scadenzaDa(const nlohmann::ordered_json& risposta, qint64 oraMs);
// The reason a minting error text stands for (not connected, refused, unreachable, ...).
BackupTargetMotivo motivoDaErroreConio(const QString& errore);

class ConioGettoneDriveServer final : public ConioGettoneDrive {
public:
    // `chiamata` is the back-end call (chiamataConioDrive over the session's ApiClient). This
    // object must outlive every call it started.
    explicit ConioGettoneDriveServer(ChiamataConioDrive chiamata, OrologioMs ora = {});

    QCoro::Task<GettoneDrive> conia() override;
    void dimentica() override { m_cache.reset(); }

private:
    ChiamataConioDrive m_chiamata;
    OrologioMs m_ora;
    std::optional<GettoneDrive> m_cache;
};

} // namespace vl
