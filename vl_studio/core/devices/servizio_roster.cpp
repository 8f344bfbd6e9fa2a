#include "vl_studio/core/devices/servizio_roster.h"

#include "vl_studio/core/diagnostics/diagnostics_report.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"
#include "vl_studio/core/devices/roster_eccezioni.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QString studioNonVuoto(const QString& studioId)
{
    const QString studio = studioId.trimmed();
    if (studio.isEmpty())
        throw RosterChiusoException(MotivoRosterChiuso::rareveDconosciuto);
    return studio;
}

QList<RigaRoster> rosterDi(const RispostaRelay& risposta)
{
    const auto roster = risposta.body.find("roster");
    if (roster == risposta.body.end())
        return {};
    return RigaRoster::elencoDaJson(*roster);
}

} // namespace

void rifiutoRoster(const RispostaRelay& risposta)
{
    const QString errore = risposta.errore();
    if (risposta.status == 503 && errore == QStringLiteral("roster_non_pronto"))
        throw RosterChiusoException(MotivoRosterChiuso::registroNonPronto);
    throw RosterRifiutoException(errore.isEmpty() ? QStringLiteral("errore_sconosciuto") : errore, risposta.status,
                                 risposta.motivo());
}

ServizioRoster::ServizioRoster(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi,
                               QString piattaforma)
    : m_trasporto(std::move(client))
    , m_portachiavi(portachiavi)
    , m_piattaforma(std::move(piattaforma))
{
}

ServizioRoster::ServizioRoster(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi)
    : ServizioRoster(std::move(client), portachiavi, diagnosticsPlatformLabel())
{
}

QCoro::Task<QString> ServizioRoster::deviceIdLocale(QString studioId)
{
    const QString studio = studioNonVuoto(studioId);
    const auto io = co_await identitaOppureChiusa<RosterChiusoException>(m_portachiavi);
    co_return io->deviceId(studio);
}

QCoro::Task<QString> ServizioRoster::improntaLocale()
{
    const auto io = co_await identitaOppureChiusa<RosterChiusoException>(m_portachiavi);
    co_return io->impronta();
}

QCoro::Task<EsitoArruolamento> ServizioRoster::arruola(QString studioId, QString invitoId)
{
    const QString studio = studioNonVuoto(studioId);
    const auto io = co_await identitaOppureChiusa<RosterChiusoException>(m_portachiavi);
    const ChiaviPubblicheDispositivo chiavi = io->chiaviPubbliche();
    const QString mio = deviceIdDa(studio, chiavi.ikPub());

    Json corpo = Json::object();
    corpo["kind"] = nomeDi(m_genere).toStdString();
    if (!m_piattaforma.isEmpty())
        corpo["platform"] = m_piattaforma.toStdString();
    const QString invito = invitoId.trimmed();
    if (!invito.isEmpty())
        corpo["invito_id"] = invito.toStdString();
    const Json pubbliche = chiavi.comeCorpo();
    for (const auto& [chiave, valore] : pubbliche.items())
        corpo[chiave] = valore;

    const RispostaRelay risposta = co_await m_trasporto.arruola(std::move(corpo));
    if (!risposta.riuscita())
        rifiutoRoster(risposta);
    const QString restituito = testoJson(risposta.body, "device_id").trimmed();
    if (restituito != mio)
        throw RosterRifiutoException(QStringLiteral("device_id_non_concorde"), risposta.status, restituito);
    co_return EsitoArruolamento::daJson(risposta.body);
}

QCoro::Task<QList<RigaRoster>> ServizioRoster::conferma(QString codice, QString deviceIdDaConfermare,
                                                          QString studioId)
{
    const QString mio = co_await deviceIdLocale(studioId);
    const RispostaRelay risposta = co_await m_trasporto.conferma(deviceIdDaConfermare, codice, mio);
    if (!risposta.riuscita())
        rifiutoRoster(risposta);
    co_return rosterDi(risposta);
}

QCoro::Task<QList<RigaRoster>> ServizioRoster::revoca(QString deviceIdDaRevocare)
{
    const RispostaRelay risposta = co_await m_trasporto.revoca(deviceIdDaRevocare);
    if (!risposta.riuscita())
        rifiutoRoster(risposta);
    co_return rosterDi(risposta);
}

} // namespace vl
