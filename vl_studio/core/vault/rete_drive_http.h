#pragma once
// The one HTTP transport of every Google Drive request of the vault. An exchange becomes a
// plain record (status, raw body, headers); no HTTP status ever throws, and a request that got
// no answer at all (time-out, refused connection, the demo's guard) becomes status 0 with a
// short text naming why. Callers add the "Authorization" header themselves and decide what a
// status means; statoDaRisposta turns a failed answer into a destination state.
//
//   ReteDriveHttp rete;                       // https://www.googleapis.com
//   const QUrl url = rete.indirizzo("/drive/v3/about", {{"fields", "storageQuota"}});
//   RispostaDrive r = co_await rete.invia({{"Authorization", "Bearer " + token}}, "GET", url);

#include "vl_studio/core/vault/backup_target.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

class ClientHttp;

using IntestazioniDrive = QMap<QString, QString>;
using QueryDrive = QList<QPair<QString, QString>>;

inline const QUrl kDriveHostPredefinito = QUrl(QStringLiteral("https://www.googleapis.com"));

struct RispostaDrive {
    // 0 when no HTTP answer arrived.
    int status = 0;
    // As received; for status 0 the UTF-8 text naming the transport failure.
    QByteArray corpo;
    // Names in lower case, each with its first value.
    IntestazioniDrive intestazioni;

    // The body's JSON object; an empty object for anything else (empty, a list, bad UTF-8...).
    nlohmann::ordered_json json() const;
    bool riuscita() const { return status >= 200 && status <= 299; }
};

// The destination state of an answer the caller found unsuccessful: status 0 is `rete`, 401
// `tokenScaduto`, 403 about a quota `spazioEsaurito`, anything else `errore` with the status.
BackupTargetStato statoDaRisposta(const RispostaDrive& risposta);

// One path segment taken from data (a file id), percent-encoded so it stays one segment.
QString segmentoDrive(const QString& valore);

// A value inside a Drive search query ("name='...'"): backslash and single quote escaped.
QString perQueryDrive(QString valore);

class ReteDriveHttp {
public:
    // `host` is the Drive REST host every vault request goes to (tests point it at 127.0.0.1).
    explicit ReteDriveHttp(QUrl host = kDriveHostPredefinito);
    ~ReteDriveHttp();
    ReteDriveHttp(const ReteDriveHttp&) = delete;
    ReteDriveHttp& operator=(const ReteDriveHttp&) = delete;

    // The host followed by `percorso` (already percent-encoded where it carries an id: see
    // segmentoDrive), with the query values URL-encoded.
    QUrl indirizzo(const QString& percorso, const QueryDrive& query = {}) const;

    // Redirects are followed only for "GET", so an upload's 308 reaches the caller as it is.
    // Failures other than a missing answer pass through.
    QCoro::Task<RispostaDrive> invia(IntestazioniDrive intestazioni, QByteArray metodo, QUrl url,
                                     std::optional<QByteArray> corpo = std::nullopt) const;
    // A "GET" of the bytes [inizio, fine) with a "Range" header.
    QCoro::Task<RispostaDrive> scaricaIntervallo(QUrl url, IntestazioniDrive intestazioni, qint64 inizio,
                                                 qint64 fine) const;

private:
    QUrl m_host;
    std::shared_ptr<ClientHttp> m_client;
};

} // namespace vl
