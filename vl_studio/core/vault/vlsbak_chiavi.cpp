#include "vl_studio/core/vault/vlsbak_chiavi.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/xchacha20_poly1305.h"
#include "vl_studio/core/vault/etichette_backup.h"
#include "vl_studio/core/vault/vlsbak_codice.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_lavoro.h"

namespace vl {

namespace {

// Decimal without sign, leading zeros or separators: the field is unsigned on disk.
QByteArray decimale(qint64 valore)
{
    return QByteArray::number(quint64(valore));
}

} // namespace

velplat::SecretBytes vlsbakChiaveBackupSulPosto(const QString& codice, QByteArrayView salt)
{
    if (salt.size() != kVlsbakLunghezzaSalt)
        throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("salt deve essere 16 byte"));
    const velplat::SecretBytes byte = vlsbakByteDelCodice(codice);
    return velplat::hkdfSha256(byte.view(), salt, etichette::kChiaveBackup, kVlsbakLunghezzaChiave);
}

velplat::SecretBytes vlsbakChiaveSnapshotSulPosto(const velplat::SecretBytes& chiaveBackup, QByteArrayView salt,
                                                  qint64 serie)
{
    const QByteArray info = QByteArray(etichette::kChiaveSnapshot) + decimale(serie);
    return velplat::hkdfSha256(chiaveBackup.view(), salt, info, kVlsbakLunghezzaChiave);
}

QByteArray vlsbakNonceIndiceSulPosto(const velplat::SecretBytes& chiaveSnapshot)
{
    return velplat::hkdfSha256(chiaveSnapshot.view(), {}, etichette::kNonceIndice, kVlsbakLunghezzaNonce)
        .view()
        .toByteArray();
}

QByteArray vlsbakNoncePezzoSulPosto(const velplat::SecretBytes& chiaveSnapshot, qint64 indice)
{
    const QByteArray info = QByteArray(etichette::kNoncePezzo) + decimale(indice);
    return velplat::hkdfSha256(chiaveSnapshot.view(), {}, info, kVlsbakLunghezzaNonce).view().toByteArray();
}

QByteArray vlsbakCifraSulPosto(QByteArrayView aad, QByteArrayView chiaro, const velplat::SecretBytes& chiave,
                               QByteArrayView nonce)
{
    QByteArray sigillato(chiaro.size() + kVlsbakLunghezzaTag, Qt::Uninitialized);
    vlsbakCifraIn(aad, chiaro, chiave, nonce, sigillato.data());
    return sigillato;
}

void vlsbakCifraIn(QByteArrayView aad, QByteArrayView chiaro, const velplat::SecretBytes& chiave, QByteArrayView nonce,
                   char* uscita)
{
    velplat::xchacha20Poly1305SealInto(chiave.view(), nonce, aad, chiaro, uscita);
}

QByteArray vlsbakDecifraSulPosto(QByteArrayView aad, const velplat::SecretBytes& chiave, QByteArrayView sigillato,
                                 const QString& codiceErrore, QByteArrayView nonce)
{
    if (sigillato.size() < kVlsbakLunghezzaTag)
        throw VlsbakException(QStringLiteral("TRONCATO"), QStringLiteral("pezzo più corto del proprio tag"));
    const qsizetype lunghezza = sigillato.size() - kVlsbakLunghezzaTag;
    try {
        return velplat::xchacha20Poly1305Open(chiave.view(), nonce, aad, sigillato.first(lunghezza),
                                              sigillato.sliced(lunghezza));
    } catch (const velplat::CryptoAuthError&) {
        throw VlsbakException(codiceErrore);
    }
}

void vlsbakDecifraNelPosto(QByteArrayView aad, const velplat::SecretBytes& chiave, QByteArray& sigillato,
                           const QString& codiceErrore, QByteArrayView nonce)
{
    if (sigillato.size() < kVlsbakLunghezzaTag)
        throw VlsbakException(QStringLiteral("TRONCATO"), QStringLiteral("pezzo più corto del proprio tag"));
    try {
        velplat::xchacha20Poly1305OpenInPlace(chiave.view(), nonce, aad, sigillato);
    } catch (const velplat::CryptoAuthError&) {
        throw VlsbakException(codiceErrore);
    }
}

QCoro::Task<velplat::SecretBytes> vlsbakChiaveBackup(QString codice, QByteArray salt)
{
    co_return vlsbakChiaveBackupSulPosto(codice, salt);
}

QCoro::Task<velplat::SecretBytes> vlsbakChiaveSnapshot(velplat::SecretBytes chiaveBackup, QByteArray salt,
                                                       qint64 serie)
{
    co_return vlsbakChiaveSnapshotSulPosto(chiaveBackup, salt, serie);
}

QCoro::Task<QByteArray> vlsbakNonceIndice(velplat::SecretBytes chiaveSnapshot)
{
    co_return vlsbakNonceIndiceSulPosto(chiaveSnapshot);
}

QCoro::Task<QByteArray> vlsbakNoncePezzo(velplat::SecretBytes chiaveSnapshot, qint64 indice)
{
    co_return vlsbakNoncePezzoSulPosto(chiaveSnapshot, indice);
}

QCoro::Task<QByteArray> vlsbakCifra(QByteArray aad, QByteArray chiaro, velplat::SecretBytes chiave, QByteArray nonce)
{
    const qsizetype byte = chiaro.size();
    auto lavoro = [aad = std::move(aad), chiaro = std::move(chiaro), chiave = std::move(chiave),
                   nonce = std::move(nonce)] { return vlsbakCifraSulPosto(aad, chiaro, chiave, nonce); };
    co_return co_await detail::vlsbakLavoro(byte, std::move(lavoro));
}

QCoro::Task<QByteArray> vlsbakDecifra(QByteArray aad, velplat::SecretBytes chiave, QByteArray sigillato,
                                      QString codiceErrore, QByteArray nonce)
{
    const qsizetype byte = sigillato.size();
    auto lavoro = [aad = std::move(aad), chiave = std::move(chiave), sigillato = std::move(sigillato),
                   codiceErrore = std::move(codiceErrore), nonce = std::move(nonce)] {
        return vlsbakDecifraSulPosto(aad, chiave, sigillato, codiceErrore, nonce);
    };
    co_return co_await detail::vlsbakLavoro(byte, std::move(lavoro));
}

} // namespace vl
