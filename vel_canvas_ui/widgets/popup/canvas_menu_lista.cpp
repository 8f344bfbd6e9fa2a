#include "vel_canvas_ui/widgets/popup/canvas_menu_lista.h"

#include "vel_kit/theme/editor_app_theme.h"
#include "vel_kit/theme/vel_theme.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velui {

namespace {
constexpr int kMenuRigaAltezza = 40;
constexpr int kMenuLarghezzaMinima = 160;
} // namespace

CanvasMenuLista::CanvasMenuLista(const QList<CanvasMenuRiga>& rows, std::optional<QRgb> colour, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour.value_or(vl::editor::velSurface(parent ? parent : this)))
{
    setObjectName(QStringLiteral("canvas_menu"));
    setMinimumWidth(kMenuLarghezzaMinima);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    const QColor text = QColor::fromRgba(vl::editor::velTextPrimary(parent ? parent : this));
    for (int i = 0; i < rows.size(); ++i) {
        const CanvasMenuRiga& row = rows[i];
        if (row.divider) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setObjectName(QStringLiteral("canvas_menu_divisore"));
            column->addWidget(line);
            continue;
        }
        auto* button = new QToolButton(this);
        button->setObjectName(row.key.isEmpty() ? QStringLiteral("canvas_menu_voce_") + QString::number(i) : row.key);
        button->setText(row.label);
        button->setEnabled(row.enabled);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(kMenuRigaAltezza);
        button->setFont(vl::VelTheme::of(parent ? parent : this)->font(14));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, text);
        button->setPalette(palette);
        connect(button, &QToolButton::clicked, this, [this, i]() { Q_EMIT scelta(i); });
        column->addWidget(button);
    }
}

void CanvasMenuLista::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(m_colour));
    painter.drawRoundedRect(rect(), 8, 8);
}

} // namespace velui

#include "moc_canvas_menu_lista.cpp"
