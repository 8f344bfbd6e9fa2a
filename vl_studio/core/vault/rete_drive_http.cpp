#include "vl_studio/core/vault/rete_drive_http.h"
#include "vl_studio/core/vault/testo_json.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/demo/http_con_guardia.h"

#include <chrono>

namespace vl {

namespace {

using namespace std::chrono_literals;

RispostaDrive daRisposta(const velplat::HttpResponse& risposta)
{
    RispostaDrive made;
    made.status = risposta.status;
    made.corpo = risposta.body;
    for (const auto& [nome, valore] : risposta.headers) {
        const QString chiave = QString::fromLatin1(nome).toLower();
        if (!made.intestazioni.contains(chiave))
            made.intestazioni.insert(chiave, QString::fromLatin1(valore));
    }
    return made;
}

} // namespace

nlohmann::ordered_json RispostaDrive::json() const
{
    if (corpo.isEmpty())
        return nlohmann::ordered_json::object();
    // The parser refuses ill-formed UTF-8 as it refuses bad JSON.
    nlohmann::ordered_json valore = nlohmann::ordered_json::parse(corpo.begin(), corpo.end(), nullptr, false);
    if (valore.is_discarded() || !valore.is_object())
        return nlohmann::ordered_json::object();
    return valore;
}

BackupTargetStato statoDaRisposta(const RispostaDrive& risposta)
{
    if (risposta.status == 0)
        return {BackupTargetMotivo::rete, QString::fromUtf8(risposta.corpo)};
    const nlohmann::ordered_json corpo = risposta.json();
    QString testo = QStringLiteral("HTTP %1").arg(risposta.status);
    const auto errore = corpo.find("error");
    if (errore != corpo.end() && errore->is_object()) {
        const auto messaggio = errore->find("message");
        testo = messaggio != errore->end() ? testoDrive(*messaggio) : testoDrive(*errore);
    }
    if (risposta.status == 401)
        return {BackupTargetMotivo::tokenScaduto, testo};
    if (risposta.status == 403 && testo.toLower().contains(QStringLiteral("quota")))
        return {BackupTargetMotivo::spazioEsaurito, testo};
    return {BackupTargetMotivo::errore, QStringLiteral("HTTP %1: ").arg(risposta.status) + testo};
}

QString segmentoDrive(const QString& valore)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valore));
}

QString perQueryDrive(QString valore)
{
    valore.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    valore.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return valore;
}

ReteDriveHttp::ReteDriveHttp(QUrl host)
    : m_host(std::move(host))
{
    OpzioniHttp opzioni;
    opzioni.timeouts.connect = 20s;
    opzioni.timeouts.receive = 300s;
    // Covers one 8 MiB upload piece on a slow link.
    opzioni.timeouts.send = 1800s;
    m_client = httpConGuardia(std::move(opzioni));
}

ReteDriveHttp::~ReteDriveHttp() = default;

QUrl ReteDriveHttp::indirizzo(const QString& percorso, const QueryDrive& query) const
{
    QUrl url = m_host;
    url.setPath(percorso, QUrl::TolerantMode);
    QString testo;
    for (const auto& [chiave, valore] : query) {
        if (!testo.isEmpty())
            testo += QLatin1Char('&');
        testo += QString::fromLatin1(QUrl::toPercentEncoding(chiave)) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(valore));
    }
    if (!testo.isEmpty())
        url.setQuery(testo, QUrl::StrictMode);
    return url;
}

QCoro::Task<RispostaDrive> ReteDriveHttp::invia(IntestazioniDrive intestazioni, QByteArray metodo, QUrl url,
                                                std::optional<QByteArray> corpo) const
{
    // The client stays alive while the request runs, also if this transport is dropped.
    std::shared_ptr<ClientHttp> client = m_client;
    velplat::HttpRequest richiesta = client->request(metodo, url);
    for (auto it = intestazioni.cbegin(); it != intestazioni.cend(); ++it)
        richiesta.headers.append({it.key().toLatin1(), it.value().toUtf8()});
    if (corpo)
        richiesta.body = *corpo;
    richiesta.redirects = metodo == "GET" ? velplat::HttpRedirects::SameOrigin : velplat::HttpRedirects::None;
    try {
        const velplat::HttpResponse risposta = co_await client->send(std::move(richiesta));
        co_return daRisposta(risposta);
    } catch (const HttpFailure& fallimento) {
        if (fallimento.response()) {
            RispostaDrive made;
            made.status = fallimento.response()->status;
            const nlohmann::ordered_json& body = fallimento.response()->body;
            if (!body.is_null())
                made.corpo = body.is_string() ? QByteArray::fromStdString(body.get<std::string>())
                                              : QByteArray::fromStdString(body.dump());
            velplat::HttpResponse conIntestazioni;
            conIntestazioni.headers = fallimento.response()->headers;
            made.intestazioni = daRisposta(conIntestazioni).intestazioni;
            co_return made;
        }
        RispostaDrive made;
        made.corpo = codiceTelemetria(fallimento).toUtf8();
        co_return made;
    }
}

QCoro::Task<RispostaDrive> ReteDriveHttp::scaricaIntervallo(QUrl url, IntestazioniDrive intestazioni, qint64 inizio,
                                                            qint64 fine) const
{
    intestazioni.insert(QStringLiteral("Range"), QStringLiteral("bytes=%1-%2").arg(inizio).arg(fine - 1));
    QByteArray metodo("GET");
    std::optional<QByteArray> senzaCorpo;
    RispostaDrive risposta =
        co_await invia(std::move(intestazioni), std::move(metodo), std::move(url), std::move(senzaCorpo));
    co_return risposta;
}

} // namespace vl
