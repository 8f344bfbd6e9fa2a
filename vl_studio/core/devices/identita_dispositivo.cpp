#include "vl_studio/core/devices/identita_dispositivo.h"

#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/secure_random.h"
#include "platform/crypto/sha256.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"

#include <QStringList>

#include <stdexcept>

namespace vl {

ChiaviPubblicheDispositivo::ChiaviPubblicheDispositivo(QString ikPub, QString ekPub, QString ekSig)
    : m_ikPub(std::move(ikPub))
    , m_ekPub(std::move(ekPub))
    , m_ekSig(std::move(ekSig))
{
}

nlohmann::ordered_json ChiaviPubblicheDispositivo::comeCorpo() const
{
    return nlohmann::ordered_json{
        {"ik_pub", m_ikPub.toStdString()},
        {"ek_pub", m_ekPub.toStdString()},
        {"ek_sig", m_ekSig.toStdString()},
    };
}

QString ChiaviPubblicheDispositivo::toString() const
{
    return QStringLiteral("ChiaviPubblicheDispositivo(") + improntaLeggibile(m_ikPub) + QLatin1Char(')');
}

IdentitaDispositivo::IdentitaDispositivo(velplat::SecretBytes seme)
    : m_seme(std::move(seme))
{
    if (m_seme.size() != 32)
        throw std::invalid_argument("il seme del dispositivo deve essere 32 byte");
}

const velplat::Ed25519KeyPair& IdentitaDispositivo::coppiaFirma()
{
    if (!m_coppiaFirma) {
        const velplat::SecretBytes privata = velplat::hkdfSha256(m_seme.view(), etichette::kFamigliaRoster,
                                                                 etichette::kChiaveIdentita, 32);
        m_coppiaFirma.emplace(velplat::Ed25519KeyPair::fromSeed(privata.view()));
    }
    return *m_coppiaFirma;
}

const velplat::X25519KeyPair& IdentitaDispositivo::coppiaAccordo()
{
    if (!m_coppiaAccordo) {
        const velplat::SecretBytes privata = velplat::hkdfSha256(m_seme.view(), etichette::kFamigliaRoster,
                                                                 etichette::kChiaveAccordo, 32);
        m_coppiaAccordo.emplace(velplat::X25519KeyPair::fromPrivateKey(privata.view()));
    }
    return *m_coppiaAccordo;
}

const ChiaviPubblicheDispositivo& IdentitaDispositivo::chiaviPubbliche()
{
    if (!m_chiaviPubbliche) {
        const QByteArray ik = coppiaFirma().publicKey();
        const QByteArray ek = coppiaAccordo().publicKey();
        m_chiaviPubbliche.emplace(inBase64(ik), inBase64(ek), inBase64(coppiaFirma().sign(ek)));
    }
    return *m_chiaviPubbliche;
}

QString IdentitaDispositivo::deviceId(const QString& studioId)
{
    return deviceIdDa(studioId, chiaviPubbliche().ikPub());
}

QString IdentitaDispositivo::impronta()
{
    return improntaLeggibile(chiaviPubbliche().ikPub());
}

QByteArray IdentitaDispositivo::pubblicaDiAccordo()
{
    return coppiaAccordo().publicKey();
}

velplat::SecretBytes IdentitaDispositivo::accordoCon(QByteArrayView altraPubblica)
{
    return coppiaAccordo().sharedSecret(altraPubblica);
}

QByteArray IdentitaDispositivo::firma(QByteArrayView messaggio)
{
    return coppiaFirma().sign(messaggio);
}

QString IdentitaDispositivo::toString() const
{
    return QStringLiteral("IdentitaDispositivo(seme non stampabile)");
}

velplat::SecretBytes generaSemeDispositivo()
{
    return velplat::randomSecret(32);
}

std::optional<QByteArray> grezzaDaBase64(const std::optional<QString>& testo)
{
    const QString pulito = testo.value_or(QString()).trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    const auto bytes = daBase64(pulito);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() == 32)
        return bytes;
    if (bytes->size() == 44)
        return bytes->right(32);
    return std::nullopt;
}

std::optional<QByteArray> grezzaDaBase64Lunga(const QString& testo)
{
    const auto bytes = daBase64(testo.trimmed());
    if (!bytes || bytes->size() != 64)
        return std::nullopt;
    return bytes;
}

QString deviceIdDa(const QString& studioId, const QString& ikPub)
{
    const QString studio = studioId.trimmed();
    const QString chiave = ikPub.trimmed();
    if (studio.isEmpty() || chiave.isEmpty())
        return QString();
    const QByteArray testo = etichette::deviceId() + '|' + studio.toUtf8() + '|' + chiave.toUtf8();
    return QString::fromLatin1(velplat::sha256(testo).toHex().left(32));
}

QString improntaLeggibile(const QString& ikPub)
{
    const auto grezza = grezzaDaBase64(ikPub);
    if (!grezza)
        return QString();
    const QString cifre = QString::fromLatin1(velplat::sha256(*grezza).toHex().left(32)).toUpper();
    QStringList gruppi;
    for (int i = 0; i < cifre.size(); i += 4)
        gruppi << cifre.mid(i, 4);
    return gruppi.join(QLatin1Char(' '));
}

} // namespace vl
