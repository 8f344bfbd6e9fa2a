#pragma once
// The bar above a studio thread: back (when given), the thread's initials, title and subtitle,
// the search toggle and a menu with "refresh". Fetches nothing: its actions are callbacks.

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace vl::conversations {

struct StudioChatHeaderDati {
    QString title;
    QString subtitle;
    QString avatarKey;
    std::function<void()> onSearch;
    std::function<void()> onRefresh;
    std::function<void()> onBack; // none: no back button
};

class StudioChatHeader final : public QWidget {
    Q_OBJECT
public:
    explicit StudioChatHeader(StudioChatHeaderDati dati, QWidget* parent = nullptr);

    void setSearchOpen(bool open);
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    StudioChatHeaderDati m_dati;
    bool m_searchOpen = false;
    QLabel* m_avatar;
    QLabel* m_title;
    QLabel* m_subtitle;
    QToolButton* m_back = nullptr;
    QToolButton* m_search;
    QToolButton* m_more;
};

// The two-letter initials of a name ("?" when it has none).
QString inizialiDi(const QString& nome);

} // namespace vl::conversations
