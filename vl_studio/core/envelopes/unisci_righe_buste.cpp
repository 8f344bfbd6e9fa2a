#include "vl_studio/core/envelopes/unisci_righe_buste.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

bool valorePieno(const Json& riga, const char* chiave)
{
    return !campoAssente(riga, chiave);
}

} // namespace

QString testoDiRiga(const RigaDaBusta& riga)
{
    if (!riga.aperta || !riga.contenuto.is_object())
        return QString();
    const auto testo = riga.contenuto.find("text");
    if (testo == riga.contenuto.end() || !testo->is_string())
        return QString();
    return QString::fromStdString(testo->get<std::string>());
}

Json comeRiga(const RigaDaBusta& riga)
{
    Json forma = Json::object();
    forma["id"] = riga.idBusta.toStdString();
    forma["env_id"] = riga.idBusta.toStdString();
    forma["seq"] = riga.seq;
    forma["conv_ref"] = riga.convRef.toStdString();
    forma["sender_device"] = riga.dispositivoMittente.toStdString();
    forma["client_msg_id"] = riga.idMessaggioCliente.toStdString();
    forma["epoca"] = riga.epoca;
    forma["kind"] = codiceDi(riga.genere);
    forma["created_at"] = riga.creataIl.toStdString();
    forma["content"] = testoDiRiga(riga).toStdString();
    forma["aperta"] = riga.aperta;
    if (!riga.aperta)
        forma["motivo_non_apribile"] = riga.motivo.toStdString();
    if (riga.aperta) {
        if (const std::optional<Json> media = riga.media())
            forma["media"] = *media;
    }
    return forma;
}

bool campoAssente(const Json& riga, std::string_view chiave)
{
    if (!riga.is_object())
        return true;
    const auto valore = riga.find(chiave);
    if (valore == riga.end() || valore->is_null())
        return true;
    return valore->is_string() && QString::fromStdString(valore->get<std::string>()).trimmed().isEmpty();
}

QList<Json> unisciRigheBuste(const QList<RigaDaBusta>& buste, const QList<Json>& righeServer)
{
    QHash<QString, qsizetype> indice;
    QList<qsizetype> senzaId;
    for (qsizetype i = 0; i < buste.size(); ++i) {
        const QString id = buste[i].idMessaggioCliente.trimmed();
        if (id.isEmpty()) {
            senzaId << i;
            continue;
        }
        const auto gia = indice.constFind(id);
        if (gia == indice.cend() || buste[i].seq > buste[*gia].seq)
            indice.insert(id, i);
    }

    QList<Json> risultato;
    QSet<QString> usati;
    for (const Json& server : righeServer) {
        Json copia = server;
        QString id;
        if (copia.is_object()) {
            const auto metadati = copia.find("metadata");
            if (metadati != copia.end() && metadati->is_object()) {
                const auto valore = metadati->find("client_msg_id");
                if (valore != metadati->end() && valore->is_string())
                    id = QString::fromStdString(valore->get<std::string>()).trimmed();
            }
        }
        const auto trovata = id.isEmpty() ? indice.cend() : indice.constFind(id);
        if (trovata != indice.cend()) {
            usati.insert(id);
            const RigaDaBusta& busta = buste[*trovata];
            const Json forma = comeRiga(busta);
            if (busta.aperta) {
                for (const char* chiave : {"media", "content"}) {
                    if (campoAssente(copia, chiave) && valorePieno(forma, chiave)) {
                        copia[chiave] = forma[chiave];
                        copia["da_busta"] = true;
                    }
                }
            } else if (campoAssente(server, "content") && campoAssente(server, "media")) {
                copia["aperta"] = forma["aperta"];
                copia["motivo_non_apribile"] = forma["motivo_non_apribile"];
                copia["da_busta"] = true;
            }
        }
        risultato << std::move(copia);
    }

    QList<qsizetype> sole = senzaId;
    for (auto it = indice.cbegin(); it != indice.cend(); ++it) {
        if (!usati.contains(it.key()))
            sole << it.value();
    }
    // The position breaks ties so that the order does not depend on the hash.
    std::sort(sole.begin(), sole.end(), [&buste](qsizetype a, qsizetype b) {
        return buste[a].seq != buste[b].seq ? buste[a].seq < buste[b].seq : a < b;
    });
    for (const qsizetype i : sole) {
        Json forma = comeRiga(buste[i]);
        forma["da_busta"] = true;
        risultato << std::move(forma);
    }
    return risultato;
}

} // namespace vl
