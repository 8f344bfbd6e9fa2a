#include "vl_studio/core/local_store/busta_deposito.h"

#include "platform/crypto/hmac_sha256.h"
#include "platform/crypto/secure_random.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"
#include "vl_studio/core/devices/lavoro_aes.h"

#include <stdexcept>

namespace vl {

namespace {

constexpr qsizetype kMinimo = 40;
constexpr qsizetype kTag = 16;
const QByteArray kMagic = QByteArrayLiteral("VELDEP1");

QByteArray datiAggiuntivi(const QString& idRiga, const QString& tipo)
{
    return (QStringLiteral("VELDEP1|1|") + idRiga + QLatin1Char('|') + tipo).toUtf8();
}

[[noreturn]] void rotta(const QString& messaggio)
{
    throw DepositoChiuso(MotivoDepositoChiuso::bustaRotta, messaggio);
}

} // namespace

QByteArray idChiaveDeposito(const ChiaviDeposito& chiavi)
{
    return velplat::hmacSha256(chiavi.chiaveValori.view(), etichette::kIdChiaveDeposito).left(4);
}

QCoro::Task<QByteArray> sigillaBusta(QByteArray chiaro, ChiaviDeposito chiavi, QString tipo, QString idRiga)
{
    const QByteArray nonce = velplat::randomBytes(12);
    const QByteArray idChiave = idChiaveDeposito(chiavi);
    LavoroAes lavoro{std::move(chiavi.chiaveValori), nonce, datiAggiuntivi(idRiga, tipo), std::move(chiaro),
                     std::nullopt};
    const EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    co_return kMagic + char(1) + idChiave + nonce + esito.uscita + esito.tag;
}

QCoro::Task<QByteArray> sigillaJson(ChiaviDeposito chiavi, QString tipo, nlohmann::ordered_json valore, QString idRiga)
{
    if (!valore.is_object())
        throw std::invalid_argument("sigillaJson: the value must be a JSON object");
    QByteArray chiaro = QByteArray::fromStdString(valore.dump());
    QByteArray riga = co_await sigillaBusta(std::move(chiaro), std::move(chiavi), std::move(tipo), std::move(idRiga));
    co_return riga;
}

QCoro::Task<QByteArray> apriBusta(QByteArray riga, ChiaviDeposito chiavi, QString tipo, QString idRiga)
{
    if (riga.size() < kMinimo)
        rotta(QStringLiteral("busta troppo corta"));
    if (riga.left(7) != kMagic)
        rotta(QStringLiteral("magic assente"));
    const int versione = quint8(riga.at(7));
    if (versione != 1)
        throw DepositoChiuso(MotivoDepositoChiuso::versioneDalFuturo,
                             QStringLiteral("busta di versione %1, questa app conosce la 1").arg(versione));
    if (riga.mid(8, 4) != idChiaveDeposito(chiavi))
        rotta(QStringLiteral("la busta è stata sigillata con un'altra chiave madre"));
    LavoroAes lavoro{std::move(chiavi.chiaveValori), riga.mid(12, 12), datiAggiuntivi(idRiga, tipo),
                     riga.mid(24, riga.size() - 24 - kTag), riga.right(kTag)};
    EsitoAes esito = co_await eseguiAes(std::move(lavoro));
    if (!esito.ok)
        rotta(QStringLiteral("autenticazione fallita: i byte sono stati toccati, o non sono di questa riga"));
    co_return std::move(esito.uscita);
}

QCoro::Task<nlohmann::ordered_json> apriJson(QByteArray riga, ChiaviDeposito chiavi, QString tipo, QString idRiga)
{
    const QByteArray chiaro = co_await apriBusta(std::move(riga), std::move(chiavi), std::move(tipo), std::move(idRiga));
    nlohmann::ordered_json valore;
    try {
        valore = nlohmann::ordered_json::parse(chiaro.toStdString());
    } catch (const nlohmann::ordered_json::out_of_range& fuori) {
        // A number beyond the double range is undecodable content like a syntax error: callers
        // handle one failure type for both.
        throw nlohmann::ordered_json::parse_error::create(101, 0, fuori.what(), nullptr);
    }
    if (!valore.is_object())
        rotta(QStringLiteral("il contenuto della busta non è un oggetto"));
    co_return valore;
}

} // namespace vl
