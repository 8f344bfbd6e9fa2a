#include "vl_studio/core/devices/guardia_revoca.h"

#include <QRegularExpression>

namespace vl {

QString codiceDaRicopiarePer(const RigaRoster& riga)
{
    static const QRegularExpression kSpazi(QStringLiteral("\\s+"));
    const QStringList gruppi = riga.impronta.trimmed().split(kSpazi, Qt::SkipEmptyParts);
    if (!gruppi.isEmpty())
        return gruppi.last().toUpper();
    return riga.deviceId.trimmed().toUpper().right(4);
}

DecisioneRevoca decidiRevoca(const RigaRoster& riga, const QString& mioDeviceId, const QList<RigaRoster>& roster)
{
    DecisioneRevoca decisione;
    decisione.codiceDaRicopiare = codiceDaRicopiarePer(riga);
    if (riga.stato == StatoDispositivo::revoked)
        return decisione;

    const QString mio = mioDeviceId.trimmed();
    const bool questo = !mio.isEmpty() && mio == riga.deviceId;
    bool altriFidati = false;
    for (const RigaRoster& altra : roster) {
        if (altra.stato == StatoDispositivo::active && !altra.scaduta && altra.deviceId != riga.deviceId)
            altriFidati = true;
    }

    decisione.avvisi << AvvisoRevoca::perdeAccesso;
    if (questo)
        decisione.avvisi << AvvisoRevoca::questoDispositivo;
    if (!altriFidati)
        decisione.avvisi << AvvisoRevoca::nessunFidatoRimasto;
    if (riga.stato == StatoDispositivo::pending)
        decisione.avvisi << AvvisoRevoca::arruolamentoInAttesa;
    decisione.livello = !questo && altriFidati ? LivelloConferma::improntaRicopiata : LivelloConferma::improntaEParola;
    decisione.consentita = true;
    return decisione;
}

bool revocaConfermata(const DecisioneRevoca& decisione, const QString& codiceScritto, const QString& parolaScritta)
{
    if (!decisione.consentita)
        return false;
    if (codiceScritto.trimmed().toUpper() != decisione.codiceDaRicopiare)
        return false;
    if (decisione.livello == LivelloConferma::improntaEParola && parolaScritta.trimmed().toLower() != u"revoke")
        return false;
    return true;
}

} // namespace vl
