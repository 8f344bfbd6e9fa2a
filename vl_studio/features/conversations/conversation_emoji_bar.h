#pragma once
// The quick emoji strip above the composer: one horizontally scrolling line of 56 emoji; a
// tap reports the emoji and the strip stays open.

#include <QStringList>
#include <QWidget>

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class ConversationEmojiBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltezza = 44;

    // The strip's emoji in their order.
    static const QStringList& emoji();

    explicit ConversationEmojiBar(QWidget* parent = nullptr);

Q_SIGNALS:
    void picked(const QString& emoji);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

} // namespace vl::conversations
