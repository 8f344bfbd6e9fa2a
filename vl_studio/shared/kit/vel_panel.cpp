#include "vl_studio/shared/kit/vel_panel.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vl_studio/shared/kit/vel_chiudi_con_domanda.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/kit/vel_trascina_per_chiudere.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vl {

int velPanelWidth(int requested)
{
    if (requested >= 1000)
        return requested;
    if (requested > 640)
        return 720;
    if (requested > 490)
        return 560;
    return 420;
}

bool velPanelFloating(int windowWidth)
{
    return windowWidth >= kVelPanelFloatingFrom;
}

namespace detail {

velplat::ModalOptions velPanelModalOptions(const VelPanelOptions& options, bool floating)
{
    velplat::ModalOptions modal;
    modal.barrierDismissible = options.barrierDismissible;
    modal.barrierColor = QColor(0, 0, 0, 0x8A);
    modal.maxHeightRatio = kVelPanelMaxHeight;
    modal.openDuration = std::chrono::milliseconds(250);
    if (floating) {
        modal.placement = velplat::ModalPlacement::center();
        modal.closeDuration = std::chrono::milliseconds(250);
        // The surface draws its shadow inside its own margin.
        modal.margin = kVelPanelMargin - VelPanelSurface::kShadow;
    } else {
        modal.placement = velplat::ModalPlacement::bottomSheet();
        modal.closeDuration = std::chrono::milliseconds(200);
    }
    return modal;
}

bool velPanelNuovo(const QWidget* context, const VelPanelOptions& options)
{
    return options.sempreNuovo || VelAspetto::of(context).nuovo;
}

QWidget* velPanelFrame(QWidget* content, velplat::ModalLayer* layer, const VelPanelOptions& options, bool floating,
                       bool nuovo)
{
    QWidget* frame = nullptr;
    if (floating) {
        auto* guard = new VelChiudiConDomanda(content);
        guard->proteggi(layer);
        frame = new VelPanelSurface(guard, velPanelWidth(options.maxWidth));
    } else {
        auto* body = new VelSheetBody(content, options.showDragHandle);
        auto* drag = new VelTrascinaPerChiudere(body, options.barrierDismissible);
        auto* guard = new VelChiudiConDomanda(drag);
        guard->proteggi(layer);
        frame = guard;
    }
    return nuovo ? new VelAspettoNuovo(frame) : frame;
}

} // namespace detail

VelSheetHandle::VelSheetHandle(QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_sheet_handle"));
    setFixedHeight(12 + 4 + 6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize VelSheetHandle::sizeHint() const
{
    return {40, 22};
}

void VelSheetHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = QColor::fromRgba(velBorder(m_theme->theme()->data()));
    colour.setAlphaF(colour.alphaF() * 0.8f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 12, 40, 4), 2, 2);
}

VelPanelSurface::VelPanelSurface(QWidget* content, int width, QWidget* parent)
    : QWidget(parent)
    , m_width(width)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_popup"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    setMaximumWidth(m_width + 2 * kShadow);
}

QRect VelPanelSurface::panelRect() const
{
    return rect().adjusted(kShadow, kShadow, -kShadow, -kShadow);
}

QSize VelPanelSurface::sizeHint() const
{
    const int w = m_width + 2 * kShadow;
    return {w, layout()->hasHeightForWidth() ? layout()->heightForWidth(w) : layout()->sizeHint().height()};
}

QSize VelPanelSurface::minimumSizeHint() const
{
    return {std::min(m_width + 2 * kShadow, 2 * kShadow + 120), layout()->minimumSize().height()};
}

void VelPanelSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(panelRect());
    // Elevation 8: rings of black falling off to 26 % under the panel, a little lower.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i > 0; --i) {
        painter.setBrush(QColor(0, 0, 0, int(0x42 * 0.09 * (kShadow - i + 1) / kShadow)));
        painter.drawRoundedRect(panel.adjusted(-i + 3, -i + 5, i - 3, i), kVelPanelRadius + i, kVelPanelRadius + i);
    }
    painter.setBrush(QColor::fromRgba(velCard(m_theme->theme()->data())));
    painter.drawRoundedRect(panel, kVelPanelRadius, kVelPanelRadius);
}

VelSheetBody::VelSheetBody(QWidget* content, bool handle, QWidget* parent)
    : QWidget(parent)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("vel_popup_telefono"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (handle)
        layout->addWidget(new VelSheetHandle(this));
    if (content)
        layout->addWidget(content, 1);
}

void VelSheetBody::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath path;
    const double radius = kVelPanelRadius;
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.lineTo(r.right() + 1 - radius, r.top());
    path.quadTo(r.right() + 1, r.top(), r.right() + 1, r.top() + radius);
    path.lineTo(r.right() + 1, r.bottom() + 1);
    path.closeSubpath();
    painter.fillPath(path, QColor::fromRgba(velCard(m_theme->theme()->data())));
}

} // namespace vl

#include "moc_vel_panel.cpp"
