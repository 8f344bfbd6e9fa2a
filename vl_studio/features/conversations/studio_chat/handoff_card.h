#pragma once
// The card of a client handoff in a studio thread: the client, the planned appointment, the
// client's media and a line of the chat, the status, and either the answer buttons (the
// receiving side of a pending handoff) or the preview button. Its buttons are disabled while
// the panel is sending, so an answer cannot go twice.

#include "vl_studio/features/conversations/studio_chat/studio_message_bubble.h"

class QPushButton;

namespace vl::conversations {

class HandoffCard final : public QWidget {
    Q_OBJECT
public:
    explicit HandoffCard(StudioBubbleDati dati, QWidget* parent = nullptr);

    QString handoffId() const { return m_id; }
    // The panel's sending flag.
    void setSending(bool sending);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StudioBubbleDati m_dati;
    nlohmann::ordered_json m_meta;
    QString m_id;
    QWidget* m_scheda;
    QPushButton* m_accetta = nullptr;
    QPushButton* m_rifiuta = nullptr;
    QPushButton* m_anteprima = nullptr;
};

} // namespace vl::conversations
