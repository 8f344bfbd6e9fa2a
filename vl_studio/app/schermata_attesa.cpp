#include "vl_studio/app/schermata_attesa.h"

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QPainter>

namespace vl {

namespace {

const VelThemeData& temaScuro()
{
    static const VelThemeData theme = AppTheme::darkTheme();
    return theme;
}

} // namespace

SchermataAttesa::SchermataAttesa(QWidget* parent)
    : QWidget(parent)
    , m_clock(new VelSpinnerClock(this))
{
    setObjectName(QStringLiteral("vl_attesa_avvio"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Velarion Studio"));
    m_clock->setRunning(true);
}

void SchermataAttesa::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velBackground(temaScuro())));
    constexpr double kSide = 36;
    const QRectF box(width() / 2.0 - kSide / 2, height() / 2.0 - kSide / 2, kSide, kSide);
    paintVelSpinner(painter, box, QColor::fromRgba(velAccent(temaScuro())), 3.5, m_clock->angle());
}

} // namespace vl

#include "moc_schermata_attesa.cpp"
