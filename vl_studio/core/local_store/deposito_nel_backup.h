#pragma once
// The local store as one entry of a backup snapshot ("deposito/schede.db"), and putting such
// an entry back. The rows stay sealed inside; a restored file is readable only with the
// master key it was written under.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

class DepositoLocale;
class IoMediaFileSystem;

inline const QString kPercorsoDepositoNelBackup = QStringLiteral("deposito/schede.db");

// An in-memory snapshot entry: path, bytes and metadata {"byte", "versione_deposito"}.
struct VoceDeposito {
    QString percorso;
    QByteArray byte;
    nlohmann::ordered_json meta;
};

// The store file, read while `deposito` holds no connection to it; nothing when there is no
// file or it is empty.
QCoro::Task<std::optional<VoceDeposito>> raccogliDeposito(DepositoLocale& deposito);
QCoro::Task<std::optional<VoceDeposito>> voceDelDeposito(const IoMediaFileSystem& fileSystem, QString percorso,
                                                         int versione);
// Writes `byte` beside the target, checks that it is a sound store file of a version this
// system knows, and only then puts it in place of the target (whose stale write-ahead log is
// removed with it). A refused copy leaves the target untouched and fails with DepositoChiuso.
// The store must not be open on the target meanwhile (see DepositoLocale::aFileFermo).
QCoro::Task<> rimettiDeposito(QByteArray byte, const IoMediaFileSystem& fileSystem, QString percorso);

} // namespace vl
