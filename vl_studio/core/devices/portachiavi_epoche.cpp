#include "vl_studio/core/devices/portachiavi_epoche.h"

#include "vl_studio/core/devices/sigillo_non_valido.h"

#include <algorithm>

namespace vl {

namespace {

QString casella(AmbitoChiave ambito, const QString& riferimento)
{
    return testoDi(ambito) + QLatin1Char('|') + riferimento.trimmed();
}

} // namespace

std::optional<velplat::SecretBytes> PortachiaviEpoche::segreto(AmbitoChiave ambito, qint64 epoca,
                                                               const QString& riferimento) const
{
    const auto cella = m_caselle.find(casella(ambito, riferimento));
    if (cella == m_caselle.end())
        return std::nullopt;
    const auto voce = cella->second.find(epoca);
    if (voce == cella->second.end())
        return std::nullopt;
    return voce->second;
}

bool PortachiaviEpoche::deposita(AmbitoChiave ambito, qint64 epoca, const QString& riferimento,
                                 const velplat::SecretBytes& segreto)
{
    if (segreto.size() != 32)
        throw SigilloNonValido(QStringLiteral("segreto_non_32_byte"));
    if (epoca < 0 || epoca > kEpocaMassima)
        throw SigilloNonValido(QStringLiteral("epoca_non_valida"));
    auto& cella = m_caselle[casella(ambito, riferimento)];
    return cella.emplace(epoca, segreto).second;
}

QList<qint64> PortachiaviEpoche::epoche(AmbitoChiave ambito, const QString& riferimento) const
{
    QList<qint64> risultato;
    const auto cella = m_caselle.find(casella(ambito, riferimento));
    if (cella != m_caselle.end()) {
        for (const auto& voce : cella->second)
            risultato << voce.first;
    }
    return risultato;
}

QList<qint64> PortachiaviEpoche::epocheMancanti(const QList<qint64>& dichiarate, const QString& studioId) const
{
    const QList<qint64> presenti = epoche(AmbitoChiave::studio, studioId);
    QList<qint64> mancanti;
    for (const qint64 epoca : dichiarate) {
        if (!presenti.contains(epoca))
            mancanti << epoca;
    }
    std::sort(mancanti.begin(), mancanti.end());
    return mancanti;
}

QStringList PortachiaviEpoche::caselle() const
{
    QStringList nomi;
    for (const auto& cella : m_caselle)
        nomi << cella.first;
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

int PortachiaviEpoche::quanti() const
{
    int totale = 0;
    for (const auto& cella : m_caselle)
        totale += int(cella.second.size());
    return totale;
}

QString PortachiaviEpoche::toString() const
{
    return QStringLiteral("PortachiaviEpoche(%1 caselle, %2 chiavi)").arg(m_caselle.size()).arg(quanti());
}

} // namespace vl
