#include "vl_studio/app/azione_del_tocco.h"

#include "vl_studio/core/services/tocco_notifica.h"
#include "vl_studio/features/conversations/conversation_routes.h"

#include <QStringList>

using namespace vl::conversations;

namespace vl {

namespace {

AzioneDelTocco vai(const QString& luogo)
{
    AzioneDelTocco azione;
    azione.tipo = AzioneDelTocco::Tipo::vai;
    azione.luogo = luogo;
    azione.misuraSubito = true;
    return azione;
}

AzioneDelTocco conRiferimento(AzioneDelTocco::Tipo tipo, const CaricoRiferimento& carico)
{
    AzioneDelTocco azione;
    azione.tipo = tipo;
    azione.riferimento = carico.riferimento;
    azione.hostStudioId = carico.hostStudioId;
    return azione;
}

AzioneDelTocco daPrenotazione(const QString& payload)
{
    const QStringList pieces = payload.split(QLatin1Char(':'));
    const QString clientId = pieces.size() >= 3 ? pieces.at(2) : QString();
    QString host;
    const qsizetype at = pieces.indexOf(QStringLiteral("host"));
    if (at >= 0 && at + 1 < pieces.size())
        host = pieces.at(at + 1);
    if (clientId.trimmed().isEmpty())
        return vai(QStringLiteral("/calendar"));
    return vai(clientConversationRoute(clientId, false, host));
}

} // namespace

AzioneDelTocco azioneDelTocco(const QString& payload)
{
    if (const auto carico = leggiCaricoRiferimento(payload))
        return conRiferimento(AzioneDelTocco::Tipo::apriChat, *carico);
    if (const auto carico = leggiCaricoRichiama(payload))
        return conRiferimento(AzioneDelTocco::Tipo::richiama, *carico);
    if (const auto luogo = rottaDaCaricoAppuntamento(payload))
        return vai(*luogo);

    if (payload.startsWith(QStringLiteral("calendar:")))
        return vai(QStringLiteral("/calendar"));
    if (payload.startsWith(QStringLiteral("booking:")))
        return daPrenotazione(payload);
    if (payload == QStringLiteral("chat:elenco"))
        return vai(clientConversationRoute(QString()));
    if (payload.startsWith(QStringLiteral("chiamata_wa:"))) {
        AzioneDelTocco azione;
        azione.tipo = AzioneDelTocco::Tipo::chiamataWa;
        azione.idChiamata = payload.mid(12);
        azione.misuraSubito = true;
        return azione;
    }
    if (payload == QStringLiteral("settings:cloud"))
        return vai(QStringLiteral("/channels?canale=cloud"));
    if (payload == QStringLiteral("instagram:non_usciti"))
        return vai(QStringLiteral("/instagram?vista=insight"));
    if (const auto luogo = rottaDaPayloadCanali(payload))
        return vai(*luogo);
    if (payload == QStringLiteral("magazzino:sotto_soglia"))
        return vai(QStringLiteral("/inventory"));
    if (payload == QStringLiteral("gdpr:registro"))
        return vai(QStringLiteral("/consent?sezione=registry"));
    if (payload == QStringLiteral("marketing:recensioni"))
        return vai(QStringLiteral("/marketing?scheda=marketing&voce=recensioni"));
    if (payload == QStringLiteral("studio:elenco")) {
        AzioneDelTocco azione = vai(QStringLiteral("/conversations"));
        azione.tipo = AzioneDelTocco::Tipo::chatStudio;
        return azione;
    }

    QString resto = payload;
    if (resto.startsWith(QStringLiteral("payment:")))
        resto = resto.mid(8);
    const ChiaveChat chiave = dividiChiaveChat(resto);
    if (chiave.id.isEmpty()) {
        AzioneDelTocco nulla;
        nulla.misuraSubito = true;
        return nulla;
    }
    return vai(clientConversationRoute(chiave.id, false, chiave.hostStudioId.value_or(QString())));
}

} // namespace vl
