#pragma once
// The vertical navigation column of the desktop shell: a header, a collapse button and a
// scrolling list of tiles grouped under headings. Collapsed it is a 58 px rail of icons;
// expanded it can be resized by dragging its edge. Both choices are kept per account.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace velplat {
class ProviderContainer;
}

namespace vl {

class AppShellNavTile;
class VelLineaBarra;
class VelThemeLink;

struct AppShellSidebarEntry {
    QString key;
    QString icon;
    QString label;
    std::function<void()> onTap;
    QString group;
    // A heading of its own; else the studio group's heading, if any.
    QString groupHeadingKey;
    int count = 0;
};

class AppShellSidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLarghezzaChiusa = 58;
    static constexpr int kSogliaLarga = 140;
    static constexpr int kDurataLarghezza = 240;

    // `header` is shown at the top when the content is wide; the sidebar owns it.
    AppShellSidebar(velplat::ProviderContainer& container, QWidget* header, QWidget* parent = nullptr);
    ~AppShellSidebar() override;

    // Rebuilds the tiles when keys, labels or groups change; counts and the current entry are
    // updated in place.
    void setEntries(const QList<AppShellSidebarEntry>& entries, int currentIndex);
    int currentIndex() const { return m_current; }

    bool isCollapsed() const;
    bool isWide() const { return m_wide; }
    // The width the column is heading to (58 collapsed, else the stored menu width).
    int targetWidth() const;
    AppShellNavTile* tile(const QString& key) const;
    QScrollArea* list() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyCollapsed(bool animate);
    void rebuildList();
    void updateWide();
    void fadeIn();
    void mostraScelta();
    void layoutEdge();

    velplat::ProviderContainer& m_container;
    QPointer<QWidget> m_header;
    QWidget* m_headerRow = nullptr;
    QToolButton* m_freccia = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    VelLineaBarra* m_linea = nullptr;
    QVariantAnimation* m_widthAnimation = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QVariantAnimation* m_fadeAnimation = nullptr;
    VelThemeLink* m_theme = nullptr;
    QList<AppShellSidebarEntry> m_entries;
    QList<AppShellNavTile*> m_tiles;
    QList<QObject*> m_subscriptions;
    int m_current = -1;
    bool m_wide = true;
};

} // namespace vl
