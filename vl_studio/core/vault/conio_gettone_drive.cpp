#include "vl_studio/core/vault/conio_gettone_drive.h"

#include "platform/async/exception_text.h"
#include "vl_studio/core/vault/testo_json.h"

#include <QDateTime>

namespace vl {

namespace {

std::optional<QString> testoNonVuoto(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string() || it->get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

bool GettoneDrive::valido(qint64 oraMs) const
{
    return !accessToken.isEmpty() && oraMs < scadenzaMs - kMargineGettoneMs;
}

QString GettoneDrive::toString() const
{
    return QStringLiteral("GettoneDrive(scade %1, cartella %2)")
        .arg(scadenzaMs)
        .arg(cartellaId.value_or(QStringLiteral("-")));
}

std::optional<qint64> scadenzaDa(const nlohmann::ordered_json& risposta, qint64 oraMs)
{
    const auto durata = risposta.find("expires_in");
    if (durata != risposta.end() && durata->is_number_integer() && durata->get<qint64>() > 0)
        return oraMs + 1000 * durata->get<qint64>();
    const auto istante = risposta.find("expires_at");
    if (istante != risposta.end() && istante->is_string()) {
        const QDateTime quando = QDateTime::fromString(QString::fromStdString(istante->get<std::string>()), Qt::ISODateWithMs);
        if (quando.isValid())
            return quando.toMSecsSinceEpoch();
    }
    return std::nullopt;
}

BackupTargetMotivo motivoDaErroreConio(const QString& errore)
{
    const QString testo = errore.toLower();
    const auto contiene = [&testo](std::initializer_list<const char*> parti) {
        for (const char* parte : parti) {
            if (testo.contains(QLatin1String(parte)))
                return true;
        }
        return false;
    };
    if (contiene({"drive_non_connesso", "not_connected", "no_connection"}))
        return BackupTargetMotivo::nonConfigurata;
    if (contiene({"refresh_token_rifiutato", "revoked", "invalid_grant", "expired"}))
        return BackupTargetMotivo::tokenScaduto;
    if (contiene({"google_non_raggiungibile"}))
        return BackupTargetMotivo::rete;
    if (contiene({"not_implemented", "not_found"}))
        return BackupTargetMotivo::nonCollegata;
    return BackupTargetMotivo::errore;
}

ConioGettoneDriveServer::ConioGettoneDriveServer(ChiamataConioDrive chiamata, OrologioMs ora)
    : m_chiamata(std::move(chiamata))
    , m_ora(ora ? std::move(ora) : OrologioMs([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

QCoro::Task<GettoneDrive> ConioGettoneDriveServer::conia()
{
    const qint64 ora = m_ora();
    if (m_cache && m_cache->valido(ora))
        co_return GettoneDrive(*m_cache);

    nlohmann::ordered_json risposta;
    try {
        risposta = co_await m_chiamata(kPercorsoGettoneDrive);
    } catch (...) {
        throw BackupTargetException({BackupTargetMotivo::rete, velplat::exceptionText(std::current_exception())},
                                    QStringLiteral("il conio del gettone Drive non ha risposto"));
    }
    if (!risposta.is_object())
        risposta = nlohmann::ordered_json::object();

    const auto errore = risposta.find("error");
    if (errore != risposta.end() && !errore->is_null()) {
        const QString testo = testoDrive(*errore);
        throw BackupTargetException({motivoDaErroreConio(testo), testo},
                                    QStringLiteral("il server non ha coniato un gettone Drive"));
    }
    const std::optional<QString> accessToken = testoNonVuoto(risposta, "access_token");
    const std::optional<qint64> scadenza = scadenzaDa(risposta, ora);
    if (!accessToken || !scadenza) {
        throw BackupTargetException(
            {BackupTargetMotivo::errore, QStringLiteral("risposta del conio senza access_token/expires_in")},
            QStringLiteral("il gettone Drive non è leggibile"));
    }
    GettoneDrive gettone;
    gettone.accessToken = *accessToken;
    gettone.scadenzaMs = *scadenza;
    const auto cartella = risposta.find("cartella");
    if (cartella != risposta.end() && cartella->is_object()) {
        gettone.cartellaId = testoNonVuoto(*cartella, "id");
        gettone.cartellaNome = testoNonVuoto(*cartella, "nome");
    }
    if (!gettone.valido(ora)) {
        throw BackupTargetException({BackupTargetMotivo::errore, QStringLiteral("gettone già scaduto alla consegna")},
                                    QStringLiteral("il gettone Drive arriva scaduto: orologi disallineati?"));
    }
    m_cache = gettone;
    co_return gettone;
}

} // namespace vl
