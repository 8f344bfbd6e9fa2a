#include "vl_studio/core/realtime/sezioni_tempo_reale.h"

#include "vl_studio/core/realtime/eco_proprio.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

namespace {

const QString kFinanza = QStringLiteral("finanza");

} // namespace

const QStringList& sezioniTempoReale()
{
    static const QStringList sezioni = {
        QStringLiteral("appuntamenti"), QStringLiteral("magazzino"), QStringLiteral("consenso"),
        QStringLiteral("agente"),       QStringLiteral("canali"),    kFinanza,
        QStringLiteral("studio"),
    };
    return sezioni;
}

bool rinfrescaSezione(velplat::ProviderContainer& container, const AzioniSezioni& azioni, const QString& sezione)
{
    if (!sezioniTempoReale().contains(sezione))
        return false;
    const auto azione = azioni.azioni.constFind(sezione);
    if (azione != azioni.azioni.constEnd() && *azione)
        (*azione)(container);
    return true;
}

RinfrescoSezioni::RinfrescoSezioni(velplat::ProviderContainer& container, std::shared_ptr<const AzioniSezioni> azioni,
                                   const WsEventStream& eventi, Opzioni opzioni)
    : m_container(container)
    , m_azioni(std::move(azioni))
    , m_opzioni(std::move(opzioni))
    , m_contesto(std::make_unique<QObject>())
    // Not restarted by later requests: a steady stream of events still reloads every window.
    , m_finestra(m_opzioni.finestra, velplat::Debounce::Mode::Throttle, [this]() { svuota(); })
{
    QObject::connect(&eventi, &WsEventStream::evento, m_contesto.get(),
                     [this](const WsEvent& evento) { suEvento(evento); });
    // Finance is left to its screens' own reloads: the poll never touches it.
    m_sondaggio = std::make_unique<SondaggioDiRiserva>(
        m_opzioni.sondaggio,
        [this]() {
            for (const QString& sezione : sezioniTempoReale()) {
                if (sezione != kFinanza)
                    chiedi(sezione);
            }
        },
        true, m_opzioni.ciclo);
}

RinfrescoSezioni::~RinfrescoSezioni()
{
    ferma();
}

void RinfrescoSezioni::ferma()
{
    m_sondaggio->cancel();
    m_contesto.reset();
    m_finestra.cancel();
    m_pendenti.clear();
}

void RinfrescoSezioni::suEvento(const WsEvent& evento)
{
    if (evento.type == u"ws:in_pari") {
        for (const QString& sezione : sezioniTempoReale()) {
            if (daRifare(evento.data, sezione))
                chiedi(sezione);
        }
        return;
    }
    if (evento.type != u"sezione:cambiata")
        return;
    const IstanteLocale adesso = m_opzioni.orologio ? m_opzioni.orologio() : adessoLocale();
    if (ecoDaSaltare(evento.data, adesso))
        return;
    QString sezione;
    const auto it = evento.data.find("sezione");
    if (it != evento.data.end() && it->is_string())
        sezione = QString::fromStdString(it->get<std::string>());
    else if (it != evento.data.end() && !it->is_null())
        sezione = QString::fromStdString(it->dump());
    chiedi(sezione);
}

void RinfrescoSezioni::chiedi(const QString& sezione)
{
    if (!sezioniTempoReale().contains(sezione))
        return;
    m_pendenti.insert(sezione);
    if (m_contesto)
        m_finestra.trigger();
}

void RinfrescoSezioni::svuota()
{
    const std::set<QString> pendenti = std::exchange(m_pendenti, {});
    for (const QString& sezione : sezioniTempoReale()) {
        if (!pendenti.count(sezione))
            continue;
        try {
            rinfrescaSezione(m_container, *m_azioni, sezione);
        } catch (...) {
            qInfo().noquote() << "[ws] sezione" << sezione
                              << "non ricaricata:" << velplat::exceptionText(std::current_exception());
        }
    }
}

} // namespace vl
