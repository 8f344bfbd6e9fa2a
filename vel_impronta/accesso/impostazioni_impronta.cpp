#include "vel_impronta/accesso/impostazioni_impronta.h"

namespace velimp {

QByteArray testoDaFirmareImpronta(const QString& keyId, const QString& sfida)
{
    QByteArray text(kEtichettaProtocolloImpronta);
    text += '\n';
    text += keyId.toUtf8();
    text += '\n';
    text += sfida.toUtf8();
    return text;
}

} // namespace velimp
