#pragma once
// The rows opened from this studio's envelopes, kept in memory by envelope id. An opened row is
// never replaced by a closed one of the same envelope, so a repeated or overlapping delivery
// can only improve what is held.

#include "vl_studio/core/envelopes/riga_da_busta.h"

#include <QHash>
#include <QSet>

namespace vl {

class MemoriaBuste {
public:
    // The trimmed, non-empty conversation references of the rows taken.
    QSet<QString> deposita(const QList<RigaDaBusta>& righe);
    // Ascending sequence order.
    QList<RigaDaBusta> tutte() const;
    QList<RigaDaBusta> diConversazione(const QString& convRef) const;
    void svuota();

    // -1 when empty.
    qint64 seqMassima() const { return m_seqMassima; }
    qsizetype quante() const { return m_righe.size(); }

private:
    QList<RigaDaBusta> m_righe; // insertion order
    QHash<QString, qsizetype> m_indice;
    qint64 m_seqMassima = -1;
};

} // namespace vl
