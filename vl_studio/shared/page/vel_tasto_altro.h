#pragma once
// The page header's overflow button: a 36 × 36 box with the three-dot icon that opens a menu
// of entries (48 high, icon and label) in the window's pop-up layer. Each entry carries its
// action's key; choosing one closes the menu and runs the action.

#include "vl_studio/shared/page/vel_page_header_action.h"

#include <QAbstractButton>

#include <vector>

namespace vl {

class VelThemeLink;

class VelVoceMenu : public QAbstractButton {
    Q_OBJECT
public:
    VelVoceMenu(const VelPageHeaderAction& action, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    VelThemeLink* m_theme;
};

class VelTastoAltro : public QAbstractButton {
    Q_OBJECT
public:
    explicit VelTastoAltro(std::vector<VelPageHeaderAction> entries, QWidget* parent = nullptr);

    void setEntries(std::vector<VelPageHeaderAction> entries) { m_entries = std::move(entries); }
    const std::vector<VelPageHeaderAction>& entries() const { return m_entries; }
    // Opens the menu in the pop-up layer of the window.
    void apriMenu();

    QSize sizeHint() const override { return {36, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<VelPageHeaderAction> m_entries;
    VelThemeLink* m_theme;
};

} // namespace vl
