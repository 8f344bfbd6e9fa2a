#include "vl_studio/shared/connections/riquadro_in_arrivo.h"

#include "vl_studio/core/connections/collegamenti.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vl {

namespace {

// The pill: accent text on a light accent background, fully rounded.
class Pillola : public QLabel {
public:
    Pillola(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {
        setObjectName(QStringLiteral("in_arrivo_pillola"));
        setFont(VelTheme::of(parent)->font(12, QFont::DemiBold));
        setContentsMargins(10, 3, 10, 3);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(velAccent(parent)));
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fondo = QColor::fromRgba(velAccent(this));
        fondo.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fondo);
        const QRectF box = QRectF(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

RiquadroInArrivo::RiquadroInArrivo(const QString& nome, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("in_arrivo_") + nome);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new Pillola(S::current().t(QStringLiteral("marketing.in_arrivo")), this), 0, Qt::AlignLeft);
    auto* spiegazione = new QLabel(S::current().t(spiegazioneInArrivo(nome)), this);
    spiegazione->setObjectName(QStringLiteral("in_arrivo_spiegazione"));
    spiegazione->setWordWrap(true);
    spiegazione->setFont(VelTheme::of(this)->font(13));
    QPalette palette = spiegazione->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(velTextSecondary(this)));
    spiegazione->setPalette(palette);
    column->addWidget(spiegazione);
}

} // namespace vl

#include "moc_riquadro_in_arrivo.cpp"
