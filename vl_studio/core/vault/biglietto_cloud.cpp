#include "vl_studio/core/vault/biglietto_cloud.h"

#include "vl_studio/core/devices/riga_roster.h"

#include <QDebug>

#include <limits>
#include <typeinfo>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

std::optional<qint64> interoDelBiglietto(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned() && it->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<QString> testoDi(const Json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QString tipoDi(const std::exception& guasto)
{
    return QString::fromLatin1(typeid(guasto).name());
}

} // namespace

bool invitoIdValido(const QString& invitoId)
{
    if (invitoId.size() != 32)
        return false;
    for (const QChar c : invitoId) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

QByteArray BigliettoCloud::inByte() const
{
    Json radice = Json::object();
    radice["formato"] = kFormatoBiglietto.toStdString();
    radice["invito_id"] = invitoId.toStdString();
    radice["studio_id"] = studioId.toStdString();
    radice["scade_ms"] = scadeMs;
    radice["impronta"] = impronta.toStdString();
    radice["scritto_ms"] = scrittoMs;
    return QByteArray::fromStdString(radice.dump());
}

std::optional<BigliettoCloud> BigliettoCloud::daByte(QByteArrayView byte)
{
    if (byte.size() > kMassimoByteBiglietto)
        return std::nullopt;
    const Json radice = Json::parse(byte.begin(), byte.end(), nullptr, false);
    if (radice.is_discarded() || !radice.is_object())
        return std::nullopt;
    if (testoDi(radice, "formato") != kFormatoBiglietto)
        return std::nullopt;
    const std::optional<QString> invito = testoDi(radice, "invito_id");
    const std::optional<QString> studio = testoDi(radice, "studio_id");
    const std::optional<qint64> scade = interoDelBiglietto(radice, "scade_ms");
    if (!invito || !invitoIdValido(*invito) || !studio || studio->isEmpty() || !scade)
        return std::nullopt;
    BigliettoCloud biglietto;
    biglietto.invitoId = *invito;
    biglietto.studioId = *studio;
    biglietto.scadeMs = *scade;
    biglietto.impronta = testoDi(radice, "impronta").value_or(QString());
    biglietto.scrittoMs = interoDelBiglietto(radice, "scritto_ms").value_or(0);
    return biglietto;
}

bool BigliettoCloud::frescoPer(const QString& studio, qint64 oraMs) const
{
    // Arithmetic only on the clock's own value, so extreme times read from a file cannot overflow.
    return studioId == studio && scadeMs > oraMs + kFreschezzaBigliettoMs
        && scrittoMs > oraMs - kFreschezzaBigliettoMs;
}

QString nomeDi(EsitoDepositoBiglietto esito)
{
    switch (esito) {
    case EsitoDepositoBiglietto::nessunCloud: return QStringLiteral("EsitoDepositoBiglietto.nessunCloud");
    case EsitoDepositoBiglietto::giaFresco: return QStringLiteral("EsitoDepositoBiglietto.giaFresco");
    case EsitoDepositoBiglietto::scritto: return QStringLiteral("EsitoDepositoBiglietto.scritto");
    case EsitoDepositoBiglietto::nonConiato: break;
    }
    return QStringLiteral("EsitoDepositoBiglietto.nonConiato");
}

DepositoBiglietto::DepositoBiglietto(LuoghiCloud luoghi, std::shared_ptr<HttpTrasportoBigliettoCloud> trasporto,
                                     FonteDeviceId deviceId, QString studioId, OrologioMs orologio)
    : m_luoghi(std::move(luoghi))
    , m_trasporto(std::move(trasporto))
    , m_deviceId(std::move(deviceId))
    , m_studioId(std::move(studioId))
    , m_orologio(orologio ? std::move(orologio) : OrologioMs(&orologioDiSistema))
{
}

QCoro::Task<EsitoDepositoBiglietto> DepositoBiglietto::aggiorna()
{
    const qint64 ora = m_orologio();
    LuoghiCloud raggiunti;
    bool tuttiFreschi = true;
    for (const std::shared_ptr<PortaFileCloud>& luogo : m_luoghi) {
        const LetturaFileCloud lettura = co_await luogo->leggiFile(kFileBiglietto);
        if (!lettura.leggibile)
            continue;
        raggiunti << luogo;
        std::optional<BigliettoCloud> biglietto;
        if (lettura.byte)
            biglietto = BigliettoCloud::daByte(*lettura.byte);
        if (!biglietto || !biglietto->frescoPer(m_studioId, ora))
            tuttiFreschi = false;
    }
    if (raggiunti.isEmpty())
        co_return EsitoDepositoBiglietto::nessunCloud;
    if (tuttiFreschi)
        co_return EsitoDepositoBiglietto::giaFresco;

    const QString deviceId = co_await m_deviceId();
    Json corpo = Json::object();
    corpo["device_id"] = deviceId.toStdString();
    corpo["per"] = "cloud";
    const RispostaRelay coniato = co_await m_trasporto->invia(std::move(corpo));
    const std::optional<QString> invito = testoDi(coniato.body, "invito_id");
    const std::optional<qint64> scade = interoDelBiglietto(coniato.body, "scade_ms");
    if (!coniato.riuscita() || !invito || !invitoIdValido(*invito) || !scade)
        co_return EsitoDepositoBiglietto::nonConiato;

    BigliettoCloud nuovo;
    nuovo.invitoId = *invito;
    nuovo.scadeMs = *scade;
    nuovo.impronta = testoJson(coniato.body, "impronta");
    nuovo.studioId = m_studioId;
    nuovo.scrittoMs = ora;
    const QByteArray byte = nuovo.inByte();
    int scritti = 0;
    for (const std::shared_ptr<PortaFileCloud>& luogo : raggiunti) {
        try {
            co_await luogo->scriviFile(kFileBiglietto, byte);
            ++scritti;
        } catch (const std::exception& guasto) {
            qWarning().noquote() << "[biglietto_cloud] scrittura su " + luogo->id() + ": " + tipoDi(guasto);
        }
    }
    co_return scritti > 0 ? EsitoDepositoBiglietto::scritto : EsitoDepositoBiglietto::nonConiato;
}

QCoro::Task<> DepositoBiglietto::spegni()
{
    const QString deviceId = co_await m_deviceId();
    Json corpo = Json::object();
    corpo["device_id"] = deviceId.toStdString();
    corpo["per"] = "cloud";
    corpo["ritira"] = true;
    co_await m_trasporto->invia(std::move(corpo));
    for (const std::shared_ptr<PortaFileCloud>& luogo : m_luoghi) {
        try {
            co_await luogo->cancellaFile(kFileBiglietto);
        } catch (const std::exception& guasto) {
            qWarning().noquote() << "[biglietto_cloud] cancellazione su " + luogo->id() + ": " + tipoDi(guasto);
        }
    }
}

} // namespace vl
