#include "vl_studio/core/router/bordi_del_ritorno.h"

#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/ui/after_frame.h"
#include "vl_studio/core/router/cronologia_navigazione.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <utility>

namespace vl {

namespace {

// A stylus has one pointer; touch points have non-negative ids.
constexpr int kIdPenna = -1;

} // namespace

BordiDelRitorno::BordiDelRitorno(QWidget* schermo)
    : QObject(schermo)
    , m_schermo(schermo)
{
    setObjectName(QStringLiteral("vl_bordi_del_ritorno"));
    m_schermo->installEventFilter(this);
    if (m_schermo->isVisible())
        collegaFinestra();
}

BordiDelRitorno::~BordiDelRitorno()
{
    abbandona();
    if (m_finestra)
        m_finestra->removeEventFilter(this);
}

QRect BordiDelRitorno::strisciaSinistra() const
{
    return QRect(0, 0, kTrattoBordo, m_schermo->height());
}

QRect BordiDelRitorno::strisciaDestra() const
{
    return QRect(m_schermo->width() - kTrattoBordo, 0, kTrattoBordo, m_schermo->height());
}

bool BordiDelRitorno::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_schermo) {
        if (event->type() == QEvent::Show)
            collegaFinestra();
        else if (event->type() == QEvent::Hide)
            abbandona();
        return false;
    }
    if (watched != m_finestra)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        tablet(static_cast<QTabletEvent*>(event));
        break;
    default:
        break;
    }
    // Only looking: the page gets every event as usual.
    return false;
}

void BordiDelRitorno::collegaFinestra()
{
    QWindow* finestra = m_schermo->window()->windowHandle();
    if (finestra == m_finestra)
        return;
    if (m_finestra)
        m_finestra->removeEventFilter(this);
    m_finestra = finestra;
    if (m_finestra)
        m_finestra->installEventFilter(this);
}

velplat::RouterView* BordiDelRitorno::vista() const
{
    for (QWidget* w = m_schermo->parentWidget(); w; w = w->parentWidget()) {
        if (auto* vista = qobject_cast<velplat::RouterView*>(w))
            return vista;
    }
    return nullptr;
}

bool BordiDelRitorno::corrente(velplat::RouterView* vista) const
{
    return vista && vista->router() && vista->currentPage() == m_schermo && m_schermo->isVisible();
}

PermessiRitorno BordiDelRitorno::permessi() const
{
    velplat::RouterView* v = vista();
    if (!corrente(v))
        return {};
    PermessiRitorno permessi;
    permessi.sipuo = v->popGestureEnabled();
    permessi.siriserva = !permessi.sipuo && !v->router()->canPop() && bool(indietroDellaShell());
    return permessi;
}

void BordiDelRitorno::touch(QTouchEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    if (!device || device->type() != QInputDevice::DeviceType::TouchScreen)
        return;
    const auto ms = qint64(event->timestamp());
    if (event->type() == QEvent::TouchCancel) {
        if (m_puntatore && m_puntatore->id != kIdPenna)
            rilascia(m_puntatore->id, m_puntatore->inizio, ms, true);
        return;
    }
    for (const QEventPoint& punto : event->points()) {
        switch (punto.state()) {
        case QEventPoint::Pressed:
            tocco(punto.id(), punto.globalPosition(), ms);
            break;
        case QEventPoint::Updated:
            muoviPuntatore(punto.id(), punto.globalPosition(), ms);
            break;
        case QEventPoint::Released:
            rilascia(punto.id(), punto.globalPosition(), ms, false);
            break;
        default:
            break;
        }
    }
}

void BordiDelRitorno::tablet(QTabletEvent* event)
{
    if (event->pointerType() != QPointingDevice::PointerType::Pen)
        return;
    const auto ms = qint64(event->timestamp());
    if (event->type() == QEvent::TabletPress)
        tocco(kIdPenna, event->globalPosition(), ms);
    else if (event->type() == QEvent::TabletMove)
        muoviPuntatore(kIdPenna, event->globalPosition(), ms);
    else
        rilascia(kIdPenna, event->globalPosition(), ms, false);
}

void BordiDelRitorno::tocco(int id, const QPointF& globale, qint64 ms)
{
    if (m_puntatore)
        return;
    const QPoint locale = m_schermo->mapFromGlobal(globale).toPoint();
    Bordo bordo = Bordo::Sinistro;
    if (strisciaSinistra().contains(locale))
        bordo = Bordo::Sinistro;
    else if (strisciaDestra().contains(locale))
        bordo = Bordo::Destro;
    else
        return;
    // Something shown over the page (a dialog layer, a slide) takes the press instead.
    QWidget* finestra = m_schermo->window();
    if (finestra != m_schermo) {
        QWidget* sotto = finestra->childAt(finestra->mapFromGlobal(globale).toPoint());
        if (sotto != m_schermo && !m_schermo->isAncestorOf(sotto))
            return;
    }
    if (!m_gesto.accettaPressione(true, permessi()))
        return;
    Puntatore puntatore;
    puntatore.id = id;
    puntatore.bordo = bordo;
    puntatore.inizio = globale;
    puntatore.ultimaX = globale.x();
    puntatore.stima.aggiungi(ms, globale.x());
    m_puntatore = std::move(puntatore);
}

void BordiDelRitorno::muoviPuntatore(int id, const QPointF& globale, qint64 ms)
{
    if (!m_puntatore || m_puntatore->id != id)
        return;
    Puntatore& p = *m_puntatore;
    p.stima.aggiungi(ms, globale.x());
    if (!p.trascina) {
        const int tolleranza = QGuiApplication::styleHints()->startDragDistance();
        const QPointF spostamento = globale - p.inizio;
        if (std::abs(spostamento.y()) > tolleranza && std::abs(spostamento.y()) >= std::abs(spostamento.x())) {
            // A vertical drag belongs to the page.
            m_puntatore.reset();
            return;
        }
        if (std::abs(spostamento.x()) <= tolleranza)
            return;
        const GestoRitorno::Stato stato = m_gesto.inizia(p.bordo, permessi());
        if (stato == GestoRitorno::Stato::Fermo) {
            m_puntatore.reset();
            return;
        }
        if (stato == GestoRitorno::Stato::Ritorno) {
            velplat::RouterView* v = vista();
            if (!v || !v->startBackGesture(1.0, p.bordo == Bordo::Destro)) {
                m_gesto.abbandona();
                m_puntatore.reset();
                return;
            }
            m_vista = v;
        }
        p.trascina = true;
        // The page follows the finger from where it touched down.
        p.ultimaX = p.inizio.x();
    }
    m_gesto.muovi(globale.x() - p.ultimaX, m_schermo->width());
    p.ultimaX = globale.x();
    if (m_gesto.stato() == GestoRitorno::Stato::Ritorno && m_vista)
        m_vista->updateBackGesture(m_gesto.progresso());
}

void BordiDelRitorno::rilascia(int id, const QPointF& globale, qint64 ms, bool annullato)
{
    if (!m_puntatore || m_puntatore->id != id)
        return;
    Puntatore p = std::move(*m_puntatore);
    m_puntatore.reset();
    if (!p.trascina)
        return;
    double velocita = 0;
    if (!annullato) {
        m_gesto.muovi(globale.x() - p.ultimaX, m_schermo->width());
        velocita = p.stima.velocita(ms, globale.x());
    }
    const QPointer<velplat::RouterView> v = std::exchange(m_vista, nullptr);
    const EsitoRitorno esito = m_gesto.finisci(velocita, m_schermo->width());
    switch (esito) {
    case EsitoRitorno::Conferma:
        if (v)
            v->commitBackGesture();
        break;
    case EsitoRitorno::Annulla:
        if (v)
            v->cancelBackGesture();
        break;
    case EsitoRitorno::IndietroShell: {
        // A copy: the step may replace the handler while it runs.
        const std::function<bool()> indietro = indietroDellaShell();
        if (indietro) {
            qInfo().noquote() << "[router] edge swipe: shell back step";
            indietro();
        }
        break;
    }
    case EsitoRitorno::Nessuno:
        break;
    }
}

void BordiDelRitorno::abbandona()
{
    m_puntatore.reset();
    const QPointer<velplat::RouterView> v = std::exchange(m_vista, nullptr);
    if (m_gesto.abbandona() && v)
        velplat::afterFrame(v, [v] {
            if (v)
                v->userGestureStopped();
        });
}

QWidget* paginaConRitorno(QWidget* schermo)
{
    if (!schermo)
        return nullptr;
    if (!schermo->findChild<BordiDelRitorno*>(QString(), Qt::FindDirectChildrenOnly))
        new BordiDelRitorno(schermo);
    return schermo;
}

} // namespace vl

#include "moc_bordi_del_ritorno.cpp"
