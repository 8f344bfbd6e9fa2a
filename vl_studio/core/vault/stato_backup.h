#pragma once
// The device's memory of its backups (highest series used, when a snapshot last reached a
// destination, the last run's outcome per destination), kept whole as one JSON value in the
// vault's secure store. The value is immutable: every change makes a new one.

#include "platform/securestore/secure_store.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

inline constexpr char kChiaveStatoBackup[] = "vel_vault_stato_v1";
inline constexpr char kChiaveCartellaFile[] = "vel_vault_cartella_file_v1";
// The last error of a run that no destination accepted.
inline constexpr char kErroreNessunaDestinazione[] = "nessuna destinazione ha ricevuto lo snapshot";

// Named values of StatoBackup::copiaCon; a value left absent keeps the current one.
struct ModificheStato {
    std::optional<qint64> serieAlta;
    std::optional<qint64> ultimoCompletoMs;
    std::optional<qint64> ultimoQualsiasiMs;
    std::optional<qint64> ultimoCloudMs;
    std::optional<qint64> ultimaProvaMs;
    std::optional<bool> ultimaProvaRiuscita;
    std::optional<QMap<QString, QString>> esitiPerDestinazione;
    std::optional<QStringList> ultimeMancanze;
    std::optional<QString> ultimoErrore;
    bool azzeraErrore = false;
};

struct StatoBackup {
    qint64 serieAlta = 0;
    std::optional<qint64> ultimoCompletoMs;
    std::optional<qint64> ultimoQualsiasiMs;
    std::optional<qint64> ultimoCloudMs;
    std::optional<qint64> ultimaProvaMs;
    bool ultimaProvaRiuscita = false;
    bool codiceMostrato = false;
    std::optional<qint64> codiceVerificatoMs;
    // Destination id -> reason text key of its last run.
    QMap<QString, QString> esitiPerDestinazione;
    std::optional<QString> ultimoErrore;
    QStringList ultimeMancanze;

    // A non-object gives the default state; a key of the wrong type throws
    // std::invalid_argument.
    static StatoBackup daJson(const nlohmann::ordered_json& valore);
    // All eleven keys in their fixed order, absent values as null.
    nlohmann::ordered_json comeJson() const;
    // Times are never cleared and the highest series never decreases.
    StatoBackup copiaCon(const ModificheStato& modifiche) const;

    std::optional<QDateTime> ultimoCompleto() const;
    std::optional<QDateTime> ultimoQualsiasi() const;
    std::optional<QDateTime> ultimoCloud() const;
    std::optional<QDateTime> ultimaProva() const;

    bool operator==(const StatoBackup&) const = default;
};

// Reads and writes the backup state and the chosen folder of the "file" destination in the
// vault's secure store. The store must outlive this object.
class ArchivioStatoBackup {
public:
    explicit ArchivioStatoBackup(velplat::SecureStore& archivio);

    // Never fails: absent, unreadable or wrongly typed values give the default state.
    QCoro::Task<StatoBackup> leggi();
    // Like leggi, but a failing secure store reaches the caller: for callers that must not
    // mistake a store they could not read for a fresh one.
    QCoro::Task<StatoBackup> leggiRigoroso();
    QCoro::Task<> scrivi(StatoBackup stato);
    // The folder the user chose for the "file" destination; nothing when none.
    QCoro::Task<std::optional<QString>> cartellaFile();

private:
    velplat::SecureStore& m_archivio;
};

} // namespace vl
