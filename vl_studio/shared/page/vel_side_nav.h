#pragma once
// The side navigation of a section: a header with the section title and the expand/collapse
// toggle (and, under the title, the tail a page header hands over), a scrolling list of the
// sub-pages as tiles grouped under upper-case headings, and an optional footer. Compact, it is
// a 56 px rail of icons. Between the two it animates its width while its content keeps the
// final layout and is clipped.

#include "vel_kit/theme/vel_theme_data.h"
#include "vl_studio/shared/page/vel_side_nav_item.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace vl {

class VelCodaSlot;
class VelTesto;
class VelThemeLink;

// A square icon button of the kit (at least 44 × 44): the icon in a colour of the theme.
class VelIconButton : public QAbstractButton {
    Q_OBJECT
public:
    VelIconButton(const QString& icon, int iconSize, const QString& label, const QString& key = {},
                  QWidget* parent = nullptr);

    void setIconName(const QString& icon);
    QString iconName() const { return m_icon; }
    // The label is the tooltip and the accessible name.
    void setLabel(const QString& label);
    void setLato(int lato);
    // Default: the muted text colour.
    void setColore(QRgb (*colore)(const VelThemeData&));

    QSize sizeHint() const override { return {m_lato, m_lato}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    int m_iconSize;
    int m_lato = 44;
    QRgb (*m_colore)(const VelThemeData&) = nullptr;
    VelThemeLink* m_theme;
};

// One sub-page: a 44 px icon tile in the rail, or a full row with label, sub text and count.
class VelSideNavTile : public QAbstractButton {
    Q_OBJECT
public:
    VelSideNavTile(const VelSideNavItem& item, bool selected, bool compact, QWidget* parent = nullptr);

    const VelSideNavItem& item() const { return m_item; }
    bool isSelected() const { return m_selected; }
    bool isCompact() const { return m_compact; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_compact; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void paintQuadratino(QPainter& painter, const QRectF& box) const;

    VelSideNavItem m_item;
    bool m_selected;
    bool m_compact;
    QWidget* m_column = nullptr;
    VelTesto* m_label = nullptr;
    VelTesto* m_sub = nullptr;
    VelTesto* m_badge = nullptr;
    VelThemeLink* m_theme;
};

class VelSideNav : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRail = 56;

    VelSideNav(std::vector<VelSideNavItem> items, const QString& selectedId, bool compact, const QString& title,
               int width, QWidget* parent = nullptr);

    void setItems(std::vector<VelSideNavItem> items);
    void setSelectedId(const QString& id);
    QString selectedId() const { return m_selectedId; }
    // Animated (160 ms) unless reduced motion is on or the panel is not shown yet.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    void setTitle(const QString& title);
    void setPanelWidth(int width);
    int panelWidth() const { return m_width; }
    // Null: no tail under the title.
    void setTailSlot(VelCodaSlot* slot);
    // Shown at the bottom of the full panel; the panel takes it.
    void setFooter(QWidget* footer);

    // The width as drawn now, and the width it is heading to.
    int drawnWidth() const;
    int targetWidth() const { return m_compact ? kRail : m_width; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void selected(const QString& id);
    void toggled();
    void drawnWidthChanged(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildHeader();
    void rebuildList();
    void showTail();
    void layoutInner();
    void animateTo(int target);

    std::vector<VelSideNavItem> m_items;
    QString m_selectedId;
    bool m_compact;
    QString m_title;
    int m_width;
    double m_drawn;
    QPointer<VelCodaSlot> m_slot;
    QMetaObject::Connection m_slotConnection;
    QPointer<QWidget> m_shownTail;
    QWidget* m_inner;
    QWidget* m_header;
    QWidget* m_tailBox = nullptr;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QWidget* m_footerBox;
    QPointer<QWidget> m_footer;
    QVariantAnimation* m_animation;
    VelThemeLink* m_theme;
};

} // namespace vl
