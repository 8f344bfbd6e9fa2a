#include "vl_studio/core/router/gesto_ritorno.h"

#include <algorithm>
#include <cmath>

namespace vl {

bool GestoRitorno::accettaPressione(bool toccoOPenna, PermessiRitorno permessi) const
{
    if (!toccoOPenna || inCorso())
        return false;
    return permessi.sipuo || permessi.siriserva;
}

GestoRitorno::Stato GestoRitorno::inizia(Bordo bordo, PermessiRitorno permessi)
{
    if (inCorso())
        return Stato::Fermo;
    if (permessi.sipuo) {
        m_stato = Stato::Ritorno;
        m_daDestra = bordo == Bordo::Destro;
        m_progresso = 1;
    } else if (permessi.siriserva) {
        m_stato = Stato::Riservato;
        m_daDestra = bordo == Bordo::Destro;
        m_distanza = 0;
    }
    return m_stato;
}

void GestoRitorno::muovi(double dx, double larghezzaBox)
{
    const double frazione = versoPagina(dx) / larghezza(larghezzaBox);
    if (m_stato == Stato::Riservato)
        m_distanza += frazione;
    else if (m_stato == Stato::Ritorno)
        m_progresso = std::clamp(m_progresso - frazione, 0.0, 1.0);
}

EsitoRitorno GestoRitorno::finisci(double velocitaX, double larghezzaBox)
{
    const double velocita = versoPagina(velocitaX) / larghezza(larghezzaBox);
    const bool fling = std::abs(velocita) >= kVelocitaFling;
    const Stato stato = std::exchange(m_stato, Stato::Fermo);
    if (stato == Stato::Riservato) {
        const double distanza = std::exchange(m_distanza, 0.0);
        const bool indietro = fling ? velocita > 0 : distanza >= kSoglia;
        return indietro ? EsitoRitorno::IndietroShell : EsitoRitorno::Nessuno;
    }
    if (stato == Stato::Ritorno) {
        const bool conferma = fling ? velocita > 0 : m_progresso <= kSoglia;
        return conferma ? EsitoRitorno::Conferma : EsitoRitorno::Annulla;
    }
    return EsitoRitorno::Nessuno;
}

bool GestoRitorno::abbandona()
{
    const Stato stato = std::exchange(m_stato, Stato::Fermo);
    m_distanza = 0;
    return stato == Stato::Ritorno;
}

double GestoRitorno::larghezza(double larghezzaBox)
{
    return larghezzaBox >= 1 ? larghezzaBox : 1.0;
}

void StimaVelocita::aggiungi(qint64 ms, double x)
{
    m_campioni.push_back({ms, x});
    // Older positions never count again.
    const auto vecchi = std::find_if(m_campioni.begin(), m_campioni.end(),
                                     [ms](const Campione& c) { return ms - c.ms <= kFinestraMs; });
    m_campioni.erase(m_campioni.begin(), vecchi);
}

double StimaVelocita::velocita(qint64 ms, double x) const
{
    if (m_campioni.empty() || ms - m_campioni.back().ms > kFermoMs)
        return 0;
    // Least-squares slope of position over time across the recent positions and the release.
    std::vector<Campione> punti;
    for (const Campione& c : m_campioni) {
        if (ms - c.ms <= kFinestraMs)
            punti.push_back(c);
    }
    punti.push_back({ms, x});
    if (punti.size() < 2)
        return 0;
    double mediaT = 0;
    double mediaX = 0;
    for (const Campione& c : punti) {
        mediaT += double(c.ms - ms);
        mediaX += c.x;
    }
    mediaT /= double(punti.size());
    mediaX /= double(punti.size());
    double covarianza = 0;
    double varianza = 0;
    for (const Campione& c : punti) {
        const double t = double(c.ms - ms) - mediaT;
        covarianza += t * (c.x - mediaX);
        varianza += t * t;
    }
    if (varianza <= 0)
        return 0;
    return covarianza / varianza * 1000.0;
}

} // namespace vl
