#include "vl_studio/core/envelopes/rubrica_conversazioni.h"

#include "vl_studio/core/envelopes/riga_da_busta.h"
#include "vl_studio/core/devices/risposta_relay.h"

#include <QSet>
#include <QStringList>

namespace vl {

std::optional<QString> RubricaConversazioni::convRefDi(const QString& chiaveCliente) const
{
    const auto it = m_voci.constFind(chiaveCliente.trimmed());
    if (it == m_voci.constEnd())
        return std::nullopt;
    return *it;
}

EsitoRubrica RubricaConversazioni::impara(const QList<RigaDaBusta>& righe,
                                          const QList<nlohmann::ordered_json>& righeMessaggi,
                                          const QString& chiaveCliente)
{
    const QString chiave = chiaveCliente.trimmed();
    if (chiave.isEmpty())
        return {};
    QSet<QString> idMessaggi;
    for (const auto& messaggio : righeMessaggi) {
        if (!messaggio.is_object())
            continue;
        const auto metadata = messaggio.find("metadata");
        if (metadata == messaggio.end() || !metadata->is_object())
            continue;
        const QString id = testoJson(*metadata, "client_msg_id").trimmed();
        if (!id.isEmpty())
            idMessaggi.insert(id);
    }
    QStringList trovati;
    for (const RigaDaBusta& riga : righe) {
        const QString ref = riga.convRef.trimmed();
        if (!ref.isEmpty() && idMessaggi.contains(riga.idMessaggioCliente.trimmed()) && !trovati.contains(ref))
            trovati << ref;
    }
    const auto registrato = convRefDi(chiave);
    if (registrato && !trovati.contains(*registrato))
        trovati << *registrato;
    if (trovati.size() == 1) {
        m_voci.insert(chiave, trovati.first());
        return {trovati.first()};
    }
    if (trovati.isEmpty())
        return {};
    return {registrato.value_or(QString())};
}

} // namespace vl
