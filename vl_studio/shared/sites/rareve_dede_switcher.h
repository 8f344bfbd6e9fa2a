#pragma once
// The location chip under the studio's name: the current location's label with a storefront
// icon and a down arrow. Tapping it opens the list of locations in the kit's panel; choosing
// another one moves the whole session there, then the application returns to "/" with a notice.
// Drawn only for a studio owner whose studio runs at least two locations in multi-location mode.

#include "vl_studio/shared/sites/porta_sedi.h"

#include <QAbstractButton>

#include <qcoro/qcorotask.h>

class QLabel;

namespace vl {

class VelTesto;
class VelThemeLink;

class RareveDedeSwitcher : public QAbstractButton {
    Q_OBJECT
public:
    RareveDedeSwitcher(PortaSedi porta, bool compact = false, QWidget* parent = nullptr);

    bool compact() const { return m_compact; }
    // The label shown on the chip.
    QString shownLabel() const;
    // Opens the list and switches when another location is chosen. Completes when done.
    QCoro::Task<> openPicker();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    PortaSedi m_porta;
    bool m_compact;
    QLabel* m_icon;
    VelTesto* m_label;
    QLabel* m_arrow;
    std::shared_ptr<void> m_ascolto;
    VelThemeLink* m_theme;
};

// One row of the list in the switcher's panel.
class RigaSede : public QAbstractButton {
    Q_OBJECT
public:
    RigaSede(const VoceSede& sede, bool current, QWidget* parent = nullptr);

    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    VoceSede m_sede;
    bool m_current;
    QLabel* m_icon;
    VelTesto* m_title;
    VelTesto* m_subtitle;
    QLabel* m_check;
    VelThemeLink* m_theme;
};

} // namespace vl
