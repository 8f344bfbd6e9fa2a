#include "vl_studio/shared/forms/vel_form_righe.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vl {

namespace {

// Text and hint colours, the font and no fill: the fields of form rows and the title field.
void vestiCampo(QWidget* field, const QFont& font)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(velTextPrimary(field)));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(velTextMuted(field)));
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    field->setFont(font);
}

} // namespace

VelFormRiga::VelFormRiga(const QString& icon, const QString& label, QWidget* content, VelFormRowOpzioni opzioni,
                         QWidget* parent)
    : QWidget(parent)
    , m_iconName(icon)
    , m_labelWidth(opzioni.labelWidth)
    , m_padding(opzioni.padding)
    , m_icon(new QLabel)
    , m_label(new VelTesto(label, {13, 400}, velTextSecondary))
    , m_content(content)
    , m_trailing(opzioni.trailing)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m_padding);
    row->setSpacing(0);
    m_icon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    if (m_content)
        row->addWidget(m_content, 1);
    else
        row->addStretch(1);
    if (m_trailing) {
        row->addSpacing(4);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
    VelFormRiga::refresh();
}

QString VelFormRiga::label() const
{
    return m_label->text();
}

bool VelFormRiga::nuovo() const
{
    return m_theme->theme()->data().nuovo();
}

int VelFormRiga::labelBoxWidth() const
{
    const int base = (nuovo() && m_labelWidth == kVelFormLabelWidth) ? kVelFormLabelWidthNuovo : m_labelWidth;
    const double scale = std::max(1.0, m_theme->theme()->textScale());
    return int(std::ceil(base * scale));
}

void VelFormRiga::refresh()
{
    const bool n = nuovo();
    const int iconSize = n ? 18 : 16;
    m_icon->setFixedSize(iconSize, iconSize);
    m_icon->setPixmap(m_iconName.isEmpty() ? QPixmap() : velIcon(m_iconName, QColor::fromRgba(velTextMuted(this)), iconSize));
    m_label->setStile({n ? 15.0 : 13.0, 400});
    m_label->setFixedWidth(labelBoxWidth());
}

VelFormTapRiga::VelFormTapRiga(const QString& icon, const QString& label, const QString& value,
                               std::function<void()> onTap, int labelWidth, std::optional<QRgb> valueColor,
                               QWidget* parent)
    : VelFormRiga(icon, label, new VelTesto(value, {13, 500}, velTextPrimary),
                  {.labelWidth = labelWidth, .padding = {14, 8, 14, 8}, .trailing = new QLabel}, parent)
    , m_value(static_cast<VelTesto*>(content()))
    , m_chevron(static_cast<QLabel*>(trailing()))
    , m_valueColor(valueColor)
    , m_onTap(std::move(onTap))
{
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setAccessibleDescription(value);
    setAttribute(Qt::WA_Hover);
    refresh();
}

void VelFormTapRiga::setValue(const QString& value)
{
    m_value->setText(value);
    setAccessibleDescription(value);
}

QString VelFormTapRiga::value() const
{
    return m_value->text();
}

void VelFormTapRiga::refresh()
{
    VelFormRiga::refresh();
    if (!m_value)
        return; // the base constructor's call, before this row's parts exist
    const bool n = nuovo();
    m_value->setStile({n ? 15.0 : 13.0, 500});
    if (m_valueColor)
        m_value->setColore([colour = *m_valueColor](const VelThemeData&) { return colour; });
    const int inset = n ? 12 : 8;
    layout()->setContentsMargins(14, inset, 14, inset);
    const int size = n ? 18 : 15;
    const QColor colour = n ? QColor::fromRgba(velTextMuted(this)) : QColor::fromRgba(withOpacity(velTextMuted(this), 0.5));
    m_chevron->setFixedSize(size, size);
    m_chevron->setPixmap(velIcon(VelIcone::chevronRight, colour, size));
}

void VelFormTapRiga::paintEvent(QPaintEvent*)
{
    if (!m_pressed && !m_hover && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(clip, QColor::fromRgba(withOpacity(velTextPrimary(this), m_pressed ? 0.10 : 0.04)));
}

void VelFormTapRiga::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void VelFormTapRiga::mouseReleaseEvent(QMouseEvent* event)
{
    const bool was = m_pressed;
    m_pressed = false;
    update();
    if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        if (m_onTap)
            m_onTap();
    }
}

void VelFormTapRiga::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT tapped();
        if (m_onTap)
            m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VelFormTapRiga::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void VelFormTapRiga::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

namespace {

QWidget* editorPer(const VelFormFieldOpzioni& opzioni)
{
    const int lines = opzioni.maxLines.value_or(1);
    if (lines <= 1) {
        auto* line = new QLineEdit;
        line->setFrame(false);
        line->setPlaceholderText(opzioni.hintText);
        line->setInputMethodHints(opzioni.keyboardType);
        return line;
    }
    auto* multi = new QPlainTextEdit;
    multi->setFrameShape(QFrame::NoFrame);
    multi->setPlaceholderText(opzioni.hintText);
    multi->setInputMethodHints(opzioni.keyboardType);
    multi->setTabChangesFocus(true);
    return multi;
}

} // namespace

VelFormCampoRiga::VelFormCampoRiga(const QString& icon, const QString& label, VelFormFieldOpzioni opzioni,
                                   QWidget* parent)
    : VelFormRiga(icon, label, new QWidget, {.labelWidth = opzioni.labelWidth}, parent)
    , m_lines(std::max(1, opzioni.maxLines.value_or(1)))
    , m_validator(std::move(opzioni.validator))
    , m_errorText(new VelTesto(QString(), {11.5, 400}, VelTesto::Colore([](const VelThemeData&) { return kVelRosso; })))
{
    QWidget* editor = editorPer(opzioni);
    m_line = qobject_cast<QLineEdit*>(editor);
    m_multi = qobject_cast<QPlainTextEdit*>(editor);
    editor->setAccessibleName(label);
    editor->setObjectName(QStringLiteral("vel_form_campo"));
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(editor);
    column->addWidget(m_errorText);
    m_errorText->hide();
    refresh();
}

QString VelFormCampoRiga::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void VelFormCampoRiga::setText(const QString& text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

bool VelFormCampoRiga::valida()
{
    m_errore = m_validator ? m_validator(text()) : QString();
    m_errorText->setText(m_errore);
    m_errorText->setVisible(!m_errore.isEmpty());
    return m_errore.isEmpty();
}

void VelFormCampoRiga::refresh()
{
    VelFormRiga::refresh();
    if (!m_errorText)
        return;
    const bool n = nuovo();
    const QFont font = link()->theme()->font(n ? 15 : 13);
    const int inner = n ? 12 : 7;
    if (m_line) {
        vestiCampo(m_line, font);
        m_line->setTextMargins(0, inner, 0, inner);
    } else if (m_multi) {
        vestiCampo(m_multi, font);
        // The document's margin stands in for the field's inner space above and below.
        m_multi->document()->setDocumentMargin(inner);
        const int lineH = QFontMetrics(font).lineSpacing();
        m_multi->setFixedHeight(m_lines * lineH + 2 * inner + 2);
    }
}

VelFormNota::VelFormNota(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(new VelTesto(text, {11.5, 400, 0, 1.35}, velTextMuted))
    , m_theme(new VelThemeLink(this, [this] {
        m_text->setStile({m_theme->theme()->data().nuovo() ? 13.0 : 11.5, 400, 0, 1.35});
    }))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(42, 0, 14, 8);
    column->addWidget(m_text);
    m_text->setStile({m_theme->theme()->data().nuovo() ? 13.0 : 11.5, 400, 0, 1.35});
}

VelFormRiga* velFormRow(const QString& icon, const QString& label, QWidget* content, VelFormRowOpzioni opzioni)
{
    return new VelFormRiga(icon, label, content, opzioni);
}

VelFormTapRiga* velFormTapRow(const QString& icon, const QString& label, std::function<void()> onTap,
                              const QString& value, int labelWidth, std::optional<QRgb> valueColor)
{
    return new VelFormTapRiga(icon, label, value, std::move(onTap), labelWidth, valueColor);
}

VelFormCampoRiga* velFormFieldRow(const QString& icon, const QString& label, VelFormFieldOpzioni opzioni)
{
    return new VelFormCampoRiga(icon, label, std::move(opzioni));
}

VelFormNota* velFormNote(const QString& text)
{
    return new VelFormNota(text);
}

VelFormTitleField::VelFormTitleField(const QString& hint, QWidget* parent)
    : QLineEdit(parent)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vel_form_titolo"));
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setPlaceholderText(hint);
    setAccessibleName(hint);
    refresh();
}

void VelFormTitleField::refresh()
{
    const bool n = m_theme->theme()->data().nuovo();
    vestiCampo(this, m_theme->theme()->font(n ? 17 : 18, QFont::DemiBold));
}

void VelFormTitleField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (m_focused)
        return;
    m_focused = true;
    // After the panel has placed its content, or the focus would go to its first control.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace vl

#include "moc_vel_form_righe.cpp"
