#include "platform/routing/page_transition.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velplat {

namespace {

QEasingCurve linearToEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.35, 0.91), QPointF(0.33, 0.97), QPointF(1, 1));
    return curve;
}

} // namespace

PageTransition::PageTransition(QWidget* host, QPixmap upper, QPixmap under, double value)
    : QWidget(host)
    , m_upper(std::move(upper))
    , m_under(std::move(under))
    , m_value(std::clamp(value, 0.0, 1.0))
{
    setObjectName(QStringLiteral("vel_page_transition"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(host->rect());
    host->installEventFilter(this);
    raise();
    show();
}

PageTransition::~PageTransition() = default;

void PageTransition::setValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void PageTransition::setLinear(bool linear)
{
    if (linear == m_linear)
        return;
    m_linear = linear;
    update();
}

void PageTransition::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

bool PageTransition::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void PageTransition::animateTo(double target, std::chrono::milliseconds full, std::function<void()> done)
{
    target = std::clamp(target, 0.0, 1.0);
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    m_done = std::move(done);
    const int ms = int(std::lround(double(full.count()) * std::abs(target - m_value)));
    if (ms <= 0) {
        setValue(target);
        if (auto finished = std::exchange(m_done, {}))
            finished();
        return;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->setDuration(ms);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setValue(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this, target] {
        setValue(target);
        if (auto finished = std::exchange(m_done, {}))
            finished();
    });
    m_animation->start();
}

double PageTransition::curve(double t)
{
    static const QEasingCurve easing = linearToEaseOut();
    return easing.valueForProgress(std::clamp(t, 0.0, 1.0));
}

SlideOffsets PageTransition::offsets(double value, bool linear, bool flipped)
{
    const double shown = linear ? std::clamp(value, 0.0, 1.0) : curve(value);
    const double side = flipped ? -1.0 : 1.0;
    return SlideOffsets{side * (1.0 - shown), side * (-shown / 3.0)};
}

bool PageTransition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PageTransition::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const SlideOffsets at = offsets(m_value, m_linear, m_mirrored);
    const double w = width();
    painter.drawPixmap(QPointF(at.under * w, 0), m_under);
    painter.drawPixmap(QPointF(at.upper * w, 0), m_upper);
}

} // namespace velplat

#include "moc_page_transition.cpp"
