#include "vl_studio/core/devices/ambito_chiave.h"

namespace vl {

int codiceDi(AmbitoChiave ambito)
{
    return ambito == AmbitoChiave::studio ? 1 : 2;
}

QString testoDi(AmbitoChiave ambito)
{
    return ambito == AmbitoChiave::studio ? QStringLiteral("studio") : QStringLiteral("conv");
}

QString nomeDi(AmbitoChiave ambito)
{
    return QStringLiteral("AmbitoChiave.") + testoDi(ambito);
}

std::optional<AmbitoChiave> ambitoDaCodice(int codice)
{
    if (codice == 1)
        return AmbitoChiave::studio;
    if (codice == 2)
        return AmbitoChiave::conv;
    return std::nullopt;
}

std::optional<AmbitoChiave> ambitoDaValore(const std::optional<QString>& valore)
{
    const QString testo = valore.value_or(QString()).trimmed().toLower();
    for (const AmbitoChiave ambito : {AmbitoChiave::studio, AmbitoChiave::conv}) {
        if (testo == testoDi(ambito))
            return ambito;
    }
    return std::nullopt;
}

} // namespace vl
