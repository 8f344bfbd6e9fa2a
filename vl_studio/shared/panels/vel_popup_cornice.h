#pragma once
// The frame of feature popups that build their own: the title row (no gap below) 20 px from
// the left, 12 from the right, 16 from the top and 8 above the body; the body scrolls inside
// 20 px side insets and 28 at the bottom, taking at most the height that remains. As tall as
// its content otherwise.

#include <QMargins>
#include <QWidget>

class QScrollArea;

namespace vl {

class VelPanelTitolo;

class VelPopupCornice : public QWidget {
    Q_OBJECT
public:
    VelPopupCornice(const QString& title, QWidget* body, QMargins bodyInsets = {20, 0, 20, 28},
                    QWidget* parent = nullptr);

    VelPanelTitolo* titleRow() const { return m_title; }
    // Drives the body's scrolling.
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* body() const { return m_body; }

private:
    VelPanelTitolo* m_title;
    QScrollArea* m_scroll;
    QWidget* m_body;
};

} // namespace vl
