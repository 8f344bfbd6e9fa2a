#pragma once
// The right-hand pane of the conversations workspace while no conversation is open: the kit's
// empty state, centred, asking to pick a conversation.

#include <QWidget>

namespace vl {
class VelThemeLink;
}

namespace vl::conversations {

class ConversationsEmptyDetail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargine = 32;
    static constexpr int kLarghezzaMassima = 360;

    explicit ConversationsEmptyDetail(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

} // namespace vl::conversations
