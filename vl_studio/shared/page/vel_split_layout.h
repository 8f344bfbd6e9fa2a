#pragma once
// A main area with a resizable panel at its right on wide layouts; on narrow ones, or without
// a panel, only the main area. The panel's width is one stored value for every split page.

#include <QPointer>
#include <QWidget>

namespace velplat {
class ProviderContainer;
}

namespace vl {

class VelPanelResizeDivider;

class VelSplitLayout : public QWidget {
    Q_OBJECT
public:
    // Takes both widgets; `panel` may be null.
    VelSplitLayout(velplat::ProviderContainer& container, QWidget* main, QWidget* panel = nullptr,
                   QWidget* parent = nullptr);

    QWidget* main() const { return m_main; }
    QWidget* panel() const { return m_panel; }
    // Whether the panel and the divider are shown now.
    bool showsPanel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void disponi();

    velplat::ProviderContainer& m_container;
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_panel;
    VelPanelResizeDivider* m_divider;
    double m_larghezza = 0;
};

} // namespace vl
