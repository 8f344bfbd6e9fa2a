#pragma once
// The result of the server export of the studio index, as a snapshot records it. The value
// names are written into snapshots ("indice/assente.json"), so they are part of the format.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

enum class EsportazioneMotivo { disponibile, rottaAssente, nonAutorizzato, rete, errore, nonAncora };

// The bare value name ("disponibile", "rottaAssente", ...).
inline QString nomeValore(EsportazioneMotivo motivo)
{
    switch (motivo) {
    case EsportazioneMotivo::disponibile:
        return QStringLiteral("disponibile");
    case EsportazioneMotivo::rottaAssente:
        return QStringLiteral("rottaAssente");
    case EsportazioneMotivo::nonAutorizzato:
        return QStringLiteral("nonAutorizzato");
    case EsportazioneMotivo::rete:
        return QStringLiteral("rete");
    case EsportazioneMotivo::errore:
        return QStringLiteral("errore");
    case EsportazioneMotivo::nonAncora:
        break;
    }
    return QStringLiteral("nonAncora");
}

// "EsportazioneMotivo.<name>".
inline QString nomeDi(EsportazioneMotivo motivo)
{
    return QStringLiteral("EsportazioneMotivo.") + nomeValore(motivo);
}

struct EsportazioneEsito {
    EsportazioneMotivo motivo = EsportazioneMotivo::nonAncora;
    // The body, present with disponibile.
    std::optional<QByteArray> corpo;
    std::optional<qint64> generatoMs;
    QMap<QString, qint64> riepilogo;
    // Detail of an errore.
    std::optional<QString> dettaglio;
};

// Fetches the export (with archived texts and cited photos merged in). Expected failures are
// answered as a reason; anything thrown passes to the backup run.
using EsportaIndice = std::function<QCoro::Task<EsportazioneEsito>()>;

} // namespace vl
