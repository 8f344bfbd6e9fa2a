#include "vl_studio/shared/empty_states/vel_sagome.h"

#include "platform/ui/motion.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <array>

namespace vl {

namespace {

constexpr std::array<double, 4> kFrazioni{0.62, 0.48, 0.70, 0.55};
constexpr double kOpacitaMinima = 0.45;

} // namespace

VelSagome::VelSagome(int righe, bool avatar, QWidget* parent)
    : QWidget(parent)
    , m_righe(std::max(0, righe))
    , m_avatar(avatar)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_sagome"));
    setAccessibleName(QCoreApplication::translate("VelSagome", "Refreshing"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(velplat::Motion::instance(), &velplat::Motion::reducedMotionChanged, this,
            &VelSagome::aggiornaPulsazione);
    aggiornaPulsazione();
}

double VelSagome::frazione(int riga)
{
    return kFrazioni[static_cast<size_t>(((riga % 4) + 4) % 4)];
}

void VelSagome::aggiornaPulsazione()
{
    if (VelMovimento::ridotto(this)) {
        // Released: the skeleton stands still at full opacity.
        delete m_pulse;
        m_pulse = nullptr;
        m_opacita = 1.0;
        update();
        return;
    }
    if (m_pulse)
        return;
    m_pulse = new QVariantAnimation(this);
    m_pulse->setDuration(2 * kDurataVerso);
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, kOpacitaMinima);
    m_pulse->setEndValue(1.0);
    m_pulse->setEasingCurve(QEasingCurve::Linear);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant&) {
        // Each way eased on its own.
        const double p = m_pulse->currentTime() / static_cast<double>(kDurataVerso);
        const double raw = p <= 1 ? p : 2 - p;
        const double e = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(std::clamp(raw, 0.0, 1.0));
        m_opacita = 1.0 - (1.0 - kOpacitaMinima) * e;
        update();
    });
    m_pulse->start();
}

QSize VelSagome::sizeHint() const
{
    return {320, 2 * kPadding + m_righe * kRiga};
}

void VelSagome::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacita);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
    const int inner = width() - 2 * kPadding;
    for (int i = 0; i < m_righe; ++i) {
        const double top = kPadding + i * kRiga;
        double x = kPadding;
        if (m_avatar) {
            painter.drawEllipse(QRectF(x, top + (kRiga - kAvatar) / 2.0, kAvatar, kAvatar));
            x += kAvatar + 12;
        }
        const double rest = std::max(0.0, inner - (x - kPadding));
        const double w = frazione(i) * rest;
        const double barsTop = top + (kRiga - (12 + 8 + 10)) / 2.0;
        painter.drawRoundedRect(QRectF(x, barsTop, w, 12), 4, 4);
        painter.drawRoundedRect(QRectF(x, barsTop + 20, 0.6 * w, 10), 4, 4);
    }
}

} // namespace vl

#include "moc_vel_sagome.cpp"
