#pragma once
// How a revocation must be confirmed. Revoking takes a device's access away for good, so the
// user always copies a short code; revoking this device, or the last trusted one, also asks for
// the word "revoke".

#include "vl_studio/core/devices/riga_roster.h"

#include <QList>
#include <QString>

namespace vl {

enum class LivelloConferma { improntaRicopiata, improntaEParola };
enum class AvvisoRevoca { perdeAccesso, questoDispositivo, nessunFidatoRimasto, arruolamentoInAttesa };

struct DecisioneRevoca {
    bool consentita = false;
    LivelloConferma livello = LivelloConferma::improntaRicopiata;
    QList<AvvisoRevoca> avvisi;
    QString codiceDaRicopiare;
};

// The last group of the row's readable fingerprint, upper-cased; without a fingerprint the last
// four characters of the device id, upper-cased.
QString codiceDaRicopiarePer(const RigaRoster& riga);

DecisioneRevoca decidiRevoca(const RigaRoster& riga, const QString& mioDeviceId, const QList<RigaRoster>& roster);

// The typed code (trimmed, upper-cased) must equal the code to copy; at improntaEParola the typed
// word (trimmed, lower-cased) must also be "revoke".
bool revocaConfermata(const DecisioneRevoca& decisione, const QString& codiceScritto, const QString& parolaScritta);

} // namespace vl
