#include "vl_studio/core/devices/servizio_designazione.h"

#include "vl_studio/core/devices/roster_eccezioni.h"
#include "vl_studio/core/devices/servizio_roster.h"

namespace vl {

ServizioDesignazione::ServizioDesignazione(HttpTrasportoRoster& trasporto)
    : m_trasporto(trasporto)
{
}

QCoro::Task<EsitoDesignazione> ServizioDesignazione::designa(QString deviceId)
{
    const QString id = deviceId.trimmed();
    if (id.isEmpty())
        throw RosterChiusoException(MotivoRosterChiuso::rareveDconosciuto);
    const RispostaRelay risposta = co_await m_trasporto.designaPrincipale(id);
    if (!risposta.riuscita())
        rifiutoRoster(risposta);
    const auto principale = risposta.body.find("principale");
    if (principale == risposta.body.end() || !principale->is_boolean() || !principale->get<bool>())
        throw RosterRifiutoException(QStringLiteral("designazione_non_confermata"), 200, QString());
    EsitoDesignazione esito;
    const auto roster = risposta.body.find("roster");
    if (roster != risposta.body.end())
        esito.roster = RigaRoster::elencoDaJson(*roster);
    co_return esito;
}

QString chiaveRifiutoDesignazione(const RosterRifiutoException& rifiuto)
{
    const QString& codice = rifiuto.codice();
    if (codice == u"designazione_rifiutata") {
        if (rifiuto.motivo() == u"non_attivo")
            return QStringLiteral("dispositivi.designa_no_non_attivo");
        if (rifiuto.motivo() == u"genere_non_designabile")
            return QStringLiteral("dispositivi.designa_no_genere");
        return QStringLiteral("dispositivi.designa_no_rifiutata");
    }
    if (codice == u"solo_un_principale_designa")
        return QStringLiteral("dispositivi.designa_no_chi_chiede");
    if (codice == u"dispositivo_sconosciuto")
        return QStringLiteral("dispositivi.designa_no_sconosciuto");
    if (codice == u"studio_non_tuo" || codice == u"non_tuo_dispositivo")
        return QStringLiteral("dispositivi.designa_no_non_tuo");
    if (codice == u"rete_non_disponibile")
        return QStringLiteral("dispositivi.designa_no_rete");
    return QStringLiteral("dispositivi.designa_no_ignoto");
}

} // namespace vl
