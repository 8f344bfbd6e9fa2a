#include "vel_kit/widgets/vel_spinner.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace vl {

void paintVelSpinner(QPainter& painter, const QRectF& box, const QColor& colour, double stroke, double angle)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF arc = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QColor track = colour;
    track.setAlphaF(colour.alphaF() * 0.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(arc);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(arc, static_cast<int>(-angle * 16), 100 * 16);
    painter.restore();
}

VelSpinnerClock::VelSpinnerClock(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(360.0);
    m_animation->setDuration(900);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        m_widget->update();
    });
}

void VelSpinnerClock::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running)
        m_animation->start();
    else
        m_animation->stop();
}

bool VelSpinnerClock::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

} // namespace vl

#include "moc_vel_spinner.cpp"
