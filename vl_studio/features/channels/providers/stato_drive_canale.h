#pragma once
// The studio's Google Drive as a backup place, as the back end reports it, and the provider
// that reads it. The provider never fails: a failed read becomes a disconnected place that
// carries the failure's text in `errore`, so a screen shows nothing instead of an error.
//
//   const auto drive = container.read(vl::driveCanaleProvider); // AsyncValue<StatoDriveCanale>
//   if (drive.hasValue() && drive.value().driveConnesso) ...

#include "platform/state/future_provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::channels {

struct StatoDriveCanale {
    bool driveConnesso = false;
    bool ambitoIsolato = false;
    std::optional<QString> account;
    qint64 backupByte = 0;
    qint64 backupFile = 0;
    std::optional<qint64> quotaTotaleByte;
    std::optional<qint64> quotaUsataByte;
    std::optional<QString> spazioErrore;
    std::optional<QString> errore; // the text of a failed read
    bool spazioPresente = false;   // whether the answer's "spazio" was an object

    // Reads the answer of GET "/channels/google/drive". Booleans count only when exactly true;
    // texts only when they are texts; "spazio" that is not an object counts as empty.
    static StatoDriveCanale dalContratto(const nlohmann::ordered_json& risposta);
    // The state of a read that failed with `testo`.
    static StatoDriveCanale fallito(const QString& testo);

    // Total minus used, kept between 0 and the total; absent when either quota is.
    std::optional<qint64> byteLiberi() const;

    bool operator==(const StatoDriveCanale&) const = default;
};

// Read once and kept; thrown away by the refresh of the cloud entry, the Google connection
// flows and the realtime section "canali".
extern const velplat::FutureProvider<StatoDriveCanale> driveCanaleProvider;

} // namespace vl::channels
