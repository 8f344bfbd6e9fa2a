#pragma once
// The fixed values of the quick-login protocol, shared by the signing code and its tests. The
// two labels are device preferences whose defaults are the constants below: signing and
// registration read them through etichettaProtocolloImpronta / etichettaDispositivoImpronta,
// and tests read the same functions, so a changed setting is what gets signed and sent.

#include <QByteArray>
#include <QString>

namespace velplat {
class Preferences;
}

namespace velimp {

// Begins every signed text; the back end checks signatures against the same label, so its
// default is a build setting (VELIMP_PROTOCOL_LABEL) rather than a literal here.
inline constexpr char kEtichettaProtocolloImpronta[] = VELIMP_PROTOCOL_LABEL;

// The device label sent with a new key: the platform this build runs on.
#ifdef _WIN32
inline constexpr char kEtichettaDispositivo[] = "windows";
#else
inline constexpr char kEtichettaDispositivo[] = "linux";
#endif

// The preferences that hold the two labels; missing or blank means the constant above.
inline const QString kPrefEtichettaProtocollo = QStringLiteral("impronta.etichetta_protocollo");
inline const QString kPrefEtichettaDispositivo = QStringLiteral("impronta.etichetta_dispositivo");

// Remembered accounts kept on one device.
inline constexpr int kMassimoAccountRicordati = 6;

// The label in `preferenze` (nullptr: none), else kEtichettaProtocolloImpronta.
QString etichettaProtocolloImpronta(const velplat::Preferences* preferenze);
// The label in `preferenze` (nullptr: none), else kEtichettaDispositivo.
QString etichettaDispositivoImpronta(const velplat::Preferences* preferenze);

// The UTF-8 bytes that are signed for `keyId` and the back end's `sfida`: `etichetta`, a line
// feed, the key id, a line feed, the challenge.
QByteArray testoDaFirmareImpronta(const QString& etichetta, const QString& keyId, const QString& sfida);
// The same with the default label.
QByteArray testoDaFirmareImpronta(const QString& keyId, const QString& sfida);

} // namespace velimp
