#pragma once
// The device identity: an Ed25519 signing pair ("ik") and an X25519 agreement pair ("ek"),
// both derived from the 32-byte device seed, with the published public keys, the device id
// per studio and the fingerprint people compare.

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/crypto/x25519_key_pair.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

class ChiaviPubblicheDispositivo {
public:
    ChiaviPubblicheDispositivo(QString ikPub, QString ekPub, QString ekSig);

    const QString& ikPub() const { return m_ikPub; }
    const QString& ekPub() const { return m_ekPub; }
    const QString& ekSig() const { return m_ekSig; }

    // {"ik_pub": ..., "ek_pub": ..., "ek_sig": ...}: the enrolment body.
    nlohmann::ordered_json comeCorpo() const;
    // "ChiaviPubblicheDispositivo(<fingerprint>)".
    QString toString() const;

private:
    QString m_ikPub;
    QString m_ekPub;
    QString m_ekSig;
};

class IdentitaDispositivo {
public:
    // Throws std::invalid_argument unless the seed is 32 bytes.
    explicit IdentitaDispositivo(velplat::SecretBytes seme);
    IdentitaDispositivo(const IdentitaDispositivo&) = delete;
    IdentitaDispositivo& operator=(const IdentitaDispositivo&) = delete;

    const ChiaviPubblicheDispositivo& chiaviPubbliche();
    QString deviceId(const QString& studioId);
    QString impronta();
    // The 32 raw bytes of the agreement public key.
    QByteArray pubblicaDiAccordo();
    // X25519 with another device's 32-byte agreement public key; the raw shared secret.
    // Throws velplat::CryptoInputError for a key that gives no usable secret.
    velplat::SecretBytes accordoCon(QByteArrayView altraPubblica);
    // Signs with the identity key (pure Ed25519).
    QByteArray firma(QByteArrayView messaggio);

    // Never shows the seed or a key.
    QString toString() const;

private:
    const velplat::Ed25519KeyPair& coppiaFirma();
    const velplat::X25519KeyPair& coppiaAccordo();

    velplat::SecretBytes m_seme;
    std::optional<velplat::Ed25519KeyPair> m_coppiaFirma;
    std::optional<velplat::X25519KeyPair> m_coppiaAccordo;
    std::optional<ChiaviPubblicheDispositivo> m_chiaviPubbliche;
};

// 32 bytes from the secure random source (device seed, store master key).
velplat::SecretBytes generaSemeDispositivo();

// A stored seed or public key text: trimmed, strict base64 of 32 bytes, or of 44 bytes (a
// DER SubjectPublicKeyInfo) whose last 32 are taken; anything else gives nothing.
std::optional<QByteArray> grezzaDaBase64(const std::optional<QString>& testo);
// Trimmed strict base64 of exactly 64 bytes (a signature), else nothing.
std::optional<QByteArray> grezzaDaBase64Lunga(const QString& testo);

// 32 lower-case hex characters: SHA-256 of "<label>|<studio id>|<ik_pub text>", both trimmed;
// the empty text when either is blank.
QString deviceIdDa(const QString& studioId, const QString& ikPub);
// Eight groups of four upper-case hex digits of SHA-256 of the raw key; empty when the key
// text does not decode.
QString improntaLeggibile(const QString& ikPub);

} // namespace vl
