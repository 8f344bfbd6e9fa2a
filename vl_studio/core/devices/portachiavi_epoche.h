#pragma once
// The in-memory ring of epoch secrets: cell "<scope>|<trimmed reference>" -> epoch -> secret.
// A secret, once in the ring, is never replaced.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/devices/ambito_chiave.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace vl {

// Epochs run from 0 to 2^53 - 1.
inline constexpr qint64 kEpocaMassima = (qint64(1) << 53) - 1;

class PortachiaviEpoche {
public:
    std::optional<velplat::SecretBytes> segreto(AmbitoChiave ambito, qint64 epoca, const QString& riferimento) const;
    // True when stored, false when that epoch was already present. SigilloNonValido
    // "segreto_non_32_byte" or "epoca_non_valida".
    bool deposita(AmbitoChiave ambito, qint64 epoca, const QString& riferimento, const velplat::SecretBytes& segreto);
    QList<qint64> epoche(AmbitoChiave ambito, const QString& riferimento) const;
    // The declared epochs the studio cell of `studioId` lacks, ascending (repeats kept).
    QList<qint64> epocheMancanti(const QList<qint64>& dichiarate, const QString& studioId) const;
    QStringList caselle() const;
    int quanti() const;
    bool vuoto() const { return quanti() == 0; }
    // Counts only: "PortachiaviEpoche(<cells> caselle, <secrets> chiavi)".
    QString toString() const;

private:
    std::map<QString, std::map<qint64, velplat::SecretBytes>> m_caselle;
};

} // namespace vl
