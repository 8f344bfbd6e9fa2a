#include "vel_kit/dialogs/vel_dialog_shell.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kDialogRadius = 20;
constexpr int kDialogPadding = 22;

void setColour(QWidget* widget, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    widget->setPalette(palette);
}

// A widget's preferred size, never negative (a plain spacer widget has no size hint).
QSize hintOf(const QWidget* widget)
{
    return widget->sizeHint().expandedTo(widget->minimumSize()).expandedTo(QSize(0, 0));
}

} // namespace

VelCorpoScorrevole::VelCorpoScorrevole(QWidget* body, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setWidget(body);
    // setWidget turns the body's own fill on; the dialog's surface must show through.
    body->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int VelCorpoScorrevole::heightForWidth(int width) const
{
    QWidget* body = widget();
    if (!body)
        return 0;
    return body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
}

QSize VelCorpoScorrevole::sizeHint() const
{
    QWidget* body = widget();
    if (!body)
        return {};
    const int w = body->sizeHint().width();
    return {w, heightForWidth(std::max(w, width()))};
}

QSize VelCorpoScorrevole::minimumSizeHint() const
{
    return {60, std::min(60, sizeHint().height())};
}

VelRigaAzioni::VelRigaAzioni(const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(actions)
{
    for (QWidget* action : m_actions) {
        action->setParent(this);
        action->show();
    }
    // Height follows the width: a narrow row wraps onto more lines.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int VelRigaAzioni::place(int width, bool apply) const
{
    // Lines filled from the left in order, each line then pushed to the right edge.
    QList<QList<QWidget*>> lines{{}};
    int used = 0;
    for (QWidget* action : m_actions) {
        if (action->isHidden())
            continue;
        const int w = hintOf(action).width();
        if (!lines.last().isEmpty() && used + 4 + w > width) {
            lines.append(QList<QWidget*>());
            used = 0;
        }
        used += (lines.last().isEmpty() ? 0 : 4) + w;
        lines.last().append(action);
    }
    int y = 0;
    for (const auto& line : lines) {
        int lineWidth = -4;
        int lineHeight = 0;
        for (QWidget* action : line) {
            lineWidth += 4 + hintOf(action).width();
            lineHeight = std::max(lineHeight, hintOf(action).height());
        }
        int x = std::max(0, width - lineWidth);
        for (QWidget* action : line) {
            const int w = std::min(hintOf(action).width(), width);
            if (apply)
                action->setGeometry(x, y + (lineHeight - hintOf(action).height()) / 2, w, hintOf(action).height());
            x += w + 4;
        }
        y += lineHeight + 6;
    }
    return std::max(0, y - 6);
}

QSize VelRigaAzioni::sizeHint() const
{
    int width = -4;
    for (QWidget* action : m_actions)
        width += 4 + hintOf(action).width();
    return {std::max(0, width), place(std::max(0, width), false)};
}

QSize VelRigaAzioni::minimumSizeHint() const
{
    return {0, 0};
}

int VelRigaAzioni::heightForWidth(int width) const
{
    return place(width, false);
}

void VelRigaAzioni::resizeEvent(QResizeEvent*)
{
    place(width(), true);
}

bool VelRigaAzioni::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place(width(), true);
    }
    return QWidget::event(event);
}

VelDialogShell::VelDialogShell(VelDialogShellDati dati, QWidget* parent)
    : QWidget(parent)
    , m_iconName(dati.icon.isEmpty() ? VelIcone::chatBubble : dati.icon)
    , m_maxWidth(dati.maxWidth)
    , m_inPanel(dati.inPanel)
    , m_closeFlag(dati.closeButton)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vel_dialog_shell"));
    if (!m_inPanel)
        setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    const int padding = m_inPanel ? 0 : kDialogPadding;
    column->setContentsMargins(padding, padding, padding, m_inPanel ? 0 : 18);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("vel_dialog_icona"));
    icon->setFixedSize(22, 22);
    m_iconLabel = icon;
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    auto* title = new QLabel(dati.title, this);
    title->setObjectName(QStringLiteral("vel_dialog_titolo"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAccessibleName(dati.title);
    m_title = title;
    titleRow->addWidget(title, 1);
    m_close = new VelTastoChiudi(QStringLiteral("vel_modulo_chiudi"), this);
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    if (!dati.message.isEmpty() || dati.content) {
        auto* body = new QWidget;
        auto* bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(0, 0, 0, 0);
        bodyColumn->setSpacing(14);
        if (!dati.message.isEmpty()) {
            auto* message = new QLabel(dati.message, body);
            message->setObjectName(QStringLiteral("vel_dialog_messaggio"));
            message->setTextFormat(Qt::PlainText);
            message->setWordWrap(true);
            message->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_message = message;
            bodyColumn->addWidget(message);
        }
        if (dati.content)
            bodyColumn->addWidget(dati.content);
        column->addSpacing(12);
        m_body = new VelCorpoScorrevole(body, this);
        column->addWidget(m_body, 1);
    }

    if (!dati.actions.isEmpty()) {
        column->addSpacing(m_inPanel ? 12 : 20);
        if (m_inPanel) {
            m_divider = new QWidget(this);
            m_divider->setFixedHeight(1);
            m_divider->setAutoFillBackground(true);
            column->addWidget(m_divider);
            column->addSpacing(12);
        }
        m_actions = new VelRigaAzioni(dati.actions, this);
        column->addWidget(m_actions);
    }
    refresh();
}

bool VelDialogShell::showsIcon() const
{
    return !m_theme->theme()->data().nuovo();
}

bool VelDialogShell::showsCloseButton() const
{
    return m_closeFlag || (m_inPanel && m_theme->theme()->data().nuovo());
}

void VelDialogShell::refresh()
{
    VelTheme* theme = m_theme->theme();
    const VelThemeData& data = theme->data();
    const bool nuovo = data.nuovo();
    m_iconLabel->setVisible(!nuovo);
    static_cast<QLabel*>(m_iconLabel)->setPixmap(velIcon(m_iconName, QColor::fromRgba(velTextSecondary(data)), 22));
    m_title->setFont(theme->font(nuovo ? 17 : 18, QFont::Bold));
    setColour(m_title, velTextPrimary(data));
    m_close->setVisible(showsCloseButton());
    if (m_message) {
        m_message->setFont(theme->font(nuovo ? 15 : 13));
        setColour(m_message, velTextSecondary(data));
    }
    if (m_divider) {
        m_divider->setVisible(nuovo);
        QPalette palette = m_divider->palette();
        QColor line = QColor::fromRgba(velBorder(data));
        line.setAlphaF(line.alphaF() * 0.5f);
        palette.setColor(QPalette::Window, line);
        m_divider->setPalette(palette);
    }
    updateGeometry();
    update();
}

QSize VelDialogShell::sizeHint() const
{
    const int width = m_inPanel ? QWidget::sizeHint().width() : m_maxWidth;
    return {width, heightForWidth(width)};
}

int VelDialogShell::heightForWidth(int width) const
{
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->sizeHint().height();
}

bool VelDialogShell::event(QEvent* event)
{
    // A child that grew (a button's label in another look, a wrapped action line) must reach
    // whatever sizes the dialog, which may be several wrappers up.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void VelDialogShell::paintEvent(QPaintEvent*)
{
    if (m_inPanel)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velCard(this)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDialogRadius, kDialogRadius);
    QColor edge = QColor::fromRgba(velBorder(this));
    edge.setAlphaF(edge.alphaF() * 0.5f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDialogRadius, kDialogRadius);
}

} // namespace vl

#include "moc_vel_dialog_shell.cpp"
