#include "vl_studio/features/overview/widgets/panoramica_entrata.h"

#include "vl_studio/shared/motion/vel_movimento.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr std::chrono::milliseconds kPasso{60};
constexpr std::chrono::milliseconds kSalita{320};
constexpr double kDislivello = 12;

} // namespace

PanoramicaEntrata::PanoramicaEntrata(int indice, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_indice(std::clamp(indice, 0, 6))
    , m_child(child)
    , m_opacita(new QGraphicsOpacityEffect(this))
    , m_animazione(new QVariantAnimation(this))
{
    m_child->setParent(this);
    m_child->setGraphicsEffect(m_opacita);
    setSizePolicy(m_child->sizePolicy());
    m_animazione->setStartValue(0.0);
    m_animazione->setEndValue(1.0);
    connect(m_animazione, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The first part of the run is the wait; the rest eases out.
        const double totale = double(durata().count());
        const double trascorso = value.toDouble() * totale;
        const double attesa = double(ritardo().count());
        const double t = trascorso <= attesa ? 0.0 : (trascorso - attesa) / std::max(1.0, totale - attesa);
        applica(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(t, 0.0, 1.0)));
    });
    applica(0);
}

std::chrono::milliseconds PanoramicaEntrata::ritardo() const
{
    return kPasso * m_indice;
}

std::chrono::milliseconds PanoramicaEntrata::durata() const
{
    return ritardo() + kSalita;
}

void PanoramicaEntrata::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_avviata)
        return; // later showings do not replay it
    m_avviata = true;
    const auto durataEffettiva = VelMovimento::per(this, durata());
    if (durataEffettiva.count() == 0) {
        applica(1);
        return;
    }
    m_animazione->setDuration(int(durataEffettiva.count()));
    m_animazione->start();
}

void PanoramicaEntrata::applica(double t)
{
    m_progresso = t;
    m_opacita->setOpacity(t);
    // At full opacity the effect is dropped from the work, not just made transparent.
    m_opacita->setEnabled(t < 1.0);
    m_child->setGeometry(0, int(std::lround((1 - t) * kDislivello)), width(), height());
}

void PanoramicaEntrata::resizeEvent(QResizeEvent*)
{
    applica(m_progresso);
}

QSize PanoramicaEntrata::sizeHint() const
{
    return m_child->sizeHint();
}

QSize PanoramicaEntrata::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

bool PanoramicaEntrata::hasHeightForWidth() const
{
    return m_child->hasHeightForWidth();
}

int PanoramicaEntrata::heightForWidth(int width) const
{
    return m_child->heightForWidth(width);
}

} // namespace vl::overview

#include "moc_panoramica_entrata.cpp"
