#include "vl_studio/features/conversations/conversation_composer_field.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::conversations {

namespace {

constexpr int kTestoTaglia = 14;
constexpr int kIcona = 22;
constexpr int kAltezzaMinima = 44;

} // namespace

ConversationComposerField::ConversationComposerField(const QString& hint, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("conversation_composer_field"));
    setMinimumHeight(kAltezzaMinima);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);

    m_emoji = new QToolButton(this);
    m_emoji->setObjectName(QStringLiteral("conversation_composer_emoji"));
    const QString emojiText = S::current().t(QStringLiteral("conversations.emoji_insert"));
    m_emoji->setToolTip(emojiText);
    m_emoji->setAccessibleName(emojiText);
    m_emoji->setAutoRaise(true);
    m_emoji->setMinimumSize(40, 40);
    m_emoji->setIconSize(QSize(kIcona, kIcona));
    // A click keeps the caret in the text; the keyboard still reaches the button with Tab.
    m_emoji->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_emoji, 0, Qt::AlignBottom);

    auto* textBox = new QVBoxLayout;
    textBox->setContentsMargins(4, 10, 4, 10);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("conversation_composer_text"));
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setTabChangesFocus(true);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->document()->setDocumentMargin(0);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->installEventFilter(this);
    m_edit->viewport()->installEventFilter(this);
    textBox->addWidget(m_edit);
    row->addLayout(textBox, 1);

    if (trailing) {
        trailing->setParent(this);
        trailing->setMinimumSize(std::max(36, trailing->minimumWidth()), std::max(36, trailing->minimumHeight()));
        row->addWidget(trailing, 0, Qt::AlignBottom);
    }

    setHint(hint);
    connect(m_emoji, &QToolButton::clicked, this, &ConversationComposerField::emojiBarToggleRequested);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        Q_EMIT textChanged();
    });
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    m_theme = new VelThemeLink(this, [this] { restyle(); });
    restyle();
}

QString ConversationComposerField::text() const
{
    return m_edit->toPlainText();
}

void ConversationComposerField::setText(const QString& text)
{
    m_edit->setPlainText(text);
    m_caretPlaced = false;
}

ComposerTextValue ConversationComposerField::value() const
{
    ComposerTextValue v;
    v.text = text();
    if (m_caretPlaced) {
        const QTextCursor cursor = m_edit->textCursor();
        v.selectionStart = cursor.selectionStart();
        v.selectionEnd = cursor.selectionEnd();
    }
    return v;
}

void ConversationComposerField::setHint(const QString& hint)
{
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
}

void ConversationComposerField::setEmojiBarOpen(bool open)
{
    if (m_emojiOpen == open)
        return;
    m_emojiOpen = open;
    restyle();
}

void ConversationComposerField::setSendAction(std::function<void()> action)
{
    m_send = std::move(action);
}

void ConversationComposerField::insertAtCaret(const QString& text)
{
    const ComposerTextValue next = insertEmojiIntoController(value(), text);
    // One edit block: the new text and caret land together and undo as one step.
    QTextCursor cursor(m_edit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(next.text);
    cursor.endEditBlock();
    cursor.setPosition(next.selectionEnd);
    m_edit->setTextCursor(cursor);
    m_caretPlaced = true;
}

bool ConversationComposerField::sendsOnKey(const QKeyEvent& event) const
{
    if (!m_send || !isEnabled())
        return false;
    if (event.type() != QEvent::KeyPress)
        return false;
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // The keypad's Enter carries the keypad flag; only the held modifier keys decide.
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    return true;
}

bool ConversationComposerField::startsNewLine(const QKeyEvent& event) const
{
    if (!isEnabled() || m_edit->isReadOnly() || event.type() != QEvent::KeyPress)
        return false;
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & (Qt::ShiftModifier | Qt::ControlModifier)) && !(held & Qt::AltModifier);
}

bool ConversationComposerField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit || watched == m_edit->viewport()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            m_caretPlaced = true;
            break;
        case QEvent::KeyPress: {
            m_caretPlaced = true;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (startsNewLine(*key)) {
                // Qt's text field takes Shift+Enter but ignores Ctrl+Enter; both start a line here.
                QTextCursor cursor = m_edit->textCursor();
                cursor.insertText(QStringLiteral("\n"));
                m_edit->setTextCursor(cursor);
                return true;
            }
            if (sendsOnKey(*key)) {
                // Enter held down repeats: swallowed, so one press sends once.
                if (!key->isAutoRepeat())
                    m_send();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ConversationComposerField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        restyle();
}

void ConversationComposerField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
    const qreal radius = std::min<qreal>(kRaggio, height() / 2.0);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void ConversationComposerField::restyle()
{
    if (!m_theme)
        return;
    const QColor tint = QColor::fromRgba(m_emojiOpen ? velAccent(this) : velTextSecondary(this));
    m_emoji->setIcon(QIcon(velIcon(VelIcone::mood, tint, kIcona)));
    QFont font = m_theme->theme()->font(kTestoTaglia);
    // Emoji from the colour emoji font, before any black-and-white drawing the system's
    // fallback would pick.
    font.setFamilies(font.families() << QStringLiteral("Noto Color Emoji"));
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, QColor::fromRgba(velTextPrimary(this)));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(velTextMuted(this)));
    m_edit->setPalette(palette);
    fitHeight();
    update();
}

void ConversationComposerField::fitHeight()
{
    const int lines = std::clamp(static_cast<int>(m_edit->document()->documentLayout()->documentSize().height()), 1,
                                 kRigheMassime);
    const int height = lines * m_edit->fontMetrics().lineSpacing() + 2;
    if (m_edit->height() != height || m_edit->minimumHeight() != height)
        m_edit->setFixedHeight(height);
}

} // namespace vl::conversations
