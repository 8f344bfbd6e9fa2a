#pragma once
// A device to which epoch secrets may be wrapped, as the relay lists it.

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

struct DestinatarioSigillo {
    QString deviceId;
    QString ikPub;
    QString ekPub;
    QString ekSig;

    // Only an object with all four texts ("device_id", "ik_pub", "ek_pub", "ek_sig") non-empty
    // after trimming gives a recipient.
    static std::optional<DestinatarioSigillo> daJson(const nlohmann::ordered_json& valore);
    // The recipients of an array's elements; anything but an array gives none.
    static QList<DestinatarioSigillo> elencoDaJson(const nlohmann::ordered_json& valore);

    // Genuine when the keys decode, the device id is the one of `studioId` and the identity
    // key, and the agreement key signature verifies. Any error gives false.
    bool verifica(const QString& studioId) const;

    // "DestinatarioSigillo(<device id>)".
    QString toString() const;
};

} // namespace vl
