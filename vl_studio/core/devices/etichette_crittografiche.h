#pragma once
// Every fixed label that goes into a key derivation, MAC or id of the device keys, seals,
// media blobs and store rows. They are part of the stored and exchanged formats: changing
// one makes every device, blob and row made with the old value unreadable.

#include <QByteArray>
#include <QByteArrayView>

namespace vl {

namespace etichette {

// Device keys: HKDF salt naming the roster key family, and the infos of the two keys.
inline constexpr char kFamigliaRoster[] = "vel-roster-keys-v1";
inline constexpr char kChiaveIdentita[] = "vel-device-ik-v1";
inline constexpr char kChiaveAccordo[] = "vel-device-ek-v1";

// Seals: message keys of conversation epochs, and device wraps.
inline constexpr char kChiaveMessaggio[] = "vel-msg-key-v1";
inline constexpr char kWrapDispositivo[] = "vel-dev-wrap-v1";

// Media blobs: HKDF info of the blob keys (12 bytes) and first bytes of the trailer MAC (20).
inline constexpr char kChiaviMedia[] = "VELBLOB1keys";
inline constexpr char kCodaMedia[] = "VELBLOB1-trailer-mac";
static_assert(sizeof(kChiaviMedia) - 1 == 12);
static_assert(sizeof(kCodaMedia) - 1 == 20);

// Store rows: HKDF salt (18 bytes) and info (11) of the store keys, key-id label (12).
inline constexpr char kSaleDeposito[] = "vel-deposito-v1-kd";
inline constexpr char kInfoDeposito[] = "vel-dep-key";
inline constexpr char kIdChiaveDeposito[] = "vel-dep-kid1";
static_assert(sizeof(kSaleDeposito) - 1 == 18);
static_assert(sizeof(kInfoDeposito) - 1 == 11);
static_assert(sizeof(kIdChiaveDeposito) - 1 == 12);

// The label hashed into device ids. It is a build setting (VL_DEVICE_ID_LABEL) because it
// must equal the back end's.
QByteArray deviceId();

} // namespace etichette

} // namespace vl
