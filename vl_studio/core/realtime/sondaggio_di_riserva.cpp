#include "vl_studio/core/realtime/sondaggio_di_riserva.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace vl {

namespace {

// The timer may be the sender whose signal is running right now: never delete it in place.
void lascia(std::unique_ptr<QTimer>& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer.release()->deleteLater();
}

StatoApp daQt(Qt::ApplicationState stato)
{
    switch (stato) {
    case Qt::ApplicationActive:
        return StatoApp::resumed;
    case Qt::ApplicationInactive:
        return StatoApp::inactive;
    case Qt::ApplicationHidden:
        return StatoApp::hidden;
    case Qt::ApplicationSuspended:
        return StatoApp::paused;
    }
    return StatoApp::resumed;
}

class CicloDiVitaQt final : public CicloDiVita {
public:
    explicit CicloDiVitaQt(QGuiApplication* app)
        : CicloDiVita(app)
    {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                         [this](Qt::ApplicationState stato) { Q_EMIT cambiato(daQt(stato)); });
    }
    StatoApp stato() const override { return daQt(QGuiApplication::applicationState()); }
};

} // namespace

CicloDiVita* cicloDiVitaDellApp()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    // One per application object; it dies with it.
    static QPointer<CicloDiVita> ciclo;
    if (!ciclo || ciclo->parent() != app)
        ciclo = new CicloDiVitaQt(app);
    return ciclo;
}

SondaggioDiRiserva::SondaggioDiRiserva(std::chrono::milliseconds intervallo, std::function<void()> callback,
                                       bool subitoAlRitorno, CicloDiVita* ciclo)
    : m_intervallo(intervallo)
    , m_callback(std::move(callback))
    , m_subitoAlRitorno(subitoAlRitorno)
{
    StatoApp stato = StatoApp::resumed;
    if (ciclo) {
        m_contesto = std::make_unique<QObject>();
        QObject::connect(ciclo, &CicloDiVita::cambiato, m_contesto.get(),
                         [this](StatoApp nuovo) { allaVitaDellApp(nuovo); });
        stato = ciclo->stato();
    }
    if (stato == StatoApp::resumed || stato == StatoApp::inactive)
        avvia();
}

SondaggioDiRiserva::~SondaggioDiRiserva()
{
    cancel();
}

void SondaggioDiRiserva::cancel()
{
    m_cancellato = true;
    lascia(m_timer);
    m_contesto.reset();
}

bool SondaggioDiRiserva::isActive() const
{
    return m_timer && m_timer->isActive();
}

void SondaggioDiRiserva::avvia()
{
    lascia(m_timer);
    m_timer = std::make_unique<QTimer>();
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this]() { giro(); });
    m_timer->start(m_intervallo);
}

void SondaggioDiRiserva::giro()
{
    if (m_cancellato)
        return;
    ++m_tick;
    if (m_callback)
        m_callback();
}

void SondaggioDiRiserva::allaVitaDellApp(StatoApp stato)
{
    if (m_cancellato)
        return;
    switch (stato) {
    case StatoApp::resumed:
        if (m_timer)
            return;
        if (std::exchange(m_via, false) && m_subitoAlRitorno)
            giro();
        // The callback may have cancelled its own poll.
        if (!m_cancellato)
            avvia();
        return;
    case StatoApp::inactive:
        return;
    case StatoApp::hidden:
    case StatoApp::paused:
    case StatoApp::detached:
        m_via = true;
        lascia(m_timer);
        return;
    }
}

} // namespace vl

#include "moc_sondaggio_di_riserva.cpp"
