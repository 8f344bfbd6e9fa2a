#include "vel_impronta/sign_in/impostazioni_impronta.h"

#include "platform/prefs/preferences.h"

namespace velimp {

namespace {

QString etichettaSalvata(const velplat::Preferences* preferenze, const QString& chiave, const char* predefinita)
{
    if (preferenze) {
        const std::optional<QString> salvata = preferenze->getString(chiave);
        if (salvata && !salvata->trimmed().isEmpty())
            return *salvata;
    }
    return QString::fromLatin1(predefinita);
}

} // namespace

QString etichettaProtocolloImpronta(const velplat::Preferences* preferenze)
{
    return etichettaSalvata(preferenze, kPrefEtichettaProtocollo, kEtichettaProtocolloImpronta);
}

QString etichettaDispositivoImpronta(const velplat::Preferences* preferenze)
{
    return etichettaSalvata(preferenze, kPrefEtichettaDispositivo, kEtichettaDispositivo);
}

QByteArray testoDaFirmareImpronta(const QString& etichetta, const QString& keyId, const QString& sfida)
{
    QByteArray text = etichetta.toUtf8();
    text += '\n';
    text += keyId.toUtf8();
    text += '\n';
    text += sfida.toUtf8();
    return text;
}

QByteArray testoDaFirmareImpronta(const QString& keyId, const QString& sfida)
{
    return testoDaFirmareImpronta(QString::fromLatin1(kEtichettaProtocolloImpronta), keyId, sfida);
}

} // namespace velimp
