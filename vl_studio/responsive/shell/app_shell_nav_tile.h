#pragma once
// One entry of the shell's sidebar, and the heading above a group of entries.

#include <QAbstractButton>
#include <QWidget>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

class AppShellNavTile : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kAltezza = 44;

    // The tap area carries "menu_principale_voce_" + key.
    AppShellNavTile(const QString& key, const QString& icon, const QString& label, QWidget* parent = nullptr);

    QString key() const { return m_key; }
    void setLabel(const QString& label);
    QString label() const { return m_label; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setCount(int count);
    int count() const { return m_count; }
    // Icon alone (the rail) or icon and label.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    // The text the badge shows now: empty without a count.
    QString badgeText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString m_key;
    QString m_icon;
    QString m_label;
    bool m_selected = false;
    bool m_compact = false;
    int m_count = 0;
    double m_fill = 0; // 0: transparent, 1: selected background
    QVariantAnimation* m_fillAnimation;
    VelThemeLink* m_theme;
};

class AppShellNavGroupLabel : public QWidget {
    Q_OBJECT

public:
    explicit AppShellNavGroupLabel(const QString& textKey, QWidget* parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    VelThemeLink* m_theme;
};

} // namespace vl
