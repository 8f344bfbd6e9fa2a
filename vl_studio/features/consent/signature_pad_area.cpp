#include "vl_studio/features/consent/signature_pad_area.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vl::consent {

namespace {

constexpr double kRaggioArea = 10;
constexpr double kBordoArea = 1.4;

} // namespace

SignaturePadArea::SignaturePadArea(QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("firma_pad_area"));
    setFixedHeight(kAltezza);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
}

void SignaturePadArea::inizia(QPointF punto)
{
    m_tratti.append(TrattoFirma{punto});
    update();
    Q_EMIT trattiCambiati();
}

void SignaturePadArea::estendi(QPointF punto)
{
    if (m_tratti.isEmpty())
        return;
    m_tratti.last().append(punto);
    update();
    Q_EMIT trattiCambiati();
}

void SignaturePadArea::cancella()
{
    m_tratti.clear();
    update();
    Q_EMIT trattiCambiati();
}

void SignaturePadArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(kBordoArea / 2, kBordoArea / 2, -kBordoArea / 2, -kBordoArea / 2);
    QPainterPath forma;
    forma.addRoundedRect(box, kRaggioArea, kRaggioArea);
    painter.fillPath(forma, Qt::white);
    painter.save();
    painter.setClipPath(forma);
    disegnaTratti(painter, m_tratti);
    painter.restore();
    const QRgb bordo = firmaDisegnata(m_tratti) ? velTextPrimary(this) : velBorder(this);
    painter.setPen(QPen(QColor::fromRgba(bordo), kBordoArea));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(forma);
}

void SignaturePadArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    inizia(event->position());
    event->accept();
}

void SignaturePadArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    estendi(event->position());
    event->accept();
}

} // namespace vl::consent

#include "moc_signature_pad_area.cpp"
