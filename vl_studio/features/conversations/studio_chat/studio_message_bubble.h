#pragma once
// One row of a studio thread on screen: a centred system note, a handoff card or a chat bubble
// (quote, photo, text, time). Presentational: it fetches nothing and acts through callbacks.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl::conversations {

struct StudioBubbleDati {
    nlohmann::ordered_json message;
    bool mine = false;
    QString senderLabel;
    QColor accentColor;
    bool artistPortal = false;
    QString hostStudioId;
    bool canRespondHandoff = false;
    // Any of these may be empty.
    std::function<void(const QString& handoffId, const QString& action)> onRespondHandoff;
    std::function<void(const nlohmann::ordered_json& snapshot, const QString& handoffId)> onOpenHandoffPreview;
    std::function<void()> onChanged;
    // The picture of a photo row; a null image when it cannot be shown.
    std::function<QCoro::Task<QImage>(nlohmann::ordered_json row)> loadImage;
    // A long press or right click makes the row the reply target.
    std::function<void(const nlohmann::ordered_json& row)> onReply;
    int maxWidth = 600;
};

// Builds the widget of one row: the note, the card or the bubble.
QWidget* creaStudioMessageBubble(StudioBubbleDati dati, QWidget* parent = nullptr);

// The box of a bubble: own rows #D1D1D6 (light) / #3A3A3C (dark), others #E5E5EA / #1F1F21.
QColor studioBubbleColor(bool mine, bool dark);

// The rounded box behind a bubble's content, painted in the theme of the moment.
class StudioMessageBubble final : public QWidget {
    Q_OBJECT
public:
    StudioMessageBubble(StudioBubbleDati dati, QWidget* parent = nullptr);
    const nlohmann::ordered_json& message() const { return m_dati.message; }
    bool mine() const { return m_dati.mine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QCoro::Task<> caricaImmagine(class QLabel* label);

    StudioBubbleDati m_dati;
};

} // namespace vl::conversations
