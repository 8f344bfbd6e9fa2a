#pragma once
// Sealed store rows, "VELDEP1": magic (7), version 1 (1), key id (4), nonce (12), AES-256-GCM
// ciphertext, tag (16); at least 40 bytes. The associated data "VELDEP1|1|<row id>|<kind>"
// binds a row to its id and kind. Every refusal is a DepositoChiuso.

#include "vl_studio/core/local_store/chiavi_deposito.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

namespace vl {

// Row kinds in use.
namespace tipoBusta {
inline const QString scheda = QStringLiteral("scheda");
inline const QString lista = QStringLiteral("lista");
inline const QString bustaAperta = QStringLiteral("busta_aperta");
inline const QString testoArchivio = QStringLiteral("testo_archivio");
} // namespace tipoBusta

// The first 4 bytes of HMAC-SHA256(chiaveValori, key-id label).
QByteArray idChiaveDeposito(const ChiaviDeposito& chiavi);

QCoro::Task<QByteArray> sigillaBusta(QByteArray chiaro, ChiaviDeposito chiavi, QString tipo, QString idRiga);
// `valore` must be a JSON object.
QCoro::Task<QByteArray> sigillaJson(ChiaviDeposito chiavi, QString tipo, nlohmann::ordered_json valore, QString idRiga);
QCoro::Task<QByteArray> apriBusta(QByteArray riga, ChiaviDeposito chiavi, QString tipo, QString idRiga);
// The row's JSON object; malformed UTF-8 or JSON (a number out of range too) passes through
// as nlohmann's parse error.
QCoro::Task<nlohmann::ordered_json> apriJson(QByteArray riga, ChiaviDeposito chiavi, QString tipo, QString idRiga);

} // namespace vl
