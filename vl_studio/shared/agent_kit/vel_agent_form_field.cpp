#include "vl_studio/shared/agent_kit/vel_agent_form_field.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace vl {

namespace {

constexpr int kFormFieldPadding = 10;
constexpr double kFormFieldTextSize = 13;

} // namespace

VelAgentFormField::VelAgentFormField(const QString& label, VelAgentFormFieldOpzioni opzioni, QWidget* parent)
    : QWidget(parent)
    , m_autofocus(opzioni.autofocus)
    , m_theme(new VelThemeLink(this, [this] { restyle(); }))
{
    setObjectName(QStringLiteral("vel_agent_campo_modulo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kFormFieldPadding, kFormFieldPadding - 4, kFormFieldPadding, kFormFieldPadding - 4);
    column->setSpacing(2);
    m_label = new VelTesto(label, {12}, velTextMuted, this);
    m_label->setVisible(!label.isEmpty());
    column->addWidget(m_label);

    const int lines = std::max(1, opzioni.maxLines);
    if (lines == 1) {
        m_line = new QLineEdit(this);
        m_line->setPlaceholderText(opzioni.hint);
        m_line->setFrame(false);
        // The field's own fill is painted by the frame around it.
        m_line->setAttribute(Qt::WA_TranslucentBackground);
        m_line->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        m_line->setAccessibleName(label);
        // Masked text is never offered to input aids that rewrite dashes or quotes.
        if (opzioni.obscureText) {
            m_line->setEchoMode(QLineEdit::Password);
            m_line->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
        }
        connect(m_line, &QLineEdit::textChanged, this, &VelAgentFormField::textChanged);
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setPlaceholderText(opzioni.hint);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->viewport()->setAutoFillBackground(false);
        m_multi->setTabChangesFocus(true);
        m_multi->setAccessibleName(label);
        m_multi->setProperty("velRighe", lines);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textChanged(m_multi->toPlainText()); });
    }
    editor()->installEventFilter(this);
    column->addWidget(editor());
    restyle();
}

QWidget* VelAgentFormField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_multi);
}

QString VelAgentFormField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void VelAgentFormField::setText(const QString& text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

bool VelAgentFormField::focused() const
{
    return editor()->hasFocus();
}

QRgb VelAgentFormField::borderColour() const
{
    const VelThemeData& theme = m_theme->theme()->data();
    return focused() ? withOpacity(velAccent(theme), 0.65) : withOpacity(velBorder(theme), 0.70);
}

void VelAgentFormField::restyle()
{
    const VelTheme* scope = m_theme->theme();
    const VelThemeData& theme = scope->data();
    QWidget* field = editor();
    field->setFont(scope->font(kFormFieldTextSize));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, QColor::fromRgba(velTextPrimary(theme)));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(velTextMuted(theme)));
    field->setPalette(palette);
    if (m_multi) {
        const int lines = m_multi->property("velRighe").toInt();
        const QFontMetrics metrics(m_multi->font());
        m_multi->setFixedHeight(metrics.lineSpacing() * lines + 2 * static_cast<int>(m_multi->document()->documentMargin()));
    }
    update();
}

void VelAgentFormField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(withOpacity(velSurfaceVariant(this), 0.35)));
    painter.setPen(QPen(QColor::fromRgba(borderColour()), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

bool VelAgentFormField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void VelAgentFormField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_autofocus) {
        m_autofocus = false;
        editor()->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vl

#include "moc_vel_agent_form_field.cpp"
