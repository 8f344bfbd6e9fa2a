#include "vl_studio/shared/kit/vel_trascina_per_chiudere.h"

#include "platform/ui/after_frame.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/motion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

namespace vl {

VelTrascinaPerChiudere::VelTrascinaPerChiudere(QWidget* child, bool barrierDismissible, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_attivo(barrierDismissible)
    , m_ritorno(new QVariantAnimation(this))
{
    if (m_child) {
        m_child->setParent(this);
        m_child->show();
    }
    m_ritorno->setStartValue(0.0);
    m_ritorno->setEndValue(1.0);
    // A straight line back: the offset falls evenly with the animation's progress.
    m_ritorno->setEasingCurve(QEasingCurve::Linear);
    connect(m_ritorno, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& t) { setOffset(m_inizioRitorno * (1.0 - t.toDouble())); });
    if (m_attivo)
        qApp->installEventFilter(this);
}

bool VelTrascinaPerChiudere::isReturning() const
{
    return m_ritorno->state() == QAbstractAnimation::Running;
}

void VelTrascinaPerChiudere::trascina(double dy)
{
    if (!m_attivo)
        return;
    m_ritorno->stop();
    setOffset(std::max(0.0, m_offset + dy));
}

void VelTrascinaPerChiudere::rilascia(double velocita)
{
    if (!m_attivo)
        return;
    if (m_offset > kSoglia || velocita > kVelocita) {
        velplat::ModalLayer* layer = velplat::ModalLayer::of(this);
        if (layer && layer->attemptClose())
            return;
        // Refused, or waiting for an answer: spring back once the frame shows the result.
        QPointer<velplat::ModalLayer> route(layer);
        velplat::afterFrame(this, [self = QPointer<VelTrascinaPerChiudere>(this), route]() {
            if (self && (!route || !route->isClosing()))
                self->ritorna();
        });
        return;
    }
    ritorna();
}

void VelTrascinaPerChiudere::ritorna()
{
    m_ritorno->stop();
    m_inizioRitorno = m_offset;
    const auto duration = velplat::Motion::duration(std::chrono::milliseconds(kRitornoMs));
    if (duration.count() <= 0 || m_offset <= 0) {
        setOffset(0);
        return;
    }
    m_ritorno->setDuration(int(duration.count()));
    m_ritorno->start();
}

void VelTrascinaPerChiudere::setOffset(double offset)
{
    m_offset = offset;
    if (m_child)
        m_child->setGeometry(0, int(std::lround(m_offset)), width(), height());
}

QSize VelTrascinaPerChiudere::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize();
}

QSize VelTrascinaPerChiudere::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint() : QSize();
}

bool VelTrascinaPerChiudere::hasHeightForWidth() const
{
    return m_child && m_child->hasHeightForWidth();
}

int VelTrascinaPerChiudere::heightForWidth(int width) const
{
    return m_child ? m_child->heightForWidth(width) : -1;
}

void VelTrascinaPerChiudere::resizeEvent(QResizeEvent*)
{
    setOffset(m_offset);
}

bool VelTrascinaPerChiudere::isInside(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool VelTrascinaPerChiudere::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !isInside(watched))
            break;
        m_premuto = true;
        m_trascinando = false;
        m_pressione = m_ultimo = mouse->globalPosition();
        m_bersaglio = qobject_cast<QWidget*>(watched);
        m_orologio.start();
        m_ultimoT = 0;
        m_velocita = 0;
        break; // the press still reaches the content: a tap stays a tap
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_premuto || !isInside(watched) || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPointF now = mouse->globalPosition();
        if (!m_trascinando) {
            const QPointF moved = now - m_pressione;
            if (std::abs(moved.y()) < QApplication::startDragDistance() || std::abs(moved.y()) <= std::abs(moved.x()))
                break;
            m_trascinando = true;
            // The content loses the press it was given: no click follows the drag.
            if (auto* button = qobject_cast<QAbstractButton*>(m_bersaglio.data()))
                button->setDown(false);
            m_ultimo = m_pressione;
        }
        const qint64 t = m_orologio.elapsed();
        const double dy = now.y() - m_ultimo.y();
        if (t > m_ultimoT)
            m_velocita = dy * 1000.0 / double(t - m_ultimoT);
        m_ultimoT = t;
        m_ultimo = now;
        trascina(dy);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_premuto || !isInside(watched) || mouse->button() != Qt::LeftButton)
            break;
        m_premuto = false;
        if (!std::exchange(m_trascinando, false))
            break;
        // A pause before letting go means no fling.
        const double velocita = m_orologio.elapsed() - m_ultimoT > 100 ? 0.0 : m_velocita;
        rilascia(velocita);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vl

#include "moc_vel_trascina_per_chiudere.cpp"
