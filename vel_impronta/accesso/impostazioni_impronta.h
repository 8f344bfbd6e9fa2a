#pragma once
// The fixed values of the quick-login protocol, shared by the signing code and its tests.

#include <QByteArray>
#include <QString>

namespace velimp {

// Begins every signed text; the back end checks signatures against the same label, so it is a
// build setting (VELIMP_PROTOCOL_LABEL) rather than a literal here.
inline constexpr char kEtichettaProtocolloImpronta[] = VELIMP_PROTOCOL_LABEL;

// The device label sent with a new key: the platform this build runs on.
#ifdef _WIN32
inline constexpr char kEtichettaDispositivo[] = "windows";
#else
inline constexpr char kEtichettaDispositivo[] = "linux";
#endif

// Remembered accounts kept on one device.
inline constexpr int kMassimoAccountRicordati = 6;

// The UTF-8 bytes that are signed for `keyId` and the back end's `sfida`: the protocol label,
// a line feed, the key id, a line feed, the challenge.
QByteArray testoDaFirmareImpronta(const QString& keyId, const QString& sfida);

} // namespace velimp
