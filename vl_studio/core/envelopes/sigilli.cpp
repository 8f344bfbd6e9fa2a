#include "vl_studio/core/envelopes/sigilli.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/secure_random.h"
#include "platform/crypto/secure_wipe.h"
#include "platform/crypto/x25519_key_pair.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"
#include "vl_studio/core/devices/lavoro_aes.h"

namespace vl {

namespace {

constexpr qsizetype kIntestazione = 18;
constexpr qsizetype kMinimoEpoca = 46;
constexpr qsizetype kMinimoWrap = 78;
constexpr qsizetype kNonce = 12;
constexpr qsizetype kTag = 16;
constexpr qint64 kLimiteAccumulo = (qint64(1) << 45) - 1;
const QByteArray kMagicEpoca = QByteArrayLiteral("VELEPOC1");
const QByteArray kMagicWrap = QByteArrayLiteral("VELWRAP1");

[[noreturn]] void rifiuta(const char* codice)
{
    throw SigilloNonValido(QString::fromLatin1(codice));
}

void controllaEpoca(qint64 epoca)
{
    if (epoca < 0 || epoca > kEpocaMassima)
        rifiuta("epoca_non_valida");
}

QByteArray byteDi(const QString& sigillo)
{
    const QString testo = sigillo.trimmed();
    if (testo.isEmpty())
        rifiuta("troppo_corto");
    auto bytes = daBase64(testo);
    if (!bytes)
        rifiuta("non_base64");
    return std::move(*bytes);
}

// The first 8 bytes as ASCII; bytes above 127 simply never match a magic.
QByteArray magicDi(const QByteArray& bytes)
{
    return bytes.left(8);
}

QByteArray intestazione(const QByteArray& magic, int codiceAmbito, qint64 epoca)
{
    QByteArray header = magic;
    header.append(char(1));
    header.append(char(codiceAmbito));
    for (int shift = 56; shift >= 0; shift -= 8)
        header.append(char((quint64(epoca) >> shift) & 0xFF));
    return header;
}

QByteArray nonceNuovo()
{
    QByteArray nonce = velplat::randomBytes(kNonce);
    if (nonce.size() != kNonce)
        rifiuta("nonce_non_12_byte");
    return nonce;
}

QByteArray legame(AmbitoChiave ambito, const QString& riferimento, qint64 epoca, const QString& deviceId)
{
    return (testoDi(ambito) + QLatin1Char('|') + riferimento.trimmed() + QLatin1Char('|') + QString::number(epoca)
            + QLatin1Char('|') + deviceId.trimmed())
        .toUtf8();
}

velplat::SecretBytes chiaveDelWrap(const velplat::SecretBytes& condiviso, const QByteArray& effimera,
                                   const QByteArray& pubblicaDestinatario, const QByteArray& testoLegame)
{
    return velplat::hkdfSha256(condiviso.view(), etichette::kWrapDispositivo,
                               effimera + pubblicaDestinatario + testoLegame, 32);
}

QByteArray intestazioneDi(const QString& sigillo)
{
    QByteArray bytes = byteDi(sigillo);
    if (bytes.size() < kIntestazione)
        rifiuta("troppo_corto");
    const QByteArray magic = magicDi(bytes);
    if (magic != kMagicEpoca && magic != kMagicWrap)
        rifiuta("magic_sconosciuto");
    if (quint8(bytes.at(8)) != 1)
        rifiuta("versione_sconosciuta");
    return bytes.left(kIntestazione);
}

} // namespace

velplat::SecretBytes coniaSegretoDiStudio()
{
    return velplat::randomSecret(32);
}

QCoro::Task<velplat::SecretBytes> derivaChiaveMessaggio(velplat::SecretBytes segretoConversazione,
                                                        QString riferimentoConversazione, qint64 epoca)
{
    if (segretoConversazione.size() != 32)
        rifiuta("ck_non_32_byte");
    const QString riferimento = riferimentoConversazione.trimmed();
    if (riferimento.isEmpty())
        rifiuta("conv_ref_mancante");
    controllaEpoca(epoca);
    const QByteArray info = QByteArray(etichette::kChiaveMessaggio) + '|' + riferimento.toUtf8() + '|'
        + QByteArray::number(epoca);
    co_return velplat::hkdfSha256(segretoConversazione.view(), etichette::kChiaveMessaggio, info, 32);
}

QCoro::Task<QString> sigillaConChiaveDiEpoca(QByteArray payload, velplat::SecretBytes chiave, QString contesto,
                                             qint64 epoca)
{
    if (chiave.size() != 32)
        rifiuta("chiave_non_32_byte");
    controllaEpoca(epoca);
    const QByteArray header = intestazione(kMagicEpoca, 0, epoca);
    const QByteArray nonce = nonceNuovo();
    LavoroAes lavoro{std::move(chiave), nonce, header + contesto.toUtf8(), std::move(payload), std::nullopt};
    const EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    co_return inBase64(header + nonce + esito.uscita + esito.tag);
}

QCoro::Task<QByteArray> apriConChiaveDiEpoca(velplat::SecretBytes chiave, QString contesto, QString sigillo)
{
    const QByteArray bytes = byteDi(sigillo);
    if (bytes.size() < kMinimoEpoca)
        rifiuta("troppo_corto");
    if (magicDi(bytes) != kMagicEpoca)
        rifiuta("magic_non_epoca");
    if (quint8(bytes.at(8)) != 1)
        rifiuta("versione_sconosciuta");
    if (chiave.size() != 32)
        rifiuta("chiave_non_32_byte");
    LavoroAes lavoro{std::move(chiave), bytes.mid(kIntestazione, kNonce),
                     bytes.left(kIntestazione) + contesto.toUtf8(),
                     bytes.mid(kIntestazione + kNonce, bytes.size() - kIntestazione - kNonce - kTag), bytes.right(kTag)};
    EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    if (!esito.ok)
        rifiuta("autenticazione_fallita");
    co_return std::move(esito.uscita);
}

QCoro::Task<QString> sigillaVersoDispositivo(AmbitoChiave ambito, QString deviceIdDestinatario,
                                             QString pubblicaAccordoDestinatario, qint64 epoca,
                                             QString riferimentoAmbito, velplat::SecretBytes segreto)
{
    if (segreto.size() != 32)
        rifiuta("segreto_non_32_byte");
    if (riferimentoAmbito.trimmed().isEmpty())
        rifiuta("scope_ref_mancante");
    if (deviceIdDestinatario.trimmed().isEmpty())
        rifiuta("device_id_mancante");
    controllaEpoca(epoca);
    const auto pubblica = grezzaDaBase64(pubblicaAccordoDestinatario);
    if (!pubblica)
        rifiuta("chiave_pub_malformata");

    const velplat::X25519KeyPair effimera = velplat::X25519KeyPair::generate();
    velplat::SecretBytes condiviso;
    try {
        condiviso = effimera.sharedSecret(*pubblica);
    } catch (const velplat::CryptoError&) {
        rifiuta("accordo_fallito");
    }
    const QByteArray testoLegame = legame(ambito, riferimentoAmbito, epoca, deviceIdDestinatario);
    velplat::SecretBytes chiave = chiaveDelWrap(condiviso, effimera.publicKey(), *pubblica, testoLegame);
    const QByteArray header = intestazione(kMagicWrap, codiceDi(ambito), epoca);
    const QByteArray nonce = nonceNuovo();
    const QByteArray datiAggiuntivi = header + effimera.publicKey() + testoLegame;
    // The secret leaves SecretBytes for the AES job only. Sealed in place (32 bytes are not worth
    // a worker), so this copy stays the only one and is wiped even when sealing fails.
    LavoroAes lavoro{std::move(chiave), nonce, datiAggiuntivi, segreto.view().toByteArray(), std::nullopt};
    EsitoAes esito;
    try {
        esito = eseguiAesSulPosto(lavoro);
    } catch (...) {
        velplat::secureWipe(lavoro.dati);
        throw;
    }
    velplat::secureWipe(lavoro.dati);
    co_return inBase64(header + effimera.publicKey() + nonce + esito.uscita + esito.tag);
}

QCoro::Task<velplat::SecretBytes> apriVersoDispositivo(std::shared_ptr<IdentitaDispositivo> identita,
                                                       AmbitoChiave ambito, QString proprioDeviceId, qint64 epoca,
                                                       QString riferimentoAmbito, QString wrap)
{
    const QByteArray bytes = byteDi(wrap);
    if (bytes.size() < kMinimoWrap)
        rifiuta("troppo_corto");
    if (magicDi(bytes) != kMagicWrap)
        rifiuta("magic_non_wrap");
    if (quint8(bytes.at(8)) != 1)
        rifiuta("versione_sconosciuta");
    controllaEpoca(epoca);
    const QByteArray effimera = bytes.mid(kIntestazione, 32);
    const QByteArray propria = identita->pubblicaDiAccordo();
    velplat::SecretBytes condiviso;
    try {
        condiviso = identita->accordoCon(effimera);
    } catch (const velplat::CryptoError&) {
        rifiuta("accordo_fallito");
    }
    const QByteArray testoLegame = legame(ambito, riferimentoAmbito, epoca, proprioDeviceId);
    velplat::SecretBytes chiave = chiaveDelWrap(condiviso, effimera, propria, testoLegame);
    const qsizetype inizio = kIntestazione + 32 + kNonce;
    LavoroAes lavoro{std::move(chiave), bytes.mid(kIntestazione + 32, kNonce),
                     bytes.left(kIntestazione) + effimera + testoLegame,
                     bytes.mid(inizio, bytes.size() - inizio - kTag), bytes.right(kTag)};
    EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    if (!esito.ok)
        rifiuta("autenticazione_fallita");
    velplat::SecretBytes segreto = velplat::SecretBytes::copyOf(esito.uscita);
    esito.uscita.fill('\0');
    co_return segreto;
}

QString magicDiUnSigillo(const QString& sigillo)
{
    return QString::fromLatin1(magicDi(intestazioneDi(sigillo)));
}

std::optional<AmbitoChiave> ambitoDiUnSigillo(const QString& sigillo)
{
    return ambitoDaCodice(quint8(intestazioneDi(sigillo).at(9)));
}

qint64 epocaDiUnSigillo(const QString& sigillo)
{
    const QByteArray header = intestazioneDi(sigillo);
    qint64 valore = 0;
    for (int i = 10; i < kIntestazione; ++i) {
        if (valore > kLimiteAccumulo)
            rifiuta("epoca_fuori_scala");
        valore = valore * 256 + quint8(header.at(i));
    }
    return valore;
}

} // namespace vl
