#pragma once
// Calls back when the window holding a widget is resized or the widget moves to another
// window: the breakpoints read the window's size, which may change without the widget's own
// size changing.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vl {

class VelWindowWatch : public QObject {
    Q_OBJECT
public:
    // Owned by `widget`.
    VelWindowWatch(QWidget* widget, std::function<void()> onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebind();

    QWidget* m_widget;
    std::function<void()> m_onChange;
    QPointer<QWidget> m_window;
};

} // namespace vl
