#pragma once
// The multi-line message field of the chat input bar: a rounded box holding the emoji button,
// the text (1 to 5 lines high, scrolling beyond) and a trailing button given by the owner.
// Enter sends through the send action; Shift+Enter and Ctrl+Enter start a new line, Alt+Enter
// reaches the text untouched, and Enter held down sends once. Without a send action, or while
// the field is disabled (a send in progress), every key reaches the text as usual.
//
//   auto* field = new ConversationComposerField(t("conversations.type_message"), attach);
//   field->setSendAction([this] { send(); });
//   connect(field, &ConversationComposerField::emojiBarToggleRequested, this, &Bar::toggleEmoji);
//   connect(emojiBar, &ConversationEmojiBar::picked, field, &ConversationComposerField::insertAtCaret);

#include "vl_studio/features/conversations/composer_text_value.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
class QPlainTextEdit;
class QToolButton;

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class ConversationComposerField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRaggio = 22;
    static constexpr int kRigheMassime = 5;

    // `trailing` (may be null) is reparented into the field's trailing end.
    explicit ConversationComposerField(const QString& hint, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    QString text() const;
    // Replaces the text as the owner's value (a restored draft, a cleared field after a send):
    // the field has no selection until the user places the caret, so an emoji goes at the end.
    void setText(const QString& text);
    ComposerTextValue value() const;

    void setHint(const QString& hint);
    void setEmojiBarOpen(bool open);
    bool emojiBarOpen() const { return m_emojiOpen; }
    // Called when Enter sends; an empty action leaves Enter to the text.
    void setSendAction(std::function<void()> action);

    QPlainTextEdit* editor() const { return m_edit; }
    QToolButton* emojiButton() const { return m_emoji; }

public Q_SLOTS:
    // Puts `text` in place of the selection, or at the end when the field never had the
    // caret, and leaves the caret after it.
    void insertAtCaret(const QString& text);

Q_SIGNALS:
    void emojiBarToggleRequested();
    void textChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the key event is Enter to send, per the rules above.
    bool sendsOnKey(const QKeyEvent& event) const;
    // Whether the key event is Shift+Enter or Ctrl+Enter, which start a new line.
    bool startsNewLine(const QKeyEvent& event) const;
    void restyle();
    void fitHeight();

    QToolButton* m_emoji;
    QPlainTextEdit* m_edit;
    VelThemeLink* m_theme = nullptr;
    std::function<void()> m_send;
    bool m_emojiOpen = false;
    bool m_caretPlaced = false;
};

} // namespace vl::conversations
