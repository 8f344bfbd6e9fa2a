#include "vl_studio/core/envelopes/memoria_buste.h"

#include <algorithm>

namespace vl {

namespace {

QList<RigaDaBusta> inOrdine(QList<RigaDaBusta> righe)
{
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaDaBusta& a, const RigaDaBusta& b) { return a.seq < b.seq; });
    return righe;
}

} // namespace

QSet<QString> MemoriaBuste::deposita(const QList<RigaDaBusta>& righe)
{
    QSet<QString> conversazioni;
    for (const RigaDaBusta& riga : righe) {
        if (riga.idBusta.isEmpty())
            continue;
        const auto it = m_indice.constFind(riga.idBusta);
        if (it != m_indice.constEnd()) {
            if (m_righe.at(*it).aperta && !riga.aperta)
                continue;
            m_righe[*it] = riga;
        } else {
            m_indice.insert(riga.idBusta, m_righe.size());
            m_righe << riga;
        }
        m_seqMassima = std::max(m_seqMassima, riga.seq);
        const QString ref = riga.convRef.trimmed();
        if (!ref.isEmpty())
            conversazioni.insert(ref);
    }
    return conversazioni;
}

QList<RigaDaBusta> MemoriaBuste::tutte() const
{
    return inOrdine(m_righe);
}

QList<RigaDaBusta> MemoriaBuste::diConversazione(const QString& convRef) const
{
    const QString ref = convRef.trimmed();
    QList<RigaDaBusta> scelte;
    if (ref.isEmpty())
        return scelte;
    for (const RigaDaBusta& riga : m_righe) {
        if (riga.convRef == ref)
            scelte << riga;
    }
    return inOrdine(std::move(scelte));
}

void MemoriaBuste::svuota()
{
    m_righe.clear();
    m_indice.clear();
    m_seqMassima = -1;
}

} // namespace vl
