#pragma once
// The HKDF infos of the backup keys. Every stored snapshot depends on them: changing one makes
// every snapshot written with the old value unreadable, on every device.

namespace vl::etichette {

// Backup key from the recovery code bytes.
inline constexpr char kChiaveBackup[] = "vlsbak1-backup-k";
// Snapshot key; the decimal series number follows directly.
inline constexpr char kChiaveSnapshot[] = "vlsbak1-snap-k:";
// Nonce of the sealed index.
inline constexpr char kNonceIndice[] = "vlsbak1-index-n";
// Nonce of one chunk; the decimal chunk index follows directly.
inline constexpr char kNoncePezzo[] = "vlsbak1-chunk-nonce-1:";

static_assert(sizeof(kChiaveBackup) - 1 == 16);
static_assert(sizeof(kChiaveSnapshot) - 1 == 15);
static_assert(sizeof(kNonceIndice) - 1 == 15);
static_assert(sizeof(kNoncePezzo) - 1 == 22);

} // namespace vl::etichette
