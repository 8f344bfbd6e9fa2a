#include "vl_studio/core/vault/ripristino_studio_server.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <utility>

namespace vl {

QString nomeDi(MotivoRimessaStudio motivo)
{
    switch (motivo) {
    case MotivoRimessaStudio::rimesso:
        return QStringLiteral("MotivoRimessaStudio.rimesso");
    case MotivoRimessaStudio::rifiutato:
        return QStringLiteral("MotivoRimessaStudio.rifiutato");
    case MotivoRimessaStudio::nonAutorizzato:
        return QStringLiteral("MotivoRimessaStudio.nonAutorizzato");
    case MotivoRimessaStudio::rete:
        return QStringLiteral("MotivoRimessaStudio.rete");
    case MotivoRimessaStudio::errore:
        break;
    }
    return QStringLiteral("MotivoRimessaStudio.errore");
}

EsitoRimessaStudio leggiRispostaRimessaStudio(int status, const std::optional<QByteArray>& corpo)
{
    nlohmann::json json;
    if (corpo && !corpo->isEmpty()) {
        // Invalid UTF-8 is a decoding error too: the parser refuses it.
        json = nlohmann::json::parse(corpo->constBegin(), corpo->constEnd(), nullptr, false);
        if (json.is_discarded())
            json = nullptr;
    }
    std::optional<QString> errore;
    if (json.is_object()) {
        const auto e = json.find("error");
        if (e != json.end() && e->is_string())
            errore = QString::fromStdString(e->get<std::string>());
    }
    const bool studioDiverso = errore == QStringLiteral("studio_diverso");
    if (status == 401 || (status == 403 && !studioDiverso))
        return {MotivoRimessaStudio::nonAutorizzato, errore};
    if (status == 0)
        return {MotivoRimessaStudio::rete, std::nullopt};
    if (status == 200 && json.is_object()) {
        const auto ok = json.find("ok");
        if (ok != json.end() && ok->is_boolean() && ok->get<bool>())
            return {MotivoRimessaStudio::rimesso, std::nullopt};
    }
    if (status == 400 || (status == 403 && studioDiverso))
        return {MotivoRimessaStudio::rifiutato, errore};
    return {MotivoRimessaStudio::errore, errore ? errore : QStringLiteral("risposta_%1").arg(status)};
}

RipristinoStudioServer::RipristinoStudioServer(InvioRimessaStudio invia)
    : m_invia(std::move(invia))
{
}

QCoro::Task<EsitoRimessaStudio> RipristinoStudioServer::rimetti(QByteArray indice) const
{
    const InvioRimessaStudio invia = m_invia;
    const std::optional<RispostaRimessaStudio> risposta =
        co_await invia(QString::fromLatin1(kPercorsoRipristinoStudio), std::move(indice));
    if (!risposta) {
        qWarning() << "[ripristino] rimessa dello studio: nessuna risposta";
        co_return EsitoRimessaStudio{MotivoRimessaStudio::rete, std::nullopt};
    }
    const EsitoRimessaStudio esito = leggiRispostaRimessaStudio(risposta->status, risposta->corpo);
    qInfo().noquote() << "[ripristino] rimessa dello studio:" << nomeDi(esito.motivo);
    co_return esito;
}

} // namespace vl
