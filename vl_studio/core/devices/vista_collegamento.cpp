#include "vl_studio/core/devices/vista_collegamento.h"

#include <limits>

namespace vl {

int secondiFino(qint64 scadeMs, qint64 oraMs)
{
    if (scadeMs <= 0 || scadeMs <= oraMs)
        return 0;
    const qint64 resto = scadeMs - oraMs;
    const qint64 secondi = resto / 1000 + (resto % 1000 != 0 ? 1 : 0);
    return int(std::min<qint64>(secondi, std::numeric_limits<int>::max()));
}

VistaCollegamento VistaCollegamento::daArruolamento(const EsitoArruolamento& esito, qint64 oraMs)
{
    VistaCollegamento vista;
    vista.deviceId = esito.deviceId;
    vista.qr = esito.qr;
    vista.codiceConferma = esito.codiceConferma;
    vista.impronta = esito.impronta;
    vista.qrScadeMs = esito.qrScadeMs;
    vista.secondiRimasti = secondiFino(esito.qrScadeMs, oraMs);
    vista.stato = esito.stato;
    vista.riaccoppiamento = esito.riaccoppiamento;
    vista.pronta = true;
    return vista;
}

VistaCollegamento VistaCollegamento::copiaCon(const ModificheCollegamento& modifiche) const
{
    VistaCollegamento copia = *this;
    if (modifiche.azzeraChiuso)
        copia.chiuso.reset();
    else if (modifiche.chiuso)
        copia.chiuso = modifiche.chiuso;
    if (modifiche.errore)
        copia.errore = *modifiche.errore;
    if (modifiche.inCorso)
        copia.inCorso = *modifiche.inCorso;
    if (modifiche.pronta)
        copia.pronta = *modifiche.pronta;
    if (modifiche.secondiRimasti)
        copia.secondiRimasti = *modifiche.secondiRimasti;
    if (modifiche.stato)
        copia.stato = *modifiche.stato;
    return copia;
}

} // namespace vl
