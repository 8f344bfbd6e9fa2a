#include "vl_studio/core/envelopes/conferma_buste.h"

#include "vl_studio/core/envelopes/sessione_buste.h"
#include "vl_studio/core/devices/risposta_relay.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace vl {

QString blobRefDiRiga(const RigaDaBusta& riga)
{
    const auto media = riga.media();
    if (!media)
        return QString();
    return testoJson(*media, "blob_ref").trimmed();
}

std::optional<qint64> sequenzaDaConfermare(QList<RigaDaBusta> righe,
                                           const std::function<bool(const RigaDaBusta&)>& superata)
{
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaDaBusta& a, const RigaDaBusta& b) { return a.seq < b.seq; });
    std::optional<qint64> ultima;
    for (const RigaDaBusta& riga : std::as_const(righe)) {
        if (riga.media() && !superata(riga))
            return ultima;
        ultima = riga.seq;
    }
    return ultima;
}

ConfermaBuste::ConfermaBuste(std::shared_ptr<SessioneBuste> sessione, QString studioId, BlobAlSicuro alSicuro)
    : m_sessione(std::move(sessione))
    , m_studioId(studioId.trimmed())
    , m_alSicuro(std::move(alSicuro))
{
}

QCoro::Task<std::optional<qint64>> ConfermaBuste::finoDove(qint64 cursore, QList<RigaDaBusta> righe)
{
    QList<RigaDaBusta> sopra;
    for (const RigaDaBusta& riga : std::as_const(righe)) {
        if (riga.seq > cursore)
            sopra << riga;
    }
    if (sopra.isEmpty())
        co_return std::nullopt;
    QSet<QString> sicuri;
    for (const RigaDaBusta& riga : std::as_const(sopra)) {
        const QString ref = blobRefDiRiga(riga);
        if (ref.isEmpty() || sicuri.contains(ref) || !m_alSicuro)
            continue;
        bool sicuro = false;
        try {
            sicuro = co_await m_alSicuro(ref);
        } catch (const std::exception&) {
            sicuro = false;
        }
        if (sicuro)
            sicuri.insert(ref);
    }
    const auto superata = [&sicuri](const RigaDaBusta& riga) {
        const QString ref = blobRefDiRiga(riga);
        return !ref.isEmpty() && sicuri.contains(ref);
    };
    const std::optional<qint64> fino = sequenzaDaConfermare(sopra, superata);
    if (fino && *fino > cursore)
        co_return fino;
    co_return std::nullopt;
}

QCoro::Task<std::optional<qint64>> ConfermaBuste::suRotta(qint64 finoA)
{
    if (!m_sessione)
        co_return std::nullopt;
    std::optional<qint64> cursore;
    try {
        cursore = co_await m_sessione->conferma(finoA, m_studioId, QString());
    } catch (const std::exception& guasto) {
        qInfo() << "[buste] conferma via HTTP non riuscita:" << typeid(guasto).name();
        cursore.reset();
    }
    co_return cursore;
}

} // namespace vl
