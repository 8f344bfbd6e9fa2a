#pragma once
// The address book of client conversations: which relay conversation reference belongs to the
// client conversation the conversations core keeps under a client id. In memory only.

#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

struct RigaDaBusta;

struct EsitoRubrica {
    // Empty when nothing was learnt.
    QString convRef;
};

class RubricaConversazioni {
public:
    std::optional<QString> convRefDi(const QString& chiaveCliente) const;
    // Learns the reference shared by the envelope rows whose client message id appears in the
    // "metadata" of the message rows; an ambiguous answer records nothing.
    EsitoRubrica impara(const QList<RigaDaBusta>& righe, const QList<nlohmann::ordered_json>& righeMessaggi,
                        const QString& chiaveCliente);
    void svuota() { m_voci.clear(); }

private:
    QHash<QString, QString> m_voci;
};

} // namespace vl
