#pragma once
// The widget the engine renders into; its one child is the application's root widget.

#include <QPointer>
#include <QWidget>

namespace quadro {

class QuadroView final : public QWidget {
    Q_OBJECT
public:
    explicit QuadroView(QWidget* parent = nullptr);

    // The application's root widget, kept filling the view.
    QWidget* rootWidget() const { return m_root; }

Q_SIGNALS:
    // Emitted after the view (and so the application's widgets) has painted a frame.
    void framePainted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void queueFramePainted();

    QWidget* m_root;
    QPointer<QWidget> m_watchedWindow;
    bool m_framePaintedQueued = false;
};

} // namespace quadro
