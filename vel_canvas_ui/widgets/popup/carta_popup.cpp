#include "vel_canvas_ui/widgets/popup/carta_popup.h"

#include "vel_canvas_ui/widgets/popup/popup_kit_tokens.h"
#include "vel_canvas_ui/widgets/popup/testata_popup.h"
#include "vel_canvas_ui/widgets/popup/trascinamento.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velui {

using namespace popup_tokens;

CartaPopup::CartaPopup(CartaPopupDati dati, QWidget* parent)
    : QWidget(parent)
    , m_body(dati.child)
    , m_fill(dati.fill)
{
    setObjectName(QStringLiteral("carta_popup"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    QColor shadowColour = QColor::fromRgba(kCartaOmbra);
    shadowColour.setAlphaF(float(kCartaOmbraOpacita));
    shadow->setColor(shadowColour);
    shadow->setOffset(0, kCartaOmbraY);
    shadow->setBlurRadius(kCartaOmbraSfocatura);
    setGraphicsEffect(shadow);

    if (dati.onDragUpdate) {
        Trascinamento::installa(this, std::move(dati.onDragUpdate),
                                dati.onDragEnd ? std::move(dati.onDragEnd) : Trascinamento::Fine([] {}));
    }

    auto* column = new QVBoxLayout(this);
    // The border stays visible around the body.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    if (!dati.title.isEmpty()) {
        m_header = new TestataPopup(dati.title, dati.icon, dati.iconColour, std::move(dati.onClose), this);
        column->addWidget(m_header);
        auto* divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("carta_popup_divisore"));
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kCartaDivisore));
        divider->setPalette(palette);
        column->addWidget(divider);
    }
    if (m_body) {
        // Filled, the body takes every spare pixel; otherwise the card shrinks to it.
        column->addWidget(m_body, m_fill ? 1 : 0);
    }
    if (!m_fill)
        column->addStretch(0);
    if (dati.width)
        setFixedWidth(*dati.width);
    if (dati.maxHeight)
        setMaximumHeight(*dati.maxHeight);
    setSizePolicy(QSizePolicy::Preferred, m_fill ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

void CartaPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor::fromRgba(kCartaBordo), 1));
    painter.setBrush(QColor::fromRgba(kCartaSfondo));
    painter.drawRoundedRect(box, kCartaRaggio, kCartaRaggio);
}

} // namespace velui

#include "moc_carta_popup.cpp"
