#pragma once
// The two seal formats, carried as standard base64 text:
//  VELEPOC1 (epoch seal): 18-byte header, 12-byte nonce, AES-256-GCM ciphertext, 16-byte tag;
//    associated data = header + UTF-8 context text. 46 bytes + payload.
//  VELWRAP1 (device wrap): 18-byte header, 32-byte ephemeral X25519 key, 12-byte nonce,
//    ciphertext, tag; the wrap key comes from X25519 + HKDF-SHA256 and is bound to scope,
//    scope reference, epoch and recipient device id. 78 bytes + payload (110 for a secret).
// Header: magic (8), version 1 (1), scope code (1; 0 for VELEPOC1), epoch (8, big-endian).
// Every rejection is a SigilloNonValido with its reason code.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/devices/ambito_chiave.h"
#include "vl_studio/core/devices/identita_dispositivo.h"
#include "vl_studio/core/devices/portachiavi_epoche.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

velplat::SecretBytes coniaSegretoDiStudio();

QCoro::Task<velplat::SecretBytes> derivaChiaveMessaggio(velplat::SecretBytes segretoConversazione,
                                                        QString riferimentoConversazione, qint64 epoca);

QCoro::Task<QString> sigillaConChiaveDiEpoca(QByteArray payload, velplat::SecretBytes chiave, QString contesto,
                                             qint64 epoca);
QCoro::Task<QByteArray> apriConChiaveDiEpoca(velplat::SecretBytes chiave, QString contesto, QString sigillo);

QCoro::Task<QString> sigillaVersoDispositivo(AmbitoChiave ambito, QString deviceIdDestinatario,
                                             QString pubblicaAccordoDestinatario, qint64 epoca,
                                             QString riferimentoAmbito, velplat::SecretBytes segreto);
QCoro::Task<velplat::SecretBytes> apriVersoDispositivo(std::shared_ptr<IdentitaDispositivo> identita,
                                                       AmbitoChiave ambito, QString proprioDeviceId, qint64 epoca,
                                                       QString riferimentoAmbito, QString wrap);

// Header readers, for either format.
QString magicDiUnSigillo(const QString& sigillo);
std::optional<AmbitoChiave> ambitoDiUnSigillo(const QString& sigillo);
qint64 epocaDiUnSigillo(const QString& sigillo);

} // namespace vl
