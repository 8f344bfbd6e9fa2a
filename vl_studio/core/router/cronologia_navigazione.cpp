#include "vl_studio/core/router/cronologia_navigazione.h"

namespace vl {

QStringList cronologiaDopoVisita(QStringList cronologia, const QString& location)
{
    const QString voce = location.trimmed();
    if (voce.isEmpty())
        return cronologia;
    if (!cronologia.isEmpty() && cronologia.constLast() == voce)
        return cronologia;
    const qsizetype gia = cronologia.indexOf(voce);
    if (gia >= 0) {
        cronologia.resize(gia + 1);
        return cronologia;
    }
    cronologia.append(voce);
    if (cronologia.size() > CronologiaNavigazione::kMassimo)
        cronologia.remove(0, cronologia.size() - CronologiaNavigazione::kMassimo);
    return cronologia;
}

void CronologiaNavigazione::visita(const QString& location)
{
    setState(cronologiaDopoVisita(state(), location));
}

std::optional<QString> destinazioneRitorno(const QStringList& cronologia, const QString& corrente)
{
    if (cronologia.size() > 1) {
        const QString& precedente = cronologia.at(cronologia.size() - 2);
        if (precedente != corrente)
            return precedente;
    }
    if (corrente == QLatin1String("/"))
        return std::nullopt;
    return QStringLiteral("/");
}

std::function<bool()>& indietroDellaShell()
{
    static std::function<bool()> slot;
    return slot;
}

} // namespace vl
