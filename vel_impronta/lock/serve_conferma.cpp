#include "vel_impronta/lock/serve_conferma.h"

namespace velimp {

bool serveConferma(bool usabile, Istante ora, std::optional<Istante> ultimaConferma)
{
    if (!usabile)
        return false;
    if (!ultimaConferma)
        return true;
    const auto trascorso = ora - *ultimaConferma;
    return trascorso < Istante::duration::zero() || trascorso >= kFinestraConferma;
}

StatoBlocco StatoBlocco::conSessione(bool aperta, bool caricando) const
{
    if (caricando)
        return *this;
    StatoBlocco next = *this;
    next.sessioneAperta = aperta;
    return next;
}

StatoBlocco StatoBlocco::verificaIniziata() const
{
    StatoBlocco next = *this;
    next.verificaInCorso = true;
    return next;
}

StatoBlocco StatoBlocco::verificaFinita() const
{
    StatoBlocco next = *this;
    next.verificaInCorso = false;
    return next;
}

} // namespace velimp
